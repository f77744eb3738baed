#pragma once

#include <array>
#include <string_view>

#include "nodes/KeyComputeTask.h"

namespace Valmora::Ostrel::Nodes {

/// `key` := `minValue` when below it, else `maxValue` when above it, else unchanged.
///
/// The minimum is tested first and the bounds are not reordered: with min above max a value
/// below min becomes min and any other becomes max, which trees written for this rule rely on.
template <class Derived, class Key>
class ClampTask : public KeyInPlaceTask<Derived, Key, Key, Key> {
public:
    using Value = typename Key::ValueType;

    static constexpr std::array<std::string_view, 3> kFields{"key", "minValue", "maxValue"};

    [[nodiscard]] Value Compute(Value value, Value min, Value max) const {
        if (value < min) return min;
        if (value > max) return max;
        return value;
    }
};

}  // namespace Valmora::Ostrel::Nodes
