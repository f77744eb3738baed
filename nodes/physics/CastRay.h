#pragma once

#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"

namespace Valmora::Ostrel::Nodes {

/// Where a cast starts and the unit direction it goes in (zero when it has none).
template <class Vector>
struct CastRay {
    Vector origin;
    Vector direction;

    /// The ray from `origin` towards `aim`: no direction when the two are within 1e-5.
    [[nodiscard]] static CastRay Towards(const Vector& from, const Vector& aim) {
        return {from, Vector::Normalize(aim - from)};
    }
    [[nodiscard]] bool HasDirection() const { return direction.SqrMagnitude() > 0.0f; }
};

using CastRay3D = CastRay<Engine::Vector3>;
using CastRay2D = CastRay<Engine::Vector2>;

}  // namespace Valmora::Ostrel::Nodes
