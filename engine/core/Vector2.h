#pragma once

#include <cmath>
#include <stdexcept>

#include "engine/core/Mathf.h"

namespace Engine {

struct Vector3;

/// A 2D vector of 32-bit floats; a plain aggregate (`Vector2{1, 2}`), zero by default.
/// Screen and UI space is x right, y up.
/// `==` is approximate (the engines' rule); use `ExactlyEquals` for bit-for-bit value tests.
struct Vector2 {
    float x = 0.0f;
    float y = 0.0f;

    /// Squared length of the difference below which `==` calls two vectors equal: (1e-5)² as a
    /// float, 9.99999944e-11.
    static constexpr float kEqualSqrDistance = 9.99999944e-11f;
    /// Lengths at or below this normalise to the zero vector.
    static constexpr float kNormalizeEpsilon = 1e-5f;

    [[nodiscard]] static constexpr Vector2 Zero() { return {0.0f, 0.0f}; }
    [[nodiscard]] static constexpr Vector2 One() { return {1.0f, 1.0f}; }
    [[nodiscard]] static constexpr Vector2 Up() { return {0.0f, 1.0f}; }
    [[nodiscard]] static constexpr Vector2 Down() { return {0.0f, -1.0f}; }
    [[nodiscard]] static constexpr Vector2 Left() { return {-1.0f, 0.0f}; }
    [[nodiscard]] static constexpr Vector2 Right() { return {1.0f, 0.0f}; }

    /// (v.x, v.y): drops z. Defined in Vector3.h.
    [[nodiscard]] static constexpr Vector2 FromVector3(const Vector3& v);

    /// Component by index: 0 = x, 1 = y; throws std::out_of_range otherwise.
    [[nodiscard]] constexpr float& operator[](int index) {
        switch (index) {
            case 0:
                return x;
            case 1:
                return y;
            default:
                throw std::out_of_range("Invalid Vector2 index!");
        }
    }
    [[nodiscard]] constexpr const float& operator[](int index) const {
        switch (index) {
            case 0:
                return x;
            case 1:
                return y;
            default:
                throw std::out_of_range("Invalid Vector2 index!");
        }
    }

    /// Length, sqrt(x² + y²).
    [[nodiscard]] float Magnitude() const { return std::sqrt(x * x + y * y); }
    /// Squared length, x² + y² (summed in that order).
    [[nodiscard]] constexpr float SqrMagnitude() const { return x * x + y * y; }
    /// This vector divided by its length; the zero vector when the length is <= 1e-5.
    [[nodiscard]] Vector2 Normalized() const { return Normalize(*this); }
    /// Makes this vector unit length in place (zero when its length is <= 1e-5).
    void Normalize() { *this = Normalize(*this); }
    /// `v` divided by its length; the zero vector when the length is <= 1e-5.
    [[nodiscard]] static Vector2 Normalize(Vector2 v) {
        const float mag = v.Magnitude();
        if (mag > kNormalizeEpsilon) return {v.x / mag, v.y / mag};
        return Zero();
    }

