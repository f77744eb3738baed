#pragma once

#include <memory>

#include "blackboard/Key.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "nodes/physics/PhysicsCast2DTask.h"
#include "nodes/physics/PhysicsCastTask.h"

namespace Valmora::Ostrel::Nodes {

/// What a cast family template needs to know of the 3D physics world.
struct Cast3D {
    using Vector = Engine::Vector3;
    using Base = PhysicsCastTask;
    /// A transform's world position or a `Vector3Key`'s value (a `Vector2Key` is not a 3D point).
    static bool ReadPosition(const std::shared_ptr<Key>& key, Vector& position);
};

/// What a cast family template needs to know of the 2D physics world.
struct Cast2D {
    using Vector = Engine::Vector2;
    using Base = PhysicsCast2DTask;
    /// x and y of a transform's world position, or a `Vector2Key`'s value.
    static bool ReadPosition(const std::shared_ptr<Key>& key, Vector& position);
};

}  // namespace Valmora::Ostrel::Nodes
