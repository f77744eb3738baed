/*
 * Scrolls a list by shifting its content's anchored position. Drags and the per-frame clip both
 * end in `SetScrollOffset`, which limits the request to the current maximum and moves the content
 * by the change in `offset`. The maximum is measured afresh from the children on each call.
 */
#include "engine/ui/ScrollRect.h"

#include <algorithm>

#include "engine/core/Field.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace Engine {

float ScrollRect::GetMaxScrollOffset() const {
    const RectTransform* list = content.Get();
    const RectTransform* view = GetComponent<RectTransform>();
    if (!list || !view) return 0.0f;
    // The content's extent is what its children take below its top edge; the content's own
    // rectangle often just stretches over the view.
    const Rect box = list->GetRect();
    const float top = box.y + box.height;
    // Starting at the content's own bottom edge makes its height the least extent. With the top at
    // 500, the lowest child ending at -100 and a view 400 high, the maximum offset is 600 - 400 =
    // 200.
    float bottom = box.y;
    const Transform& parent = list->GetTransform();
    for (std::size_t i = 0; i < parent.GetChildCount(); ++i) {
        const GameObject& child = parent.GetChild(i)->GetGameObject();
        if (!child.IsActiveSelf()) continue;
        if (const auto* rect = child.GetComponent<RectTransform>())
            bottom = std::min(bottom, rect->GetRect().y);
    }
    return std::max(0.0f, (top - bottom) - view->GetRect().height);
}

void ScrollRect::SetScrollOffset(float value) {
    const float wanted = std::clamp(value, 0.0f, GetMaxScrollOffset());
    if (RectTransform* list = content.Get(); list && wanted != offset) {
        Vector2 at = list->GetAnchoredPosition();
        // Only the difference is added, so the position the content was given at offset 0
        // survives: going from 50 to 80 raises it by 30.
        at.y += wanted - offset;
        list->SetAnchoredPosition(at);
    }
    offset = wanted;
}

float ScrollRect::UnitsPerPixel() const {
    const RectTransform* view = GetComponent<RectTransform>();
    const Canvas* canvas = view ? view->GetCanvas() : nullptr;
    const float scale = canvas ? canvas->GetScaleFactor() : 1.0f;
    return scale > 0.0f ? 1.0f / scale : 1.0f;
}

void ScrollRect::OnPointerDown(const PointerEventData& event) {
    dragStartY = event.position.y;
    dragStartOffset = offset;
}

// Measured from the press, not the previous event, so clipping at an end adds no drift. At a scale
// factor of 2, a drag of 100 pixels scrolls 50 units.
void ScrollRect::OnPointerDrag(const PointerEventData& event) {
    // Dragging up (screen y grows) pulls the list up: further down it.
    SetScrollOffset(dragStartOffset + (event.position.y - dragStartY) * UnitsPerPixel());
}

void ScrollRect::LateUpdate() {
    SetScrollOffset(offset);
}

void ScrollRect::VisitFields(FieldVisitor& visit) {
    visit.Field("content", content);
    Super::VisitFields(visit);
}

}  // namespace Engine
