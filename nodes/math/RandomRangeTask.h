#pragma once

#include <array>
#include <string_view>

#include "engine/core/Random.h"
#include "nodes/KeyComputeTask.h"

namespace Valmora::Ostrel::Nodes {

/// `storeResult` := the engine generator's draw between `min` and `max`: floats with both ends
/// included, integers with `max` excluded (the engine's two range rules).
template <class Derived, class Key>
class RandomRangeTask : public KeyFunctionTask<Derived, Key, Key, Key> {
public:
    using Value = typename Key::ValueType;

    static constexpr std::array<std::string_view, 3> kFields{"storeResult", "min", "max"};

    [[nodiscard]] Value Compute(Value min, Value max) const { return Engine::Random::Range(min, max); }
};

}  // namespace Valmora::Ostrel::Nodes
