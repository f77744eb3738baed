#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Vector2.h"
#include "engine/ui/Rect.h"

namespace Engine {

class Canvas;
class Component;
class Selectable;

/// What a UI element draws. A scroll view draws its scroll bar (when its content overflows).
enum class UIElementKind : std::uint8_t { Image, Text, Slider, Joystick, ScrollBar };

/// One drawable UI element of a frame, laid out. Pointers are valid until the scene changes
/// (use within the frame or the press that collected them).
struct UIElement {
    /// The `Image`, `Text`, `Slider`, `Joystick` or `ScrollRect` component.
    Component* source = nullptr;
    UIElementKind kind = UIElementKind::Image;
    /// The root canvas the element belongs to.
    const Canvas* canvas = nullptr;
    /// Canvas units (see `RectTransform::GetRect`).
    Rect rect;
    /// Pixels per canvas unit of the canvas (1 for world-space canvases).
    float scale = 1.0f;
    /// Product of the canvas groups' alphas above and on the element (its own colour not included).
    float groupAlpha = 1.0f;
    /// Tint of the selectable on the element's object (pressed or disabled look), white otherwise.
    Color tint = Color::White();
    /// The element takes presses (its graphic's flag; sliders' and joysticks' own areas always do).
    bool raycastTarget = true;
    /// No canvas group above turns raycast blocking off.
    bool blocksRaycasts = true;
    /// No canvas group above forbids interaction.
    bool groupsInteractable = true;
    /// The nearest enabled selectable on the element's object or above it, within its canvas.
    Selectable* handler = nullptr;
    /// Inside a scroll view: only the part within `clip` (canvas units) is drawn and pressed.
    bool clipped = false;
    Rect clip;

    /// The rectangle in screen pixels (screen-space canvases).
    [[nodiscard]] Rect ScreenRect() const { return rect.Scaled(scale); }
    /// The part of the screen rectangle that shows: all of it, or its part inside the clip.
    [[nodiscard]] Rect VisibleScreenRect() const {
        return clipped ? rect.Intersection(clip).Scaled(scale) : ScreenRect();
    }
};

/// What a press at a screen point reaches.
struct UIHit {
    /// The topmost element that took the press, or null when the press reached no UI.
    const UIElement* element = nullptr;
    /// The selectable that reacts, or null (no handler, or it is not interactable).
    Selectable* target = nullptr;
};

/// Lays out the UI and finds what a press hits.
///
/// Elements come in drawing order: root canvases by ascending sorting order (ties in the order
/// they were enabled), each canvas's tree parents first and siblings in order. Inactive objects
/// and disabled graphics are left out. A press hits the last element in that order (the one
/// drawn on top) on a screen-space canvas whose rectangle holds the point, that is a raycast
/// target, whose groups block raycasts and whose combined group alpha is above zero.
class UILayout final {
public:
    /// Fills `out` (cleared first) with every element of every active root canvas.
    static void Collect(std::vector<UIElement>& out);
    /// The hit at `screenPoint` among `elements` (as collected).
    [[nodiscard]] static UIHit HitTest(const std::vector<UIElement>& elements, Vector2 screenPoint);
};

}  // namespace Engine
