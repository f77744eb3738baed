#pragma once

#include <cmath>
#include <stdexcept>

#include "engine/core/Mathf.h"
#include "engine/core/Vector2.h"

namespace Engine {

/// A 3D vector of 32-bit floats; a plain aggregate (`Vector3{1, 2, 3}`, `Vector3{1, 2}` has z 0),
/// zero by default. World space is left-handed and y-up: right +x, up +y, forward +z.
/// `==` is approximate (the engines' rule); use `ExactlyEquals` for bit-for-bit value tests.
/// Sums of products (dot, squared length) add x, then y, then z, in 32-bit floats.
struct Vector3 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    /// Squared length of the difference below which `==` calls two vectors equal: (1e-5)² as a
    /// float, 9.99999944e-11 (bit pattern 0x2EDBE6FE).
    static constexpr float kEqualSqrDistance = 9.99999944e-11f;
    /// Lengths at or below this normalise to the zero vector.
    static constexpr float kNormalizeEpsilon = 1e-5f;

    [[nodiscard]] static constexpr Vector3 Zero() { return {0.0f, 0.0f, 0.0f}; }
    [[nodiscard]] static constexpr Vector3 One() { return {1.0f, 1.0f, 1.0f}; }
    [[nodiscard]] static constexpr Vector3 Up() { return {0.0f, 1.0f, 0.0f}; }
    [[nodiscard]] static constexpr Vector3 Down() { return {0.0f, -1.0f, 0.0f}; }
    [[nodiscard]] static constexpr Vector3 Left() { return {-1.0f, 0.0f, 0.0f}; }
    [[nodiscard]] static constexpr Vector3 Right() { return {1.0f, 0.0f, 0.0f}; }
    [[nodiscard]] static constexpr Vector3 Forward() { return {0.0f, 0.0f, 1.0f}; }
    [[nodiscard]] static constexpr Vector3 Back() { return {0.0f, 0.0f, -1.0f}; }

    /// (v.x, v.y, 0).
    [[nodiscard]] static constexpr Vector3 FromVector2(Vector2 v) { return {v.x, v.y, 0.0f}; }

    /// Component by index: 0 = x, 1 = y, 2 = z; throws std::out_of_range otherwise.
    [[nodiscard]] constexpr float& operator[](int index) {
        switch (index) {
            case 0:
                return x;
            case 1:
                return y;
            case 2:
                return z;
            default:
                throw std::out_of_range("Invalid Vector3 index!");
        }
    }
    [[nodiscard]] constexpr const float& operator[](int index) const {
        switch (index) {
            case 0:
                return x;
            case 1:
                return y;
            case 2:
                return z;
            default:
                throw std::out_of_range("Invalid Vector3 index!");
        }
    }

    /// Length, sqrt(x² + y² + z²).
    [[nodiscard]] float Magnitude() const { return std::sqrt(x * x + y * y + z * z); }
    /// Squared length, x² + y² + z² (summed in that order).
    [[nodiscard]] constexpr float SqrMagnitude() const { return x * x + y * y + z * z; }
    /// This vector divided by its length; the zero vector when the length is <= 1e-5.
    [[nodiscard]] Vector3 Normalized() const { return Normalize(*this); }
    /// Makes this vector unit length in place (zero when its length is <= 1e-5).
    void Normalize() { *this = Normalize(*this); }
    /// `v` divided by its length; the zero vector when the length is <= 1e-5.
    [[nodiscard]] static Vector3 Normalize(Vector3 v) {
        const float mag = v.Magnitude();
        if (mag > kNormalizeEpsilon) return {v.x / mag, v.y / mag, v.z / mag};
        return Zero();
    }

