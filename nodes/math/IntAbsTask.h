#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "blackboard/KeyOperations.h"
#include "blackboard/Keys.h"
#include "nodes/KeyComputeTask.h"

namespace Valmora::Ostrel::Nodes {

/// `key` := |`key`| in 32-bit two's complement: -2147483648 has no positive counterpart and
/// stays as it is rather than overflowing.
class IntAbsTask final : public KeyInPlaceTask<IntAbsTask, IntKey> {
    ENGINE_OBJECT(IntAbsTask, KeyComputeTask)

public:
    static constexpr std::array<std::string_view, 1> kFields{"key"};
    [[nodiscard]] std::int32_t Compute(std::int32_t value) const {
        return value < 0 ? WrappingSubtract(0, value) : value;
    }
};

}  // namespace Valmora::Ostrel::Nodes
