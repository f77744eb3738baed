#pragma once

#include <stdexcept>

#include "engine/core/Vector3.h"

namespace Engine {

/// A rotation as a unit quaternion (x, y, z, w) of 32-bit floats; a plain aggregate.
///
/// Conventions are those of the component game engines, in their left-handed y-up world:
/// - `Quaternion{}` is all zeros, like the engines' default value: it is NOT a rotation. Use
///   `Quaternion::Identity()` for "no rotation". (Rotating a vector by the zero quaternion
///   happens to leave it unchanged, as in the engines, but composing with it gives zero.)
/// - `a * b` is the rotation that applies b first, then a: (a * b) * v == a * (b * v).
/// - Positive angles turn clockwise when seen looking along the axis (from its tail), so
///   `AngleAxis(90, Up) * Forward == Right`, `Euler(90, 0, 0) * Forward == Down` and
///   `Euler(0, 0, 90) * Right == Up`.
/// - Euler angles (degrees) are x = pitch, y = yaw, z = roll, applied z first, then x, then y:
///   Euler(x, y, z) == AngleAxis(y, Up) * AngleAxis(x, Right) * AngleAxis(z, Forward).
/// - `==` is approximate: Dot(a, b) > 0.999999 (summed x, y, z, w); q and -q are NOT equal
///   under it, although they are the same rotation (`Angle` between them is 0).
struct Quaternion {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 0.0f;

    /// Dot products above this count as the same rotation in `==` and `Angle` (0.999999 as a
    /// float, bit pattern 0x3F7FFFEF).
    static constexpr float kEqualDot = 1.0f - 1e-6f;
    /// Quaternions shorter than this normalise to the identity.
    static constexpr float kNormalizeEpsilon = 1e-5f;

    /// The rotation that does nothing, (0, 0, 0, 1).
    [[nodiscard]] static constexpr Quaternion Identity() { return {0.0f, 0.0f, 0.0f, 1.0f}; }

    /// Rotation by Euler angles in degrees: z about forward first, then x about right, then y
    /// about up (all world axes). Any angle is accepted (400 is the same as 40).
    [[nodiscard]] static Quaternion Euler(float xDeg, float yDeg, float zDeg);
    [[nodiscard]] static Quaternion Euler(Vector3 eulerDeg) {
        return Euler(eulerDeg.x, eulerDeg.y, eulerDeg.z);
    }
    /// The Euler angles (degrees) of this rotation, each in [0, 360), such that
    /// Euler(EulerAngles()) is this rotation. The pitch x lies in [0, 90] or [270, 360). At
    /// gimbal lock (pitch ±90°) the roll z is 0 and the whole turn about the vertical goes into
    /// the yaw y. Works on non-unit quaternions (normalises first); zero gives (0, 0, 0).
    [[nodiscard]] Vector3 EulerAngles() const;

    /// Rotation by `angleDeg` degrees about `axis` (normalised here; any length > 1e-5).
    /// A (near) zero axis gives the identity.
    [[nodiscard]] static Quaternion AngleAxis(float angleDeg, Vector3 axis);
    /// Angle (degrees, [0, 360]) and unit axis of this rotation; at (near) zero angle the axis
    /// is Right (1, 0, 0). Normalises first. The rotation is AngleAxis(angleDeg, axis).
    void ToAngleAxis(float& angleDeg, Vector3& axis) const;

    /// The rotation whose forward (+z) points along `forward` and whose up lies in the plane of
    /// `forward` and `up`, as close to `up` as possible. Zero `forward` gives the identity. When
    /// `forward` is parallel to `up` (or `up` is zero) the result is the shortest turn from
    /// world forward onto `forward` (FromToRotation(Forward, forward)), never NaN.
    [[nodiscard]] static Quaternion LookRotation(Vector3 forward, Vector3 up = Vector3::Up());
    /// The shortest rotation that turns direction `from` onto direction `to` (lengths ignored).
    /// Either (near) zero gives the identity; opposite directions turn 180° about an axis
    /// perpendicular to `from` (the vertical when possible).
    [[nodiscard]] static Quaternion FromToRotation(Vector3 from, Vector3 to);
    /// The rotation whose local axes are the given orthonormal world directions (a rotation
    /// matrix by columns). Used by `LookRotation` and to read a rotation out of a matrix.
    [[nodiscard]] static Quaternion FromBasis(Vector3 right, Vector3 up, Vector3 forward);

    /// The opposite rotation: the conjugate divided by the squared length (so it also inverts
    /// non-unit quaternions). The zero quaternion stays zero.
    [[nodiscard]] static Quaternion Inverse(Quaternion q);
    /// x·x′ + y·y′ + z·z′ + w·w′, summed in that order.
    [[nodiscard]] static constexpr float Dot(Quaternion a, Quaternion b) {
        return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    }
    /// The angle in degrees [0, 180] of the turn from a to b: 0 when min(|Dot|, 1) > 0.999999,
    /// else acos(min(|Dot|, 1)) * 2 * 57.29578. Expects unit quaternions.
    [[nodiscard]] static float Angle(Quaternion a, Quaternion b);

