#include "engine/core/Vector3.h"

namespace Engine {
namespace {

// Directions closer than this (in cosine) count as parallel or opposite: the plane of the turn
// is then undefined and we pick one.
constexpr float kParallelCosine = 1.0f - 1e-6f;

// A unit vector perpendicular to the unit vector `dir`: turns between (near) opposite vectors
// need some axis, and horizontal turns are what a y-up game expects.
Vector3 AnyPerpendicular(Vector3 dir) {
    Vector3 perp = Vector3::Cross(dir, Vector3::Up());
    if (perp.SqrMagnitude() < 1e-6f) perp = Vector3::Cross(dir, Vector3::Right());
    return perp.Normalized();
}

// The unit vector perpendicular to `dirA`, in the plane of dirA and dirB, on dirB's side.
Vector3 TurnPlane(Vector3 dirA, Vector3 dirB, float cosine) {
    if (cosine <= -kParallelCosine || cosine >= kParallelCosine) return AnyPerpendicular(dirA);
    return (dirB - dirA * cosine).Normalized();
}

}  // namespace

Vector3 Vector3::Slerp(Vector3 a, Vector3 b, float t) {
    return SlerpUnclamped(a, b, Mathf::Clamp01(t));
}

Vector3 Vector3::SlerpUnclamped(Vector3 a, Vector3 b, float t) {
    const float magA = a.Magnitude();
    const float magB = b.Magnitude();
    if (magA <= kNormalizeEpsilon || magB <= kNormalizeEpsilon) return LerpUnclamped(a, b, t);
    const Vector3 dirA = a / magA;
    const Vector3 dirB = b / magB;
    const float cosine = Mathf::Clamp(Dot(dirA, dirB), -1.0f, 1.0f);
    // Same direction: only the length changes, which is exactly what Lerp does.
    if (cosine >= kParallelCosine) return LerpUnclamped(a, b, t);
    const float angle = std::acos(cosine) * t;
    const Vector3 perp = TurnPlane(dirA, dirB, cosine);
    const Vector3 dir = dirA * std::cos(angle) + perp * std::sin(angle);
    return dir * (magA + (magB - magA) * t);
}

Vector3 Vector3::RotateTowards(Vector3 current, Vector3 target, float maxRadiansDelta,
                               float maxMagnitudeDelta) {
    const float magA = current.Magnitude();
    const float magB = target.Magnitude();
    if (magA <= kNormalizeEpsilon || magB <= kNormalizeEpsilon)
        return MoveTowards(current, target, maxMagnitudeDelta);
    const Vector3 dirA = current / magA;
    const Vector3 dirB = target / magB;
    const float cosine = Mathf::Clamp(Dot(dirA, dirB), -1.0f, 1.0f);
    const float angle = std::acos(cosine);
    const float newMag = Mathf::MoveTowards(magA, magB, maxMagnitudeDelta);
    if (maxRadiansDelta >= angle) return dirB * newMag;
    // A negative delta turns away, but no further than the opposite direction.
    float delta = maxRadiansDelta;
    if (angle - delta > Mathf::kPi) delta = angle - Mathf::kPi;
    const Vector3 perp = TurnPlane(dirA, dirB, cosine);
    const Vector3 dir = dirA * std::cos(delta) + perp * std::sin(delta);
    return dir * newMag;
}

}  // namespace Engine