    [[nodiscard]] static constexpr float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
    /// Euclidean distance |a - b|.
    [[nodiscard]] static float Distance(Vector2 a, Vector2 b) {
        const float dx = a.x - b.x;
        const float dy = a.y - b.y;
        return std::sqrt(dx * dx + dy * dy);
    }
    /// a + (b - a) * t with t clamped to [0, 1].
    [[nodiscard]] static constexpr Vector2 Lerp(Vector2 a, Vector2 b, float t) {
        return LerpUnclamped(a, b, Mathf::Clamp01(t));
    }
    /// a + (b - a) * t for any t.
    [[nodiscard]] static constexpr Vector2 LerpUnclamped(Vector2 a, Vector2 b, float t) {
        return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
    }
    /// Moves `current` towards `target` by at most `maxDistanceDelta`, never overshooting.
    [[nodiscard]] static Vector2 MoveTowards(Vector2 current, Vector2 target, float maxDistanceDelta) {
        const float toX = target.x - current.x;
        const float toY = target.y - current.y;
        const float sqDist = toX * toX + toY * toY;
        if (sqDist == 0.0f || (maxDistanceDelta >= 0.0f && sqDist <= maxDistanceDelta * maxDistanceDelta))
            return target;
        const float dist = std::sqrt(sqDist);
        return {current.x + toX / dist * maxDistanceDelta, current.y + toY / dist * maxDistanceDelta};
    }
    /// Unsigned angle between the two vectors in degrees, [0, 180]; 0 when either is (near) zero.
    [[nodiscard]] static float Angle(Vector2 from, Vector2 to) {
        const float denominator = std::sqrt(from.SqrMagnitude() * to.SqrMagnitude());
        if (denominator < 1e-15f) return 0.0f;
        const float cosine = Mathf::Clamp(Dot(from, to) / denominator, -1.0f, 1.0f);
        return static_cast<float>(std::acos(static_cast<double>(cosine))) * Mathf::kRad2Deg;
    }
    /// Angle in degrees, positive when `to` is counter-clockwise from `from`, in [-180, 180].
    [[nodiscard]] static float SignedAngle(Vector2 from, Vector2 to) {
        return Angle(from, to) * Mathf::Sign(from.x * to.y - from.y * to.x);
    }
    /// `v` rotated 90° counter-clockwise: (-y, x).
    [[nodiscard]] static constexpr Vector2 Perpendicular(Vector2 v) { return {-v.y, v.x}; }
    /// Reflects `direction` off the plane (line) with normal `normal` (expected unit length).
    [[nodiscard]] static constexpr Vector2 Reflect(Vector2 direction, Vector2 normal) {
        const float factor = -2.0f * Dot(normal, direction);
        return {factor * normal.x + direction.x, factor * normal.y + direction.y};
    }
    /// Component-wise product.
    [[nodiscard]] static constexpr Vector2 Scale(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }
    /// Component-wise minimum.
    [[nodiscard]] static constexpr Vector2 Min(Vector2 a, Vector2 b) {
        return {Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y)};
    }
    /// Component-wise maximum.
    [[nodiscard]] static constexpr Vector2 Max(Vector2 a, Vector2 b) {
        return {Mathf::Max(a.x, b.x), Mathf::Max(a.y, b.y)};
    }
    /// `v` shortened to `maxLength` when longer (v / |v| * maxLength); otherwise `v` unchanged.
    [[nodiscard]] static Vector2 ClampMagnitude(Vector2 v, float maxLength) {
        const float sqrMag = v.SqrMagnitude();
        if (sqrMag > maxLength * maxLength) {
            const float mag = std::sqrt(sqrMag);
            return {v.x / mag * maxLength, v.y / mag * maxLength};
        }
        return v;
    }

    /// Bit-for-bit component equality (so 0 == -0 and NaN != NaN, as for floats).
    [[nodiscard]] constexpr bool ExactlyEquals(Vector2 other) const { return x == other.x && y == other.y; }

    constexpr Vector2& operator+=(Vector2 v) {
        x += v.x;
        y += v.y;
        return *this;
    }
    constexpr Vector2& operator-=(Vector2 v) {
        x -= v.x;
        y -= v.y;
        return *this;
    }
    constexpr Vector2& operator*=(float d) {
        x *= d;
        y *= d;
        return *this;
    }
    constexpr Vector2& operator/=(float d) {
        x /= d;
        y /= d;
        return *this;
    }
};

[[nodiscard]] constexpr Vector2 operator+(Vector2 a, Vector2 b) {
    return {a.x + b.x, a.y + b.y};
}
[[nodiscard]] constexpr Vector2 operator-(Vector2 a, Vector2 b) {
    return {a.x - b.x, a.y - b.y};
}
[[nodiscard]] constexpr Vector2 operator-(Vector2 a) {
    return {-a.x, -a.y};
}
[[nodiscard]] constexpr Vector2 operator*(Vector2 a, float d) {
    return {a.x * d, a.y * d};
}
[[nodiscard]] constexpr Vector2 operator*(float d, Vector2 a) {
    return {a.x * d, a.y * d};
}
/// Component-wise product, as in the engines (same as `Vector2::Scale`).
[[nodiscard]] constexpr Vector2 operator*(Vector2 a, Vector2 b) {
    return {a.x * b.x, a.y * b.y};
}
[[nodiscard]] constexpr Vector2 operator/(Vector2 a, float d) {
    return {a.x / d, a.y / d};
}
/// Component-wise quotient, as in the engines.
[[nodiscard]] constexpr Vector2 operator/(Vector2 a, Vector2 b) {
    return {a.x / b.x, a.y / b.y};
}

/// Approximate: true when the squared length of a - b is below 9.99999944e-11.
[[nodiscard]] constexpr bool operator==(Vector2 a, Vector2 b) {
    const float dx = a.x - b.x;
    const float dy = a.y - b.y;
    return dx * dx + dy * dy < Vector2::kEqualSqrDistance;
}
[[nodiscard]] constexpr bool operator!=(Vector2 a, Vector2 b) {
    return !(a == b);
}

}  // namespace Engine
