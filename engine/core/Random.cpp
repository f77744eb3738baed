/*
 * Turns one stream of 32-bit numbers into integers, floats, points and rotations. The stream's
 * four words belong to the current world, and each raw draw advances them, so an extra or
 * reordered draw changes the results that follow. Seeding overwrites all four words; until then a
 * world runs from the constants below.
 */
#include "engine/core/Random.h"

#include <cmath>

#include "engine/core/Mathf.h"
#include "engine/core/World.h"

namespace Engine {
namespace {

struct Generator {
    static constexpr WorldStage kWorldStage = WorldStage::Services;
    std::uint32_t s[4] = {0x9E3779B9u, 0x243F6A88u, 0xB7E15162u, 0x8AED2A6Bu};
};

Generator& GetGenerator() {
    return World::Current().Get<Generator>();
}

std::uint32_t Rotl(std::uint32_t x, int k) {
    return (x << k) | (x >> (32 - k));
}

// Advances `x` through the reference, so successive calls give different words even from seed 0.
std::uint32_t SplitMix(std::uint64_t& x) {
    std::uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return static_cast<std::uint32_t>(z ^ (z >> 31));
}

}  // namespace

void Random::InitState(std::uint32_t seed) {
    std::uint64_t x = seed;
    Generator& g = GetGenerator();
    for (auto& word : g.s) word = SplitMix(x);
    // An all-zero state would stay zero forever, since the update only xors, shifts and rotates.
    if ((g.s[0] | g.s[1] | g.s[2] | g.s[3]) == 0) g.s[0] = 1;
}

std::uint32_t Random::NextUInt() {
    auto& s = GetGenerator().s;
    const std::uint32_t result = Rotl(s[1] * 5, 7) * 9;
    // Taken before `s[1]` is overwritten below; the order of these steps defines the sequence.
    const std::uint32_t t = s[1] << 9;
    s[2] ^= s[0];
    s[3] ^= s[1];
    s[1] ^= s[2];
    s[0] ^= s[3];
    s[2] ^= t;
    s[3] = Rotl(s[3], 11);
    return result;
}

int Random::Range(int minInclusive, int maxExclusive) {
    // Returns without drawing, and keeps `span` from being zero in the modulo.
    if (minInclusive == maxExclusive) return minInclusive;
    const bool reversed = maxExclusive < minInclusive;
    // 64 bits hold the span of the full int range. Reversed example: Range(5, 2) has lo 3 and span
    // 3, giving 3 to 5.
    const std::int64_t lo = reversed ? static_cast<std::int64_t>(maxExclusive) + 1 : minInclusive;
    const std::int64_t span = reversed ? static_cast<std::int64_t>(minInclusive) - maxExclusive
                                       : static_cast<std::int64_t>(maxExclusive) - minInclusive;
    const auto offset = static_cast<std::int64_t>(NextUInt() % static_cast<std::uint64_t>(span));
    return static_cast<int>(lo + offset);
}

float Random::Value() {
    // 24 random bits over 2^24 - 1 steps reaches both 0 and 1 exactly.
    return static_cast<float>(NextUInt() >> 8) / 16777215.0f;
}

float Random::Range(float minInclusive, float maxInclusive) {
    return minInclusive + (maxInclusive - minInclusive) * Value();
}

Vector3 Random::InsideUnitSphere() {
    for (;;) {
        Vector3 p{Range(-1.0f, 1.0f), Range(-1.0f, 1.0f), Range(-1.0f, 1.0f)};
        // Corners of the cube are rejected, so the number of draws varies per call.
        if (p.SqrMagnitude() <= 1.0f) return p;
    }
}

Vector2 Random::InsideUnitCircle() {
    for (;;) {
        Vector2 p{Range(-1.0f, 1.0f), Range(-1.0f, 1.0f)};
        if (p.SqrMagnitude() <= 1.0f) return p;
    }
}

Vector3 Random::OnUnitSphere() {
    for (;;) {
        Vector3 p = InsideUnitSphere();
        const float m = p.Magnitude();
        // Redraws points too near the centre to divide by their length.
        if (m > 1e-3f) return p / m;
    }
}

Quaternion Random::Rotation() {
    const float u1 = Value(), u2 = Value() * 2.0f * Mathf::kPi, u3 = Value() * 2.0f * Mathf::kPi;
    // a² + b² = 1, which makes the quaternion unit length up to rounding.
    const float a = std::sqrt(1.0f - u1), b = std::sqrt(u1);
    return Quaternion{a * std::sin(u2), a * std::cos(u2), b * std::sin(u3), b * std::cos(u3)};
}

}  // namespace Engine
