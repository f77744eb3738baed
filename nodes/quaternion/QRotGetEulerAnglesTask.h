#pragma once

#include <array>
#include <string_view>

#include "blackboard/Keys.h"
#include "nodes/KeyComputeTask.h"

namespace Valmora::Ostrel::Nodes {

/// `storeResult` := the Euler angles of `quaternion` in degrees, each in [0, 360), as transforms report them.
class QRotGetEulerAnglesTask final
    : public KeyFunctionTask<QRotGetEulerAnglesTask, Vector3Key, QuaternionKey> {
    ENGINE_OBJECT(QRotGetEulerAnglesTask, KeyComputeTask)

public:
    static constexpr std::array<std::string_view, 2> kFields{"storeResult", "quaternion"};
    [[nodiscard]] Engine::Vector3 Compute(const Engine::Quaternion& rotation) const {
        return rotation.EulerAngles();
    }
};

}  // namespace Valmora::Ostrel::Nodes
