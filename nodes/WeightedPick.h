#pragma once

#include <cstddef>

#include "engine/core/Random.h"

namespace Valmora::Ostrel::Nodes {

/// The index of the element that the draw `fraction` (0 to 1) of the total weight picks, or -1
/// for an empty list.
///
/// r = total weight * `fraction`; the walk subtracts each weight from r in list order, and the
/// first element that brings r to 0 or below is picked. So an element of weight 0 is never picked
/// unless everything before it sums to 0 as well (all weights 0 pick the first), and a draw at
/// the very top of the range, whose subtraction can stay a rounding error above 0 past the end,
/// still picks the last element with a weight instead of nothing.
template <class Elements, class WeightOf>
[[nodiscard]] int WeightedPickAt(const Elements& elements, WeightOf weightOf, float fraction) {
    float total = 0.0f;
    for (const auto& element : elements) total += weightOf(element);
    float remaining = total * fraction;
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

/// `WeightedPickAt` with a uniform draw of the engine's generator (so seeded runs repeat).
template <class Elements, class WeightOf>
[[nodiscard]] int WeightedPick(const Elements& elements, WeightOf weightOf) {
    return WeightedPickAt(elements, weightOf, Engine::Random::Value());
}

}  // namespace Valmora::Ostrel::Nodes
