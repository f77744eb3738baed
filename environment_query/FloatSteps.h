#pragma once

namespace Valmora::Ostrel::EQS {

/// Advances `value` by `step` in single precision; false when the sum no longer changes it (a
/// step too small for the value's magnitude, or 0), which ends the stepping loop instead of
/// spinning forever on the same point.
[[nodiscard]] inline bool Advance(float& value, float step) {
    const float next = value + step;
    if (next == value) return false;
    value = next;
    return true;
}

}  // namespace Valmora::Ostrel::EQS
