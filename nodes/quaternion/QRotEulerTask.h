#pragma once

#include <array>
#include <string_view>

#include "blackboard/Keys.h"
#include "nodes/KeyComputeTask.h"

namespace Valmora::Ostrel::Nodes {

/// `storeResult` := the rotation with the Euler angles `eulerAngles` in degrees, in the engine's order (z,
/// then x, then y).
class QRotEulerTask final : public KeyFunctionTask<QRotEulerTask, QuaternionKey, Vector3Key> {
    ENGINE_OBJECT(QRotEulerTask, KeyComputeTask)

public:
    static constexpr std::array<std::string_view, 2> kFields{"storeResult", "eulerAngles"};
    [[nodiscard]] Engine::Quaternion Compute(const Engine::Vector3& eulerAngles) const {
        return Engine::Quaternion::Euler(eulerAngles);
    }
};

}  // namespace Valmora::Ostrel::Nodes
