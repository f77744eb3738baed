#pragma once

#include <cstdint>
#include <string_view>

#include "blackboard/Keys.h"
#include "nodes/animator/AnimatorParameterTask.h"

namespace Valmora::Ostrel::Nodes {

/// Sets a bool parameter of the owner's animator from a key.
class SetBoolTask final : public AnimatorParameterTask<SetBoolTask, BoolKey> {
    ENGINE_OBJECT(SetBoolTask, AnimatorParameterTask)

public:
    static constexpr std::string_view kLabel = "Set Bool: ";
    static void Apply(Engine::Animator& animator, int id, bool value) { animator.SetBool(id, value); }
};

}  // namespace Valmora::Ostrel::Nodes
