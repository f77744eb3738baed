#pragma once

#include <cstdint>
#include <string_view>

#include "blackboard/Keys.h"
#include "nodes/animator/AnimatorParameterTask.h"

namespace Valmora::Ostrel::Nodes {

/// Sets an integer parameter of the owner's animator from a key.
class SetIntegerTask final : public AnimatorParameterTask<SetIntegerTask, IntKey> {
    ENGINE_OBJECT(SetIntegerTask, AnimatorParameterTask)

public:
    static constexpr std::string_view kLabel = "Set Integer: ";
    static void Apply(Engine::Animator& animator, int id, std::int32_t value) {
        animator.SetInteger(id, value);
    }
};

}  // namespace Valmora::Ostrel::Nodes
