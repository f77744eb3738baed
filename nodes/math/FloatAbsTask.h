/*
 * Replaces a float key's value with its magnitude, so -2.5 becomes 2.5 and 2.5 stays.
 */
#pragma once

#include <array>
#include <cmath>
#include <string_view>

#include "blackboard/Keys.h"
#include "nodes/KeyComputeTask.h"

namespace Valmora::Ostrel::Nodes {

/// `key` := |`key`| (NaN stays NaN, -0 becomes 0).
class FloatAbsTask final : public KeyInPlaceTask<FloatAbsTask, FloatKey> {
    ENGINE_OBJECT(FloatAbsTask, KeyComputeTask)

public:
    static constexpr std::array<std::string_view, 1> kFields{"key"};
    // Infinities are accepted too: negative infinity becomes positive infinity.
    [[nodiscard]] float Compute(float value) const { return std::fabs(value); }
};

}  // namespace Valmora::Ostrel::Nodes
