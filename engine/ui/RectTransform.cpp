/*
 * Turns anchors, pivot and offsets into rectangles on request. A query climbs the parents until a
 * root canvas or the top of the hierarchy supplies a rectangle, then applies `ComputeRect` once
 * for each rect on the way back down. Nothing is cached, so a changed anchor or a resized screen
 * shows in the very next call.
 */
#include "engine/ui/RectTransform.h"

#include "engine/core/Field.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Screen.h"

namespace Engine {

Rect RectTransform::ComputeRect(const Rect& parentRect) const {
    const Vector2 parentMin = parentRect.Min();
    const Vector2 parentSize = parentRect.Size();
    const Vector2 anchorMinPoint = parentMin + anchorMin * parentSize;
    const Vector2 anchorMaxPoint = parentMin + anchorMax * parentSize;
    const Vector2 span = anchorMaxPoint - anchorMinPoint;
    // For a parent 400 wide at x 0, anchors 0 and 1, pivot 0.5 and a `sizeDelta` of -20 give width
    // 380; the pivot point is 200, so the left edge is 10.
    const Vector2 size = span + sizeDelta;
    const Vector2 pivotPoint = anchorMinPoint + span * pivot + anchoredPosition;
    const Vector2 min = pivotPoint - size * pivot;
    return {min.x, min.y, size.x, size.y};
}

namespace {

Rect ParentLayoutRect(const GameObject& object) {
    const Transform* parent = object.GetTransform().GetParent();
    if (!parent)
        return {0.0f, 0.0f, static_cast<float>(Screen::GetWidth()), static_cast<float>(Screen::GetHeight())};
    return GetLayoutRect(parent->GetGameObject());
}

}  // namespace

Rect GetLayoutRect(const GameObject& object) {
    // The canvas is tested first, so a root canvas ignores a `RectTransform` on its own object; a
    // nested canvas is laid out by its `RectTransform`.
    if (const Canvas* canvas = object.GetComponent<Canvas>(); canvas && canvas->IsRootCanvas()) {
        return canvas->GetCanvasRect();
    }
    if (const RectTransform* rect = object.GetComponent<RectTransform>()) {
        return rect->ComputeRect(ParentLayoutRect(object));
    }
    return ParentLayoutRect(object);
}

Rect RectTransform::GetRect() const {
    return GetLayoutRect(GetGameObject());
}

Rect RectTransform::GetScreenRect() const {
    const Rect rect = GetRect();
    const Canvas* canvas = GetCanvas();
    if (!canvas || canvas->GetRenderMode() == CanvasRenderMode::WorldSpace) return rect;
    return rect.Scaled(canvas->GetScaleFactor());
}

Canvas* RectTransform::GetCanvas() const {
    Canvas* found = nullptr;
    for (const Transform* t = &GetTransform(); t; t = t->GetParent()) {
        // There is no early exit: a canvas higher up replaces the one found before, so the topmost
        // wins.
        if (Canvas* canvas = t->GetGameObject().GetComponent<Canvas>()) found = canvas;
    }
    return found;
}

void RectTransform::VisitFields(FieldVisitor& visit) {
    visit.Field("anchorMin", anchorMin);
    visit.Field("anchorMax", anchorMax);
    visit.Field("pivot", pivot);
    visit.Field("anchoredPosition", anchoredPosition);
    visit.Field("sizeDelta", sizeDelta);
    Super::VisitFields(visit);
}

}  // namespace Engine
