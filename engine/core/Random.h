#pragma once

#include <cstdint>

#include "engine/core/Quaternion.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"

namespace Engine {

/// The current world's pseudo-random generator (xoshiro128**), seedable for reproducible runs. A
/// fresh world starts on the same sequence every time, whatever other worlds have drawn.
class Random final {
public:
    /// Restarts the sequence; the same seed always gives the same sequence.
    static void InitState(std::uint32_t seed);

    /// Integer in [minInclusive, maxExclusive); returns `minInclusive` when the range is empty.
    /// Reversed bounds give a value in (maxExclusive, minInclusive].
    [[nodiscard]] static int Range(int minInclusive, int maxExclusive);
    /// Float in [minInclusive, maxInclusive]; reversed bounds are accepted.
    [[nodiscard]] static float Range(float minInclusive, float maxInclusive);
    /// Float in [0, 1], both ends included.
    [[nodiscard]] static float Value();
    /// A point inside (or on) the unit sphere, uniformly distributed.
    [[nodiscard]] static Vector3 InsideUnitSphere();
    /// A point inside (or on) the unit circle, uniformly distributed.
    [[nodiscard]] static Vector2 InsideUnitCircle();
    /// A point on the unit sphere.
    [[nodiscard]] static Vector3 OnUnitSphere();
    /// A uniformly distributed rotation.
    [[nodiscard]] static Quaternion Rotation();

    /// Raw 32 random bits.
    [[nodiscard]] static std::uint32_t NextUInt();
};

}  // namespace Engine
