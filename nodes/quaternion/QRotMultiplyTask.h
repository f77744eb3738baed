#pragma once

#include <array>
#include <string_view>

#include "blackboard/Keys.h"
#include "nodes/KeyComputeTask.h"

namespace Valmora::Ostrel::Nodes {

/// `storeResult` := the product A·B: the rotation that applies B first, then A.
class QRotMultiplyTask final
    : public KeyFunctionTask<QRotMultiplyTask, QuaternionKey, QuaternionKey, QuaternionKey> {
    ENGINE_OBJECT(QRotMultiplyTask, KeyComputeTask)

public:
    static constexpr std::array<std::string_view, 3> kFields{"storeResult", "quaternionA", "quaternionB"};
    [[nodiscard]] Engine::Quaternion Compute(const Engine::Quaternion& a, const Engine::Quaternion& b) const {
        return a * b;
    }
};

}  // namespace Valmora::Ostrel::Nodes
