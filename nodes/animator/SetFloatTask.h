#pragma once

#include <cstdint>
#include <string_view>

#include "blackboard/Keys.h"
#include "nodes/animator/AnimatorParameterTask.h"

namespace Valmora::Ostrel::Nodes {

/// Sets a float parameter of the owner's animator from a key.
class SetFloatTask final : public AnimatorParameterTask<SetFloatTask, FloatKey> {
    ENGINE_OBJECT(SetFloatTask, AnimatorParameterTask)

public:
    static constexpr std::string_view kLabel = "Set Float: ";
    static void Apply(Engine::Animator& animator, int id, float value) { animator.SetFloat(id, value); }
};

}  // namespace Valmora::Ostrel::Nodes
