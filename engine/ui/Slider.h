#pragma once

#include "engine/core/Color.h"
#include "engine/core/Enum.h"
#include "engine/core/Handle.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

namespace Engine {

class RectTransform;

/// Which way a slider's fill grows.
enum class SliderDirection { LeftToRight = 0, RightToLeft = 1, BottomToTop = 2, TopToBottom = 3 };

/// A value in [min, max] shown as a filled bar (health, level progress), optionally dragged.
///
/// With a `fillRect` the slider stretches that child over the filled part (its anchors follow
/// the value) and the child's own image draws it; without one the presentation draws a plain bar
/// in `backgroundColor` and `fillColor`. Values are clipped to [min, max] and rounded when
/// `wholeNumbers` is set; changing the range clips the value again.
class Slider final : public Selectable {
    ENGINE_OBJECT(Slider, Selectable)

public:
    /// Raised with the new value whenever the value changes (not by `SetValueWithoutNotify`).
    UIEvent<float> onValueChanged;

    [[nodiscard]] float GetValue() const { return value; }
    void SetValue(float newValue);
    void SetValueWithoutNotify(float newValue);
    [[nodiscard]] float GetMinValue() const { return minValue; }
    void SetMinValue(float newMin);
    [[nodiscard]] float GetMaxValue() const { return maxValue; }
    void SetMaxValue(float newMax);
    [[nodiscard]] bool GetWholeNumbers() const { return wholeNumbers; }
    void SetWholeNumbers(bool whole);
    /// The value as a fraction of the range, in [0, 1] (0 when the range is empty).
    [[nodiscard]] float GetNormalizedValue() const;
    void SetNormalizedValue(float fraction);
    [[nodiscard]] SliderDirection GetDirection() const { return direction; }
    void SetDirection(SliderDirection newDirection);

    [[nodiscard]] const Handle<RectTransform>& GetFillRect() const { return fillRect; }
    void SetFillRect(Handle<RectTransform> rect);
    [[nodiscard]] const Color& GetBackgroundColor() const { return backgroundColor; }
    [[nodiscard]] const Color& GetFillColor() const { return fillColor; }
    void SetFillColor(const Color& value) { fillColor = value; }

    /// Stretches `fillRect` over the filled part. Done on every change and by the UI layout pass
    /// (a slider under an inactive panel gets no change calls of its own).
    void SyncFill() const;

    void VisitFields(FieldVisitor& visit) override;

protected:
    void Awake() override;
    void OnPointerDown(const PointerEventData& event) override;
    void OnPointerDrag(const PointerEventData& event) override;

private:
    void Apply(float newValue, bool notify);
    [[nodiscard]] float Clip(float candidate) const;
    void SetFromPointer(Vector2 screenPosition);

    float minValue = 0.0f;
    float maxValue = 1.0f;
    bool wholeNumbers = false;
    float value = 0.0f;
    SliderDirection direction = SliderDirection::LeftToRight;
    Handle<RectTransform> fillRect;
    Color backgroundColor{0.15f, 0.15f, 0.15f, 0.85f};
    Color fillColor{0.3f, 0.85f, 0.35f, 1.0f};
};

}  // namespace Engine

ENGINE_ENUM(Engine::SliderDirection, {"LeftToRight", Engine::SliderDirection::LeftToRight},
            {"RightToLeft", Engine::SliderDirection::RightToLeft},
            {"BottomToTop", Engine::SliderDirection::BottomToTop},
            {"TopToBottom", Engine::SliderDirection::TopToBottom})
