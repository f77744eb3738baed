#pragma once

#include <cstdint>
#include <limits>

namespace SaveKeys {

/// Adds to a stored total without leaving the range of a stored integer. A damaged or edited
/// preferences file can hold any value up to the integer's limit, and a total that wrapped round
/// would turn a rich player's coins negative (and is undefined besides), so the sum stops at the
/// limit instead.
[[nodiscard]] constexpr int AddToStoredTotal(int total, int amount) {
    const std::int64_t sum = static_cast<std::int64_t>(total) + amount;
    if (sum > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    if (sum < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
    return static_cast<int>(sum);
}

}  // namespace SaveKeys
