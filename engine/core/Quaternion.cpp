#include "engine/core/Quaternion.h"

#include <cmath>

namespace Engine {
namespace {

// The trigonometry runs in double and rounds once at the end, so exact angles give the float
// nearest the true value (Euler(0, 90, 0) and AngleAxis(90, Up) are the same bits).
constexpr double kPiD = 3.14159265358979323846;
constexpr double kDeg2RadD = kPiD / 180.0;
constexpr double kRad2DegD = 180.0 / kPiD;

struct QuatD {
    double x, y, z, w;
};

Quaternion ToFloat(const QuatD& q) {
    return {static_cast<float>(q.x), static_cast<float>(q.y), static_cast<float>(q.z),
            static_cast<float>(q.w)};
}

// Unit length in double; the zero quaternion stays zero.
QuatD NormalizedD(Quaternion q) {
    QuatD d{q.x, q.y, q.z, q.w};
    const double n = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z + d.w * d.w);
    if (n == 0.0) return {0.0, 0.0, 0.0, 0.0};
    return {d.x / n, d.y / n, d.z / n, d.w / n};
}

Quaternion NormalizeToFloat(QuatD q) {
    const double n = std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w);
    if (n < Quaternion::kNormalizeEpsilon) return Quaternion::Identity();
    return ToFloat({q.x / n, q.y / n, q.z / n, q.w / n});
}

// An angle in degrees wrapped into [0, 360) as a float (also turning -0 into 0).
float WrapDegrees(double radians) {
    double deg = std::fmod(radians * kRad2DegD, 360.0);
    if (deg < 0.0) deg += 360.0;
    float result = static_cast<float>(deg) + 0.0f;
    // A tiny negative angle wraps to just below 360, which may round to 360 itself.
    if (result >= 360.0f) result = 0.0f;
    return result;
}

struct Vec3D {
    double x, y, z;
};

double DotD(const Vec3D& a, const Vec3D& b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}

Vec3D CrossD(const Vec3D& a, const Vec3D& b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

Vec3D NormalizedD(const Vec3D& v) {
    const double n = std::sqrt(DotD(v, v));
    if (n == 0.0) return {0.0, 0.0, 0.0};
    return {v.x / n, v.y / n, v.z / n};
}

// Shepperd's method: the branch on the largest diagonal term keeps the division well away from
// zero. Rows/columns: mRC is row R, column C of the rotation matrix.
QuatD FromMatrixD(double m00, double m01, double m02, double m10, double m11, double m12, double m20,
                  double m21, double m22) {
    const double trace = m00 + m11 + m22;
    QuatD q{};
    if (trace > 0.0) {
        const double s = std::sqrt(trace + 1.0) * 2.0;  // 4w
        q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25 * s};
    } else if (m00 > m11 && m00 > m22) {
        const double s = std::sqrt(1.0 + m00 - m11 - m22) * 2.0;  // 4x
        q = {0.25 * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
    } else if (m11 > m22) {
        const double s = std::sqrt(1.0 + m11 - m00 - m22) * 2.0;  // 4y
        q = {(m01 + m10) / s, 0.25 * s, (m12 + m21) / s, (m02 - m20) / s};
    } else {
        const double s = std::sqrt(1.0 + m22 - m00 - m11) * 2.0;  // 4z
        q = {(m02 + m20) / s, (m12 + m21) / s, 0.25 * s, (m10 - m01) / s};
    }
    return q;
}

}  // namespace

Quaternion Quaternion::Euler(float xDeg, float yDeg, float zDeg) {
    const double hx = xDeg * kDeg2RadD * 0.5;
    const double hy = yDeg * kDeg2RadD * 0.5;
    const double hz = zDeg * kDeg2RadD * 0.5;
    const double sx = std::sin(hx), cx = std::cos(hx);
    const double sy = std::sin(hy), cy = std::cos(hy);
    const double sz = std::sin(hz), cz = std::cos(hz);
    // qY * qX * qZ written out.
    return ToFloat({cy * sx * cz + sy * cx * sz, sy * cx * cz - cy * sx * sz, cy * cx * sz - sy * sx * cz,
                    cy * cx * cz + sy * sx * sz});
}

