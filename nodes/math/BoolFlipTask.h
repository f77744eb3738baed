/*
 * Inverts a bool key in place, so true becomes false and a second run restores the first value.
 */
#pragma once

#include <array>
#include <string_view>

#include "blackboard/Keys.h"
#include "nodes/KeyComputeTask.h"

namespace Valmora::Ostrel::Nodes {

/// `boolKey` := not `boolKey`.
class BoolFlipTask final : public KeyInPlaceTask<BoolFlipTask, BoolKey> {
    ENGINE_OBJECT(BoolFlipTask, KeyComputeTask)

public:
    static constexpr std::array<std::string_view, 1> kFields{"boolKey"};
    // Stateless: the result depends on the argument alone.
    [[nodiscard]] bool Compute(bool value) const { return !value; }
};

}  // namespace Valmora::Ostrel::Nodes
