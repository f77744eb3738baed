#pragma once

#include "engine/core/Vector3.h"

namespace Engine {

/// An axis-aligned box in world space, held as a centre and half sizes (extents).
struct Bounds {
    Vector3 center;
    Vector3 extents;

    [[nodiscard]] static Bounds FromMinMax(const Vector3& min, const Vector3& max) {
        return {(min + max) * 0.5f, (max - min) * 0.5f};
    }

    [[nodiscard]] Vector3 GetMin() const { return center - extents; }
    [[nodiscard]] Vector3 GetMax() const { return center + extents; }
    /// Full sizes (twice the extents).
    [[nodiscard]] Vector3 GetSize() const { return extents * 2.0f; }

    /// Inside or on the surface.
    [[nodiscard]] bool Contains(const Vector3& point) const {
        const Vector3 d = point - center;
        return Mathf::Abs(d.x) <= extents.x && Mathf::Abs(d.y) <= extents.y && Mathf::Abs(d.z) <= extents.z;
    }
    /// True when the boxes overlap or touch.
    [[nodiscard]] bool Intersects(const Bounds& other) const {
        const Vector3 d = other.center - center;
        return Mathf::Abs(d.x) <= extents.x + other.extents.x &&
               Mathf::Abs(d.y) <= extents.y + other.extents.y &&
               Mathf::Abs(d.z) <= extents.z + other.extents.z;
    }
    /// The point of the box nearest to `point` (`point` itself when inside).
    [[nodiscard]] Vector3 ClosestPoint(const Vector3& point) const {
        const Vector3 lo = GetMin();
        const Vector3 hi = GetMax();
        return {Mathf::Clamp(point.x, lo.x, hi.x), Mathf::Clamp(point.y, lo.y, hi.y),
                Mathf::Clamp(point.z, lo.z, hi.z)};
    }
    /// Grows the box to include `point`.
    void Encapsulate(const Vector3& point) {
        const Vector3 lo = Vector3::Min(GetMin(), point);
        const Vector3 hi = Vector3::Max(GetMax(), point);
        *this = FromMinMax(lo, hi);
    }
    void Encapsulate(const Bounds& other) {
        const Vector3 lo = Vector3::Min(GetMin(), other.GetMin());
        const Vector3 hi = Vector3::Max(GetMax(), other.GetMax());
        *this = FromMinMax(lo, hi);
    }
};

}  // namespace Engine
