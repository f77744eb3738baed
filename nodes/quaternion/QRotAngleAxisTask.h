#pragma once

#include <array>
#include <string_view>

#include "blackboard/Keys.h"
#include "nodes/KeyComputeTask.h"

namespace Valmora::Ostrel::Nodes {

/// `storeResult` := the rotation by `angle` degrees about `axis` (normalised by the engine; a zero axis gives
/// the identity).
class QRotAngleAxisTask final
    : public KeyFunctionTask<QRotAngleAxisTask, QuaternionKey, FloatKey, Vector3Key> {
    ENGINE_OBJECT(QRotAngleAxisTask, KeyComputeTask)

public:
    static constexpr std::array<std::string_view, 3> kFields{"storeResult", "angle", "axis"};
    [[nodiscard]] Engine::Quaternion Compute(float angle, const Engine::Vector3& axis) const {
        return Engine::Quaternion::AngleAxis(angle, axis);
    }
};

}  // namespace Valmora::Ostrel::Nodes
