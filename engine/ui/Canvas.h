#pragma once

#include <vector>

#include "engine/core/Enum.h"
#include "engine/core/Vector2.h"
#include "engine/scene/Component.h"
#include "engine/ui/Rect.h"

namespace Engine {

/// Where a canvas is drawn.
enum class CanvasRenderMode {
    /// Over the whole window, on top of the world; receives pointer input.
    ScreenSpaceOverlay = 0,
    /// Lying in the world at the canvas object's position, facing the top-down camera (health
    /// bars over characters). Drawn with the world; receives no pointer input.
    WorldSpace = 1,
};

/// How a screen-space canvas maps its units to pixels.
enum class CanvasScaleMode {
    /// One canvas unit is `scaleFactor` pixels whatever the window size.
    ConstantPixelSize = 0,
    /// Canvas units follow the window: the factor blends the width and height ratios to the
    /// reference resolution (geometrically, by `matchWidthOrHeight`).
    ScaleWithScreenSize = 1,
};

/// The root of a UI tree. Its object's descendants with `RectTransform`s are laid out in the
/// canvas rectangle and drawn in hierarchy order (parents first, later siblings on top); canvases
/// are drawn by ascending `sortingOrder`. A canvas under another canvas is part of that canvas's
/// tree: only root canvases lay out and draw.
class Canvas final : public Component {
    ENGINE_OBJECT(Canvas, Component)

public:
    Canvas() = default;
    ~Canvas() override;

    [[nodiscard]] CanvasRenderMode GetRenderMode() const { return renderMode; }
    void SetRenderMode(CanvasRenderMode value) { renderMode = value; }
    [[nodiscard]] int GetSortingOrder() const { return sortingOrder; }
    void SetSortingOrder(int value) { sortingOrder = value; }
    [[nodiscard]] CanvasScaleMode GetScaleMode() const { return scaleMode; }
    void SetScaleMode(CanvasScaleMode value) { scaleMode = value; }
    /// Canvas size at which one canvas unit is one pixel (ScaleWithScreenSize). Default 540 × 960.
    [[nodiscard]] Vector2 GetReferenceResolution() const { return referenceResolution; }
    void SetReferenceResolution(Vector2 value) { referenceResolution = value; }
    /// 0 follows the width ratio, 1 the height ratio, values between blend them.
    [[nodiscard]] float GetMatchWidthOrHeight() const { return matchWidthOrHeight; }
    void SetMatchWidthOrHeight(float value) { matchWidthOrHeight = value; }
    /// World units per canvas unit of a world-space canvas (default 0.01: 100 units per metre).
    [[nodiscard]] float GetWorldUnitsPerPixel() const { return worldUnitsPerPixel; }
    void SetWorldUnitsPerPixel(float value) { worldUnitsPerPixel = value; }

    /// Pixels per canvas unit now: for ConstantPixelSize the `scaleFactor` field, for
    /// ScaleWithScreenSize derived from the screen size; 1 for world-space canvases.
    [[nodiscard]] float GetScaleFactor() const;
    /// The canvas's own rectangle in canvas units: the whole screen (divided by the scale factor)
    /// for screen space; for world space the canvas's `RectTransform` size around its pivot, with
    /// the origin at the canvas object's position.
    [[nodiscard]] Rect GetCanvasRect() const;
    /// True when no ancestor of the canvas's object carries a canvas.
    [[nodiscard]] bool IsRootCanvas() const;

    /// Screen pixels (y up) to canvas units and back (screen-space canvases).
    [[nodiscard]] Vector2 ScreenToCanvas(Vector2 screenPoint) const { return screenPoint / GetScaleFactor(); }
    [[nodiscard]] Vector2 CanvasToScreen(Vector2 canvasPoint) const { return canvasPoint * GetScaleFactor(); }

    /// Every enabled canvas on an active object, in the order they were enabled.
    [[nodiscard]] static const std::vector<Canvas*>& GetActiveCanvases();

    void VisitFields(FieldVisitor& visit) override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    CanvasRenderMode renderMode = CanvasRenderMode::ScreenSpaceOverlay;
    int sortingOrder = 0;
    CanvasScaleMode scaleMode = CanvasScaleMode::ScaleWithScreenSize;
    float scaleFactor = 1.0f;
    Vector2 referenceResolution{540.0f, 960.0f};
    float matchWidthOrHeight = 0.5f;
    float worldUnitsPerPixel = 0.01f;
};

}  // namespace Engine

ENGINE_ENUM(Engine::CanvasRenderMode, {"ScreenSpaceOverlay", Engine::CanvasRenderMode::ScreenSpaceOverlay},
            {"WorldSpace", Engine::CanvasRenderMode::WorldSpace})
ENGINE_ENUM(Engine::CanvasScaleMode, {"ConstantPixelSize", Engine::CanvasScaleMode::ConstantPixelSize},
            {"ScaleWithScreenSize", Engine::CanvasScaleMode::ScaleWithScreenSize})