    [[nodiscard]] static constexpr float Dot(Vector3 a, Vector3 b) {
        return a.x * b.x + a.y * b.y + a.z * b.z;
    }
    /// The ordinary cross product. In the left-handed world, Cross(Right, Up) == Forward.
    [[nodiscard]] static constexpr Vector3 Cross(Vector3 a, Vector3 b) {
        return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    }
    /// Euclidean distance |a - b|.
    [[nodiscard]] static float Distance(Vector3 a, Vector3 b) {
        const float dx = a.x - b.x;
        const float dy = a.y - b.y;
        const float dz = a.z - b.z;
        return std::sqrt(dx * dx + dy * dy + dz * dz);
    }
    /// a + (b - a) * t with t clamped to [0, 1].
    [[nodiscard]] static constexpr Vector3 Lerp(Vector3 a, Vector3 b, float t) {
        return LerpUnclamped(a, b, Mathf::Clamp01(t));
    }
    /// a + (b - a) * t for any t.
    [[nodiscard]] static constexpr Vector3 LerpUnclamped(Vector3 a, Vector3 b, float t) {
        return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t};
    }
    /// Moves `current` in a straight line towards `target` by at most `maxDistanceDelta`, never
    /// overshooting (lands exactly on `target`). A negative delta moves away.
    [[nodiscard]] static Vector3 MoveTowards(Vector3 current, Vector3 target, float maxDistanceDelta) {
        const float toX = target.x - current.x;
        const float toY = target.y - current.y;
        const float toZ = target.z - current.z;
        const float sqDist = toX * toX + toY * toY + toZ * toZ;
        if (sqDist == 0.0f || (maxDistanceDelta >= 0.0f && sqDist <= maxDistanceDelta * maxDistanceDelta))
            return target;
        const float dist = std::sqrt(sqDist);
        return {current.x + toX / dist * maxDistanceDelta, current.y + toY / dist * maxDistanceDelta,
                current.z + toZ / dist * maxDistanceDelta};
    }
    /// Unsigned angle between the two vectors in degrees, [0, 180]: with m = sqrt(|from|²·|to|²),
    /// 0 when m < 1e-15, else acos(clamp(dot / m, -1, 1)) * 57.29578.
    [[nodiscard]] static float Angle(Vector3 from, Vector3 to) {
        const float denominator = std::sqrt(from.SqrMagnitude() * to.SqrMagnitude());
        if (denominator < 1e-15f) return 0.0f;
        const float cosine = Mathf::Clamp(Dot(from, to) / denominator, -1.0f, 1.0f);
        return static_cast<float>(std::acos(static_cast<double>(cosine))) * Mathf::kRad2Deg;
    }
    /// `Angle(from, to)`, negative when the turn from `from` to `to` is anticlockwise seen
    /// looking along `axis` (i.e. when Dot(axis, Cross(from, to)) < 0). Degrees, [-180, 180].
    [[nodiscard]] static float SignedAngle(Vector3 from, Vector3 to, Vector3 axis) {
        return Angle(from, to) * Mathf::Sign(Dot(axis, Cross(from, to)));
    }
    /// The part of `v` along `onNormal` (any length); zero when `onNormal` is zero.
    [[nodiscard]] static constexpr Vector3 Project(Vector3 v, Vector3 onNormal) {
        const float sqrMag = Dot(onNormal, onNormal);
        if (sqrMag < Mathf::kEpsilon) return Zero();
        const float dot = Dot(v, onNormal);
        return {onNormal.x * dot / sqrMag, onNormal.y * dot / sqrMag, onNormal.z * dot / sqrMag};
    }
    /// `v` minus its part along `planeNormal`; `v` itself when the normal is zero.
    [[nodiscard]] static constexpr Vector3 ProjectOnPlane(Vector3 v, Vector3 planeNormal) {
        const float sqrMag = Dot(planeNormal, planeNormal);
        if (sqrMag < Mathf::kEpsilon) return v;
        const float dot = Dot(v, planeNormal);
        return {v.x - planeNormal.x * dot / sqrMag, v.y - planeNormal.y * dot / sqrMag,
                v.z - planeNormal.z * dot / sqrMag};
    }
    /// Reflects `direction` off the plane with normal `normal` (expected unit length).
    [[nodiscard]] static constexpr Vector3 Reflect(Vector3 direction, Vector3 normal) {
        const float factor = -2.0f * Dot(normal, direction);
        return {factor * normal.x + direction.x, factor * normal.y + direction.y,
                factor * normal.z + direction.z};
    }
    /// Component-wise product.
    [[nodiscard]] static constexpr Vector3 Scale(Vector3 a, Vector3 b) {
        return {a.x * b.x, a.y * b.y, a.z * b.z};
    }
    /// Component-wise minimum.
    [[nodiscard]] static constexpr Vector3 Min(Vector3 a, Vector3 b) {
        return {Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y), Mathf::Min(a.z, b.z)};
    }
    /// Component-wise maximum.
    [[nodiscard]] static constexpr Vector3 Max(Vector3 a, Vector3 b) {
        return {Mathf::Max(a.x, b.x), Mathf::Max(a.y, b.y), Mathf::Max(a.z, b.z)};
    }
    /// `v` shortened to `maxLength` when its squared length exceeds maxLength²
    /// (v / |v| * maxLength); otherwise `v` unchanged.
    [[nodiscard]] static Vector3 ClampMagnitude(Vector3 v, float maxLength) {
        const float sqrMag = v.SqrMagnitude();
        if (sqrMag > maxLength * maxLength) {
            const float mag = std::sqrt(sqrMag);
            return {v.x / mag * maxLength, v.y / mag * maxLength, v.z / mag * maxLength};
        }
        return v;
    }

    /// Spherical interpolation with t clamped to [0, 1]: the direction turns at a constant rate
    /// from a's to b's, the length goes linearly from |a| to |b|. Opposite directions turn about
    /// an axis perpendicular to a (Cross(a, Up), or Cross(a, Right) when a is vertical); when
    /// either vector is (near) zero this is a plain Lerp.
    [[nodiscard]] static Vector3 Slerp(Vector3 a, Vector3 b, float t);
    /// `Slerp` for any t (extrapolates the turn and the length).
    [[nodiscard]] static Vector3 SlerpUnclamped(Vector3 a, Vector3 b, float t);
    /// Turns `current` towards `target` by at most `maxRadiansDelta` (radians, like the engines)
    /// and moves its length towards |target| by at most `maxMagnitudeDelta`. Never overshoots; a
    /// negative angle delta turns away until the vectors are opposite. When either vector is
    /// (near) zero it moves in a straight line (`MoveTowards` by `maxMagnitudeDelta`).
    [[nodiscard]] static Vector3 RotateTowards(Vector3 current, Vector3 target, float maxRadiansDelta,
                                               float maxMagnitudeDelta);

    /// Bit-for-bit component equality (so 0 == -0 and NaN != NaN, as for floats).
    [[nodiscard]] constexpr bool ExactlyEquals(Vector3 other) const {
        return x == other.x && y == other.y && z == other.z;
    }

    constexpr Vector3& operator+=(Vector3 v) {
        x += v.x;
        y += v.y;
        z += v.z;
        return *this;
    }
    constexpr Vector3& operator-=(Vector3 v) {
        x -= v.x;
        y -= v.y;
        z -= v.z;
        return *this;
    }
    constexpr Vector3& operator*=(float d) {
        x *= d;
        y *= d;
        z *= d;
        return *this;
    }
    constexpr Vector3& operator/=(float d) {
        x /= d;
        y /= d;
        z /= d;
        return *this;
    }
};

