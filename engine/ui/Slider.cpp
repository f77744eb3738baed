/*
 * Keeps a value within its range and the fill rectangle in step with it. Setters and pointer input
 * lead to `Apply`, which clips, stores, updates the fill and then notifies. Pointer positions are
 * first turned into a fraction of the slider's screen rectangle, and the fill's anchors are
 * derived from the same kind of fraction, so drag and fill agree on the direction.
 */
#include "engine/ui/Slider.h"

#include <cmath>

#include "engine/core/Field.h"
#include "engine/core/Mathf.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace Engine {

float Slider::Clip(float candidate) const {
    // Ordering the limits lets a reversed range work: a minimum of 10 and a maximum of 0 still
    // clip to 0 to 10.
    const float low = Mathf::Min(minValue, maxValue);
    const float high = Mathf::Max(minValue, maxValue);
    float clipped = Mathf::Clamp(candidate, low, high);
    if (wholeNumbers) clipped = std::round(clipped);
    return clipped;
}

void Slider::Apply(float newValue, bool notify) {
    const float clipped = Clip(newValue);
    // The clipped value is compared, so asking for 15 on a 0 to 10 slider already at 10 notifies
    // nobody. The fill is updated before the event, so listeners find it current.
    const bool changed = clipped != value;
    value = clipped;
    SyncFill();
    if (changed && notify) onValueChanged.Invoke(value);
}

void Slider::SetValue(float newValue) {
    Apply(newValue, true);
}
void Slider::SetValueWithoutNotify(float newValue) {
    Apply(newValue, false);
}

void Slider::SetMinValue(float newMin) {
    minValue = newMin;
    Apply(value, true);
}

void Slider::SetMaxValue(float newMax) {
    // Applying the current value again brings it into the new range: with the value at 80,
    // lowering the maximum from 100 to 50 stores 50 and notifies.
    maxValue = newMax;
    Apply(value, true);
}

void Slider::SetWholeNumbers(bool whole) {
    wholeNumbers = whole;
    Apply(value, true);
}

float Slider::GetNormalizedValue() const {
    // An empty range has no meaningful fraction, and its zero width must not become a divisor.
    if (Mathf::Approximately(minValue, maxValue)) return 0.0f;
    return Mathf::InverseLerp(minValue, maxValue, value);
}

void Slider::SetNormalizedValue(float fraction) {
    SetValue(Mathf::Lerp(minValue, maxValue, fraction));
}

void Slider::SetDirection(SliderDirection newDirection) {
    direction = newDirection;
    SyncFill();
}

void Slider::SetFillRect(Handle<RectTransform> rect) {
    fillRect = std::move(rect);
    SyncFill();
}

void Slider::SyncFill() const {
    RectTransform* fill = fillRect.Get();
    if (!fill) return;
    const float t = GetNormalizedValue();
    Vector2 min{0.0f, 0.0f};
    Vector2 max{1.0f, 1.0f};
    switch (direction) {
        case SliderDirection::LeftToRight:
            max.x = t;
            break;
        case SliderDirection::RightToLeft:
            // The filled part is anchored to the far edge: at a fraction of 0.25 the anchors run
            // from 0.75 to 1.
            min.x = 1.0f - t;
            break;
        case SliderDirection::BottomToTop:
            max.y = t;
            break;
        case SliderDirection::TopToBottom:
            min.y = 1.0f - t;
            break;
    }
    fill->SetAnchors(min, max);
}

// Stores the value without `Apply`, so correcting a loaded value raises no event.
void Slider::Awake() {
    // The file sets the fields directly; bring the value into range and the fill in line with it.
    value = Clip(value);
    SyncFill();
}

void Slider::SetFromPointer(Vector2 screenPosition) {
    const RectTransform* rect = GetComponent<RectTransform>();
    if (!rect) return;
    // Pointer positions are in screen pixels, so the rectangle has to be in pixels too, not canvas
    // units.
    const Rect area = rect->GetScreenRect();
    float t = 0.0f;
    switch (direction) {
        case SliderDirection::LeftToRight:
            t = Mathf::InverseLerp(area.x, area.x + area.width, screenPosition.x);
            break;
        case SliderDirection::RightToLeft:
            // Swapped ends make the fraction count from the right: for an area from 100 to 300, a
            // pointer at 250 gives (250 - 300) / (100 - 300) = 0.25.
            t = Mathf::InverseLerp(area.x + area.width, area.x, screenPosition.x);
            break;
        case SliderDirection::BottomToTop:
            t = Mathf::InverseLerp(area.y, area.y + area.height, screenPosition.y);
            break;
        case SliderDirection::TopToBottom:
            t = Mathf::InverseLerp(area.y + area.height, area.y, screenPosition.y);
            break;
    }
    SetNormalizedValue(t);
}

void Slider::OnPointerDown(const PointerEventData& event) {
    SetFromPointer(event.position);
}
void Slider::OnPointerDrag(const PointerEventData& event) {
    SetFromPointer(event.position);
}

void Slider::VisitFields(FieldVisitor& visit) {
    visit.Field("minValue", minValue);
    visit.Field("maxValue", maxValue);
    visit.Field("wholeNumbers", wholeNumbers);
    visit.Field("value", value);
    visit.Field("direction", direction);
    visit.Field("fillRect", fillRect);
    visit.Field("backgroundColor", backgroundColor);
    visit.Field("fillColor", fillColor);
    visit.Field("onValueChanged", onValueChanged.GetPersistentCalls());
    Super::VisitFields(visit);
}

}  // namespace Engine
