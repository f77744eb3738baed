#pragma once

#include <string>
#include <string_view>

#include "nodes/animator/AnimatorTask.h"

namespace Valmora::Ostrel::Nodes {

/// Sets the trigger `parameterName` of the owner's animator. Fails without an animator.
class SetTriggerTask final : public AnimatorTask<SetTriggerTask> {
    ENGINE_OBJECT(SetTriggerTask, AnimatorTask)

public:
    static constexpr std::string_view kNameField = "parameterName";

    /// "Set Trigger: " and the parameter name.
    [[nodiscard]] std::string GetDescription() const override { return "Set Trigger: " + name; }

protected:
    State OnUpdate() override {
        Engine::Animator* animator = GetAnimator();
        if (!animator) return State::Failure;
        animator->SetTrigger(GetNameHash());
        return State::Success;
    }
};

}  // namespace Valmora::Ostrel::Nodes
