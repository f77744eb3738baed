#pragma once

#include "engine/core/Vector2.h"
#include "engine/scene/Component.h"
#include "engine/ui/Rect.h"

namespace Engine {

class Canvas;

/// Placement of a UI element inside its parent's rectangle. Sits beside the object's `Transform`
/// (which keeps the hierarchy); UI layout ignores the transform's own position, rotation and scale.
///
/// The anchors are fractions of the parent rectangle: equal anchors pin the element to one point
/// of the parent, different anchors stretch it with the parent. `sizeDelta` is the size added to
/// the anchors' span (the size itself when the anchors meet). `pivot` is the fraction of the
/// element that sits at `anchoredPosition` from the anchor reference point, and the point the
/// element grows around. Units are canvas units (reference pixels of the canvas); y is up.
class RectTransform final : public Component {
    ENGINE_OBJECT(RectTransform, Component)

public:
    [[nodiscard]] Vector2 GetAnchorMin() const { return anchorMin; }
    void SetAnchorMin(Vector2 value) { anchorMin = value; }
    [[nodiscard]] Vector2 GetAnchorMax() const { return anchorMax; }
    void SetAnchorMax(Vector2 value) { anchorMax = value; }
    void SetAnchors(Vector2 min, Vector2 max) {
        anchorMin = min;
        anchorMax = max;
    }
    [[nodiscard]] Vector2 GetPivot() const { return pivot; }
    void SetPivot(Vector2 value) { pivot = value; }
    [[nodiscard]] Vector2 GetAnchoredPosition() const { return anchoredPosition; }
    void SetAnchoredPosition(Vector2 value) { anchoredPosition = value; }
    [[nodiscard]] Vector2 GetSizeDelta() const { return sizeDelta; }
    void SetSizeDelta(Vector2 value) { sizeDelta = value; }

    /// The element's rectangle inside `parentRect` (both in the same units).
    [[nodiscard]] Rect ComputeRect(const Rect& parentRect) const;
    /// The element's rectangle in canvas units, origin at the canvas's bottom-left corner. On the
    /// root canvas's own object this is the whole canvas. Computed from the parents on each call.
    [[nodiscard]] Rect GetRect() const;
    /// The rectangle in screen pixels (origin bottom-left, y up) for screen-space canvases; for a
    /// world-space canvas the canvas-unit rectangle, whose placement in the world the
    /// presentation decides.
    [[nodiscard]] Rect GetScreenRect() const;
    /// The root canvas this element belongs to, or null when it is under none.
    [[nodiscard]] Canvas* GetCanvas() const;

    void VisitFields(FieldVisitor& visit) override;

private:
    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};
    Vector2 anchoredPosition{0.0f, 0.0f};
    Vector2 sizeDelta{100.0f, 100.0f};
};

/// The rectangle an object's UI children are laid out in: its `RectTransform`'s rectangle, the
/// canvas for a root canvas object, or (for a plain object without either) its parent's. Canvas
/// units; the screen in pixels when the object is under no canvas.
[[nodiscard]] Rect GetLayoutRect(const GameObject& object);

}  // namespace Engine