Vector3 Quaternion::EulerAngles() const {
    const QuatD q = NormalizedD(*this);
    if (q.x == 0.0 && q.y == 0.0 && q.z == 0.0 && q.w == 0.0) return Vector3::Zero();
    const double xx = q.x * q.x, yy = q.y * q.y, zz = q.z * q.z;
    const double xy = q.x * q.y, xz = q.x * q.z, yz = q.y * q.z;
    const double wx = q.w * q.x, wy = q.w * q.y, wz = q.w * q.z;
    const double m00 = 1.0 - 2.0 * (yy + zz), m01 = 2.0 * (xy - wz), m02 = 2.0 * (xz + wy);
    const double m12 = 2.0 * (yz - wx);
    const double m20 = 2.0 * (xz - wy), m21 = 2.0 * (yz + wx), m22 = 1.0 - 2.0 * (xx + yy);

    // R = Ry·Rx·Rz gives m12 = -sin x, (m02, m22) = cos x·(sin y, cos y), (m10, m11) = cos x·(sin z, cos z).
    const double cosX = std::hypot(m02, m22);
    const double ex = std::atan2(-m12, cosX);
    double ey = 0.0;
    double ez = 0.0;
    if (cosX < 1e-6) {
        // Gimbal lock: only y - z (pitch +90) or y + z (pitch -90) is defined; put it all in y.
        ey = std::atan2(-m20, m00);
    } else {
        ey = std::atan2(m02, m22);
        // z from the first row of Ry⁻¹·R = Rx·Rz = [cos z, -sin z, 0]: stays consistent with
        // the y just found even near gimbal lock, where y and z alone are ill-conditioned.
        const double sy = std::sin(ey), cy = std::cos(ey);
        ez = std::atan2(sy * m21 - cy * m01, cy * m00 - sy * m20);
    }
    return {WrapDegrees(ex), WrapDegrees(ey), WrapDegrees(ez)};
}

Quaternion Quaternion::AngleAxis(float angleDeg, Vector3 axis) {
    if (axis.Magnitude() <= Vector3::kNormalizeEpsilon) return Identity();
    const Vec3D a = NormalizedD(Vec3D{axis.x, axis.y, axis.z});
    const double half = angleDeg * kDeg2RadD * 0.5;
    const double s = std::sin(half);
    return ToFloat({a.x * s, a.y * s, a.z * s, std::cos(half)});
}

void Quaternion::ToAngleAxis(float& angleDeg, Vector3& axis) const {
    const QuatD q = NormalizedD(*this);
    const double w = q.w > 1.0 ? 1.0 : (q.w < -1.0 ? -1.0 : q.w);
    angleDeg = static_cast<float>(2.0 * std::acos(w) * kRad2DegD);
    const double s = std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z);
    if (s < 1e-9) {
        angleDeg = 0.0f;
        axis = Vector3::Right();
        return;
    }
    axis = {static_cast<float>(q.x / s), static_cast<float>(q.y / s), static_cast<float>(q.z / s)};
}

Quaternion Quaternion::FromBasis(Vector3 right, Vector3 up, Vector3 forward) {
    return NormalizeToFloat(
        FromMatrixD(right.x, up.x, forward.x, right.y, up.y, forward.y, right.z, up.z, forward.z));
}

Quaternion Quaternion::LookRotation(Vector3 forward, Vector3 up) {
    if (forward.Magnitude() <= Vector3::kNormalizeEpsilon) return Identity();
    const Vec3D f = NormalizedD(Vec3D{forward.x, forward.y, forward.z});
    const Vec3D u = NormalizedD(Vec3D{up.x, up.y, up.z});
    const Vec3D r = CrossD(u, f);
    const double rLength = std::sqrt(DotD(r, r));
    // Parallel (or zero) up leaves the roll undefined: take the shortest turn instead.
    if (rLength < 1e-6) return FromToRotation(Vector3::Forward(), forward);
    const Vec3D right{r.x / rLength, r.y / rLength, r.z / rLength};
    const Vec3D realUp = CrossD(f, right);
    return NormalizeToFloat(
        FromMatrixD(right.x, realUp.x, f.x, right.y, realUp.y, f.y, right.z, realUp.z, f.z));
}

