/*
 * Computes, from two direction keys, the rotation between them and stores it in a third key
 * through the `KeyFunctionTask` base.
 */
#pragma once

#include <array>
#include <string_view>

#include "blackboard/Keys.h"
#include "nodes/KeyComputeTask.h"

namespace Valmora::Ostrel::Nodes {

/// `storeResult` := the shortest rotation that turns `fromDirection` onto `toDirection`.
class QRotFromToRotation final
    : public KeyFunctionTask<QRotFromToRotation, QuaternionKey, Vector3Key, Vector3Key> {
    ENGINE_OBJECT(QRotFromToRotation, KeyComputeTask)

public:
    // Result first, then the inputs in `Compute`'s order; exchanging the two directions would
    // yield the opposite rotation.
    static constexpr std::array<std::string_view, 3> kFields{"storeResult", "fromDirection", "toDirection"};
    [[nodiscard]] Engine::Quaternion Compute(const Engine::Vector3& from, const Engine::Vector3& to) const {
        return Engine::Quaternion::FromToRotation(from, to);
    }
};

}  // namespace Valmora::Ostrel::Nodes