    /// Spherical interpolation along the shorter arc, t clamped to [0, 1]; unit result.
    [[nodiscard]] static Quaternion Slerp(Quaternion a, Quaternion b, float t);
    /// Spherical interpolation along the shorter arc for any t (extrapolates the turn beyond b
    /// for t > 1, back past a for t < 0); unit result.
    [[nodiscard]] static Quaternion SlerpUnclamped(Quaternion a, Quaternion b, float t);
    /// Component-wise interpolation along the shorter arc, normalised; t clamped to [0, 1].
    /// Cheaper than `Slerp`, not constant speed.
    [[nodiscard]] static Quaternion Lerp(Quaternion a, Quaternion b, float t);
    /// `Lerp` for any t.
    [[nodiscard]] static Quaternion LerpUnclamped(Quaternion a, Quaternion b, float t);
    /// Turns `from` towards `to` by at most `maxDegreesDelta` degrees and never past it; returns
    /// `to` when already there. A negative delta turns away (up to the opposite rotation).
    [[nodiscard]] static Quaternion RotateTowards(Quaternion from, Quaternion to, float maxDegreesDelta);

    /// `q` scaled to unit length; the identity when its length is below 1e-5.
    [[nodiscard]] static Quaternion Normalize(Quaternion q);
    /// This quaternion scaled to unit length; the identity when its length is below 1e-5.
    [[nodiscard]] Quaternion Normalized() const { return Normalize(*this); }
    /// Normalises in place (see `Normalize(q)`).
    void Normalize() { *this = Normalize(*this); }

    /// World direction of this rotation's forward axis: *this * Vector3::Forward().
    [[nodiscard]] Vector3 Forward() const;

    /// Component by index: 0 = x, 1 = y, 2 = z, 3 = w; throws std::out_of_range otherwise.
    [[nodiscard]] constexpr float& operator[](int index) {
        switch (index) {
            case 0:
                return x;
            case 1:
                return y;
            case 2:
                return z;
            case 3:
                return w;
            default:
                throw std::out_of_range("Invalid Quaternion index!");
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
            case 3:
                return w;
            default:
                throw std::out_of_range("Invalid Quaternion index!");
        }
    }

    /// Bit-for-bit component equality (q and -q differ; 0 == -0).
    [[nodiscard]] constexpr bool ExactlyEquals(Quaternion other) const {
        return x == other.x && y == other.y && z == other.z && w == other.w;
    }
};

/// Composition: the rotation that applies b first, then a. Exactly the formula
/// x = a.w·b.x + a.x·b.w + a.y·b.z − a.z·b.y; y = a.w·b.y + a.y·b.w + a.z·b.x − a.x·b.z;
/// z = a.w·b.z + a.z·b.w + a.x·b.y − a.y·b.x; w = a.w·b.w − a.x·b.x − a.y·b.y − a.z·b.z.
[[nodiscard]] constexpr Quaternion operator*(Quaternion a, Quaternion b) {
    return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y, a.w * b.y + a.y * b.w + a.z * b.x - a.x * b.z,
            a.w * b.z + a.z * b.w + a.x * b.y - a.y * b.x, a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
}
constexpr Quaternion& operator*=(Quaternion& a, Quaternion b) {
    return a = a * b;
}

/// `v` rotated by `q` (expects a unit quaternion; applies the rotation matrix of q).
[[nodiscard]] constexpr Vector3 operator*(Quaternion q, Vector3 v) {
    const float x2 = q.x * 2.0f;
    const float y2 = q.y * 2.0f;
    const float z2 = q.z * 2.0f;
    const float xx = q.x * x2;
    const float yy = q.y * y2;
    const float zz = q.z * z2;
    const float xy = q.x * y2;
    const float xz = q.x * z2;
    const float yz = q.y * z2;
    const float wx = q.w * x2;
    const float wy = q.w * y2;
    const float wz = q.w * z2;
    return {(1.0f - (yy + zz)) * v.x + (xy - wz) * v.y + (xz + wy) * v.z,
            (xy + wz) * v.x + (1.0f - (xx + zz)) * v.y + (yz - wx) * v.z,
            (xz - wy) * v.x + (yz + wx) * v.y + (1.0f - (xx + yy)) * v.z};
}

/// Approximate: Dot(a, b) > 0.999999. Note q != -q.
[[nodiscard]] constexpr bool operator==(Quaternion a, Quaternion b) {
    return Quaternion::Dot(a, b) > Quaternion::kEqualDot;
}
[[nodiscard]] constexpr bool operator!=(Quaternion a, Quaternion b) {
    return !(a == b);
}

inline Vector3 Quaternion::Forward() const {
    return *this * Vector3::Forward();
}

}  // namespace Engine