Quaternion Quaternion::FromToRotation(Vector3 from, Vector3 to) {
    if (from.Magnitude() <= Vector3::kNormalizeEpsilon || to.Magnitude() <= Vector3::kNormalizeEpsilon)
        return Identity();
    const Vec3D a = NormalizedD(Vec3D{from.x, from.y, from.z});
    const Vec3D b = NormalizedD(Vec3D{to.x, to.y, to.z});
    const double d = DotD(a, b);
    if (1.0 + d < 1e-12) {
        // Opposite: turn half way round an axis perpendicular to `from`, the vertical's part
        // perpendicular to it when there is one (a game turns about up), else the x axis's.
        Vec3D axis{-a.x * a.y, 1.0 - a.y * a.y, -a.z * a.y};
        if (DotD(axis, axis) < 1e-12) axis = {1.0 - a.x * a.x, -a.y * a.x, -a.z * a.x};
        axis = NormalizedD(axis);
        return ToFloat({axis.x, axis.y, axis.z, 0.0});
    }
    const Vec3D c = CrossD(a, b);
    return NormalizeToFloat({c.x, c.y, c.z, 1.0 + d});
}

Quaternion Quaternion::Inverse(Quaternion q) {
    // The conjugate, like the engines: exact for the unit quaternions rotations are.
    return {-q.x, -q.y, -q.z, q.w};
}

float Quaternion::Angle(Quaternion a, Quaternion b) {
    const float dot = Mathf::Min(Mathf::Abs(Dot(a, b)), 1.0f);
    if (dot > kEqualDot) return 0.0f;
    return static_cast<float>(std::acos(static_cast<double>(dot))) * 2.0f * Mathf::kRad2Deg;
}

Quaternion Quaternion::Slerp(Quaternion a, Quaternion b, float t) {
    return SlerpUnclamped(a, b, Mathf::Clamp01(t));
}

Quaternion Quaternion::SlerpUnclamped(Quaternion a, Quaternion b, float t) {
    QuatD qa{a.x, a.y, a.z, a.w};
    QuatD qb{b.x, b.y, b.z, b.w};
    double d = qa.x * qb.x + qa.y * qb.y + qa.z * qb.z + qa.w * qb.w;
    if (d < 0.0) {  // the shorter arc
        qb = {-qb.x, -qb.y, -qb.z, -qb.w};
        d = -d;
    }
    double wa = 1.0 - t;
    double wb = t;
    if (d < 1.0 - 1e-10) {  // else sin(theta) ~ 0: the straight line is exact enough
        const double theta = std::acos(d > 1.0 ? 1.0 : d);
        const double sinTheta = std::sin(theta);
        wa = std::sin((1.0 - t) * theta) / sinTheta;
        wb = std::sin(t * theta) / sinTheta;
    }
    return NormalizeToFloat(
        {wa * qa.x + wb * qb.x, wa * qa.y + wb * qb.y, wa * qa.z + wb * qb.z, wa * qa.w + wb * qb.w});
}

Quaternion Quaternion::Lerp(Quaternion a, Quaternion b, float t) {
    return LerpUnclamped(a, b, Mathf::Clamp01(t));
}

Quaternion Quaternion::LerpUnclamped(Quaternion a, Quaternion b, float t) {
    const double sign = Dot(a, b) < 0.0f ? -1.0 : 1.0;  // the shorter arc
    const double wa = 1.0 - t;
    const double wb = t * sign;
    return NormalizeToFloat(
        {wa * a.x + wb * b.x, wa * a.y + wb * b.y, wa * a.z + wb * b.z, wa * a.w + wb * b.w});
}

Quaternion Quaternion::RotateTowards(Quaternion from, Quaternion to, float maxDegreesDelta) {
    const float angle = Angle(from, to);
    if (angle == 0.0f || maxDegreesDelta >= angle) return to;
    float t = Mathf::Min(1.0f, maxDegreesDelta / angle);
    // Turning away stops at the opposite rotation, 180° from `to`.
    t = Mathf::Max(t, 1.0f - 180.0f / angle);
    return SlerpUnclamped(from, to, t);
}

Quaternion Quaternion::Normalize(Quaternion q) {
    const float mag = std::sqrt(Dot(q, q));
    if (mag < kNormalizeEpsilon) return Identity();
    return {q.x / mag, q.y / mag, q.z / mag, q.w / mag};
}

}  // namespace Engine
