#pragma once

#include <cstddef>

#include "engine/core/Random.h"

namespace Valmora::Ostrel::Nodes {

/// The index of the element a weighted draw picks, or -1 for an empty list.
///
/// Draws r from [0, total weight] with the engine's generator and walks the list subtracting each
/// weight; the first element that brings r to 0 or below is picked. So an element of weight 0
/// is never picked unless everything before it sums to 0 as well (all weights 0 pick the first),
/// and a draw at the very top of the range, whose subtraction can stay a rounding error above 0
/// past the end, still picks the last element with a weight instead of nothing.
template <class Elements, class WeightOf>
[[nodiscard]] int WeightedPick(const Elements& elements, WeightOf weightOf) {
    float total = 0.0f;
    for (const auto& element : elements) total += weightOf(element);
    float remaining = Engine::Random::Range(0.0f, total);
    int index = 0;
    int lastWeighted = -1;
    for (const auto& element : elements) {
        const float weight = weightOf(element);
        remaining -= weight;
        if (remaining <= 0.0f) return index;
        if (weight > 0.0f) lastWeighted = index;
        ++index;
    }
    return lastWeighted;
}

}  // namespace Valmora::Ostrel::Nodes
