#pragma once

#include <cmath>
#include <limits>

/// Scalar helpers in 32-bit floats, with the names and the exact rules of the component game
/// engines' `Mathf` (so code written against them gives the same numbers).
/// Angles are in degrees unless a name says otherwise.
namespace Engine::Mathf {

/// π as the nearest 32-bit float.
inline constexpr float kPi = 3.14159265358979f;
/// Multiply degrees by this to get radians (π / 180 as a float, 0.0174532924).
inline constexpr float kDeg2Rad = kPi * 2.0f / 360.0f;
/// Multiply radians by this to get degrees (180 / π as a float, 57.29578).
inline constexpr float kRad2Deg = 1.0f / kDeg2Rad;
/// The smallest positive (subnormal) float, 1.401298e-45: the engines' `Mathf.Epsilon`.
/// Not a tolerance for ordinary comparisons; use `Approximately` for that.
inline constexpr float kEpsilon = 1.401298464e-45f;
/// Positive infinity.
inline constexpr float kInfinity = std::numeric_limits<float>::infinity();

/// |f|.
[[nodiscard]] constexpr float Abs(float f) {
    return f < 0.0f ? -f : f;
}
/// |i|; the most negative int stays as it is (two's complement), like the engines.
[[nodiscard]] constexpr int Abs(int i) {
    return i < 0 ? static_cast<int>(0u - static_cast<unsigned>(i)) : i;
}
/// The smaller of a and b.
[[nodiscard]] constexpr float Min(float a, float b) {
    return a < b ? a : b;
}
/// The larger of a and b.
[[nodiscard]] constexpr float Max(float a, float b) {
    return a > b ? a : b;
}
/// The smaller of a and b.
[[nodiscard]] constexpr int Min(int a, int b) {
    return a < b ? a : b;
}
/// The larger of a and b.
[[nodiscard]] constexpr int Max(int a, int b) {
    return a > b ? a : b;
}

/// 1 when f >= 0 (zero included), -1 otherwise.
[[nodiscard]] constexpr float Sign(float f) {
    return f >= 0.0f ? 1.0f : -1.0f;
}

/// `min` when value < min, else `max` when value > max, else value. The min test comes first,
/// so with min > max small values give min and the rest give max.
[[nodiscard]] constexpr float Clamp(float value, float min, float max) {
    if (value < min) return min;
    if (value > max) return max;
    return value;
}
/// Integer clamp with the same test order as the float one.
[[nodiscard]] constexpr int Clamp(int value, int min, int max) {
    if (value < min) return min;
    if (value > max) return max;
    return value;
}
/// Clamp to [0, 1].
[[nodiscard]] constexpr float Clamp01(float value) {
    return Clamp(value, 0.0f, 1.0f);
}

/// a + (b - a) * t with t clamped to [0, 1].
[[nodiscard]] constexpr float Lerp(float a, float b, float t) {
    return a + (b - a) * Clamp01(t);
}
/// a + (b - a) * t for any t.
[[nodiscard]] constexpr float LerpUnclamped(float a, float b, float t) {
    return a + (b - a) * t;
}
/// Where `value` lies between a and b, clamped to [0, 1]; 0 when a == b.
[[nodiscard]] constexpr float InverseLerp(float a, float b, float value) {
    return a != b ? Clamp01((value - a) / (b - a)) : 0.0f;
}

/// Moves `current` towards `target` by at most `maxDelta` and never past it. A negative
/// `maxDelta` moves away from the target.
[[nodiscard]] constexpr float MoveTowards(float current, float target, float maxDelta) {
    if (Abs(target - current) <= maxDelta) return target;
    return current + Sign(target - current) * maxDelta;
}

/// True when a and b are equal up to a relative 1e-6: |b - a| < max(1e-6 * max(|a|, |b|), kEpsilon * 8).
[[nodiscard]] constexpr bool Approximately(float a, float b) {
    return Abs(b - a) < Max(1e-6f * Max(Abs(a), Abs(b)), kEpsilon * 8.0f);
}

/// Largest integer value <= f.
[[nodiscard]] inline float Floor(float f) {
    return std::floor(f);
}
/// Smallest integer value >= f.
[[nodiscard]] inline float Ceil(float f) {
    return std::ceil(f);
}
/// Nearest integer value; halves go to the even neighbour (2.5 -> 2, 3.5 -> 4), like the engines.
[[nodiscard]] inline float Round(float f) {
    return std::nearbyint(f);
}
/// `Floor` as an int.
[[nodiscard]] inline int FloorToInt(float f) {
    return static_cast<int>(std::floor(f));
}
/// `Ceil` as an int.
[[nodiscard]] inline int CeilToInt(float f) {
    return static_cast<int>(std::ceil(f));
}
/// `Round` as an int.
[[nodiscard]] inline int RoundToInt(float f) {
    return static_cast<int>(std::nearbyint(f));
}
/// Square root (NaN for negative input).
[[nodiscard]] inline float Sqrt(float f) {
    return std::sqrt(f);
}
/// f raised to p.
[[nodiscard]] inline float Pow(float f, float p) {
    return std::pow(f, p);
}

/// Wraps t into [0, length]: t - floor(t / length) * length, clamped.
[[nodiscard]] inline float Repeat(float t, float length) {
    return Clamp(t - std::floor(t / length) * length, 0.0f, length);
}
/// Bounces t back and forth between 0 and length.
[[nodiscard]] inline float PingPong(float t, float length) {
    t = Repeat(t, length * 2.0f);
    return length - Abs(t - length);
}

/// The shortest signed difference target - current in degrees, in (-180, 180].
[[nodiscard]] inline float DeltaAngle(float current, float target) {
    float delta = Repeat(target - current, 360.0f);
    if (delta > 180.0f) delta -= 360.0f;
    return delta;
}
/// Lerp between two angles in degrees along the shorter way round; t clamped to [0, 1].
[[nodiscard]] inline float LerpAngle(float a, float b, float t) {
    float delta = Repeat(b - a, 360.0f);
    if (delta > 180.0f) delta -= 360.0f;
    return a + delta * Clamp01(t);
}
/// `MoveTowards` for angles in degrees: takes the shorter way round and lands exactly on target.
[[nodiscard]] inline float MoveTowardsAngle(float current, float target, float maxDelta) {
    const float delta = DeltaAngle(current, target);
    if (-maxDelta < delta && delta < maxDelta) return target;
    return MoveTowards(current, current + delta, maxDelta);
}

/// Hermite interpolation from `from` to `to`: ease in and out, t clamped to [0, 1].
[[nodiscard]] constexpr float SmoothStep(float from, float to, float t) {
    t = Clamp01(t);
    t = -2.0f * t * t * t + 3.0f * t * t;
    return to * t + from * (1.0f - t);
}

}  // namespace Engine::Mathf
