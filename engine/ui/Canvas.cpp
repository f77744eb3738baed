/*
 * Works out how many pixels a canvas unit covers and, from that, the canvas's rectangle in its own
 * units. The scale is computed from the screen size at each call, so a resized window takes effect
 * at the next read with no cached value to refresh. Enabling a canvas installs the UI system and
 * lists the canvas in ActiveList; disabling and destruction take it out.
 */
#include "engine/ui/Canvas.h"

#include <cmath>

#include "engine/core/Field.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/ActiveList.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "engine/ui/UISystem.h"

namespace Engine {

Canvas::~Canvas() {
    ActiveList<Canvas>::Remove(this);
}

float Canvas::GetScaleFactor() const {
    if (renderMode == CanvasRenderMode::WorldSpace) return 1.0f;
    // Zero or a negative factor falls back to 1, because GetCanvasRect and ScreenToCanvas divide
    // by the result.
    if (scaleMode == CanvasScaleMode::ConstantPixelSize) return scaleFactor > 0.0f ? scaleFactor : 1.0f;
    if (referenceResolution.x <= 0.0f || referenceResolution.y <= 0.0f) return 1.0f;
    // Blending the logarithms keeps the factor symmetric: a window twice as wide and half as high
    // as the reference gives 1 at an even match, where a linear blend would give 1.25.
    const float widthLog = std::log2(static_cast<float>(Screen::GetWidth()) / referenceResolution.x);
    const float heightLog = std::log2(static_cast<float>(Screen::GetHeight()) / referenceResolution.y);
    const float match = Mathf::Clamp01(matchWidthOrHeight);
    // At match 0.5, a 1080 × 960 screen against 540 × 960 has logs 1 and 0, giving 2^0.5, about
    // 1.41.
    return std::exp2(widthLog + (heightLog - widthLog) * match);
}

Rect Canvas::GetCanvasRect() const {
    if (renderMode == CanvasRenderMode::WorldSpace) {
        Vector2 size{100.0f, 100.0f};
        Vector2 pivot{0.5f, 0.5f};
        if (const auto* rect = GetGameObject().GetComponent<RectTransform>()) {
            size = rect->GetSizeDelta();
            pivot = rect->GetPivot();
        }
        // The pivot lies at the origin: size 200 × 40 with pivot (0.5, 0) spans x from -100 to 100
        // and y from 0 to 40.
        return {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
    }
    const float factor = GetScaleFactor();
    return {0.0f, 0.0f, static_cast<float>(Screen::GetWidth()) / factor,
            static_cast<float>(Screen::GetHeight()) / factor};
}

bool Canvas::IsRootCanvas() const {
    // The walk starts at the parent, so the canvas does not find itself.
    for (const Transform* t = GetTransform().GetParent(); t; t = t->GetParent()) {
        if (t->GetGameObject().GetComponent<Canvas>()) return false;
    }
    return true;
}

const std::vector<Canvas*>& Canvas::GetActiveCanvases() {
    return ActiveList<Canvas>::Get();
}

void Canvas::OnEnable() {
    UISystem::Install();
    ActiveList<Canvas>::Add(this);
}

void Canvas::OnDisable() {
    ActiveList<Canvas>::Remove(this);
}

void Canvas::VisitFields(FieldVisitor& visit) {
    visit.Field("renderMode", renderMode);
    visit.Field("sortingOrder", sortingOrder);
    visit.Field("scaleMode", scaleMode);
    visit.Field("scaleFactor", scaleFactor);
    visit.Field("referenceResolution", referenceResolution);
    visit.Field("matchWidthOrHeight", matchWidthOrHeight);
    visit.Field("worldUnitsPerPixel", worldUnitsPerPixel);
    Super::VisitFields(visit);
}

}  // namespace Engine