[[nodiscard]] constexpr Vector3 operator+(Vector3 a, Vector3 b) {
    return {a.x + b.x, a.y + b.y, a.z + b.z};
}
[[nodiscard]] constexpr Vector3 operator-(Vector3 a, Vector3 b) {
    return {a.x - b.x, a.y - b.y, a.z - b.z};
}
[[nodiscard]] constexpr Vector3 operator-(Vector3 a) {
    return {-a.x, -a.y, -a.z};
}
[[nodiscard]] constexpr Vector3 operator*(Vector3 a, float d) {
    return {a.x * d, a.y * d, a.z * d};
}
[[nodiscard]] constexpr Vector3 operator*(float d, Vector3 a) {
    return {a.x * d, a.y * d, a.z * d};
}
[[nodiscard]] constexpr Vector3 operator/(Vector3 a, float d) {
    return {a.x / d, a.y / d, a.z / d};
}

/// Approximate: true when the squared length of a - b is below 9.99999944e-11.
[[nodiscard]] constexpr bool operator==(Vector3 a, Vector3 b) {
    const float dx = a.x - b.x;
    const float dy = a.y - b.y;
    const float dz = a.z - b.z;
    return dx * dx + dy * dy + dz * dz < Vector3::kEqualSqrDistance;
}
[[nodiscard]] constexpr bool operator!=(Vector3 a, Vector3 b) {
    return !(a == b);
}

constexpr Vector2 Vector2::FromVector3(const Vector3& v) {
    return {v.x, v.y};
}

}  // namespace Engine
