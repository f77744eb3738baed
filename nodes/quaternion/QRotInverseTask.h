#pragma once

#include <array>
#include <string_view>

#include "blackboard/Keys.h"
#include "nodes/KeyComputeTask.h"

namespace Valmora::Ostrel::Nodes {

/// `quaternion` := its inverse (the conjugate over the squared length, as the engine defines it).
class QRotInverseTask final : public KeyInPlaceTask<QRotInverseTask, QuaternionKey> {
    ENGINE_OBJECT(QRotInverseTask, KeyComputeTask)

public:
    static constexpr std::array<std::string_view, 1> kFields{"quaternion"};
    [[nodiscard]] Engine::Quaternion Compute(const Engine::Quaternion& rotation) const {
        return Engine::Quaternion::Inverse(rotation);
    }
};

}  // namespace Valmora::Ostrel::Nodes
