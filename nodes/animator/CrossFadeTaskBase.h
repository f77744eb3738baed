#pragma once

#include <string>
#include <string_view>

#include "engine/core/Diagnostics.h"
#include "engine/core/MathText.h"
#include "nodes/animator/AnimatorTask.h"

namespace Valmora::Ostrel::Nodes {

/// A cross-fade of the owner's animator to the state `animation`, on `layer` (-1: the first layer
/// that has the state), with a transition duration and a start offset in the units `Derived`
/// chooses (fractions of the state's length, or seconds) and `normalizedTransitionTime` as the
/// point the transition starts from. `Derived` names the two unit-bound fields (`kDurationField`,
/// `kOffsetField`), labels them in the description and starts the fade (`Start`). Fails without an
/// animator.
template <class Derived>
class CrossFadeTaskBase : public AnimatorTask<Derived> {
public:
    static constexpr std::string_view kNameField = "animation";

    /// The label and the state's name; then a line for each value that differs from "do nothing
    /// special": a positive duration, offset or transition time, a layer of 0 or more.
    [[nodiscard]] std::string GetDescription() const override {
        std::string text = std::string(Derived::kLabel) + this->name;
        if (transitionDuration > 0.0f)
            text += Line(Derived::kDurationLabel, Engine::FloatToString(transitionDuration));
        if (layer >= 0) text += Line("Layer", std::to_string(layer));
        if (timeOffset > 0.0f) text += Line(Derived::kOffsetLabel, Engine::FloatToString(timeOffset));
        if (normalizedTransitionTime > 0.0f) {
            text += Line("Normalized Transition Time ", Engine::FloatToString(normalizedTransitionTime));
        }
        return text;
    }

    void VisitFields(Engine::FieldVisitor& visit) override {
        AnimatorTask<Derived>::VisitFields(visit);
        visit.Field(Derived::kDurationField, transitionDuration);
        visit.Field("layer", layer);
        visit.Field(Derived::kOffsetField, timeOffset);
        visit.Field("normalizedTransitionTime", normalizedTransitionTime);
    }

protected:
    State OnUpdate() override {
        Engine::Animator* animator = this->GetAnimator();
        if (!animator) return State::Failure;
        Derived::Start(*animator, this->GetNameHash(), transitionDuration, layer, timeOffset,
                       normalizedTransitionTime);
        return State::Success;
    }

private:
    [[nodiscard]] static std::string Line(std::string_view label, const std::string& value) {
        SHOOTER_IGNORE_FALSE_RESTRICT_BEGIN
        return "\n" + std::string(label) + ": " + value;
        SHOOTER_IGNORE_FALSE_RESTRICT_END
    }

    float transitionDuration = 0.0f;
    int layer = -1;
    float timeOffset = 0.0f;
    float normalizedTransitionTime = 0.0f;
};

}  // namespace Valmora::Ostrel::Nodes
