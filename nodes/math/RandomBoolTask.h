#pragma once

#include <array>
#include <string_view>

#include "blackboard/Keys.h"
#include "engine/core/Random.h"
#include "nodes/KeyComputeTask.h"

namespace Valmora::Ostrel::Nodes {

/// `storedResult` := true when a uniform draw from [0, 1] is above 0.5, with the engine's
/// generator (so seeded runs repeat).
class RandomBoolTask final : public KeyFunctionTask<RandomBoolTask, BoolKey> {
    ENGINE_OBJECT(RandomBoolTask, KeyComputeTask)

public:
    static constexpr std::array<std::string_view, 1> kFields{"storedResult"};
    [[nodiscard]] bool Compute() const { return Engine::Random::Value() > 0.5f; }
};

}  // namespace Valmora::Ostrel::Nodes
