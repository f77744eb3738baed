/*
 * Rotates a vector key by a quaternion key and stores the resulting vector, with `Compute` doing
 * the maths for the `KeyFunctionTask` base.
 */
#pragma once

#include <array>
#include <string_view>

#include "blackboard/Keys.h"
#include "nodes/KeyComputeTask.h"

namespace Valmora::Ostrel::Nodes {

/// `storeResult` := `vector3` rotated by `quaternion`.
class QRotMultiplyByVectorTask final
    : public KeyFunctionTask<QRotMultiplyByVectorTask, Vector3Key, QuaternionKey, Vector3Key> {
    ENGINE_OBJECT(QRotMultiplyByVectorTask, KeyComputeTask)

public:
    static constexpr std::array<std::string_view, 3> kFields{"storeResult", "quaternion", "vector3"};
    [[nodiscard]] Engine::Vector3 Compute(const Engine::Quaternion& rotation,
                                          const Engine::Vector3& vector) const {
        // The quaternion stands on the left because it acts on the vector.
        return rotation * vector;
    }
};

}  // namespace Valmora::Ostrel::Nodes
