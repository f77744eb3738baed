#pragma once

#include "engine/core/Vector3.h"
#include "engine/physics/Bounds.h"
#include "engine/scene/Component.h"

namespace Engine {

class Rigidbody;

namespace PhysicsDetail {
struct ColliderRecord;
struct WorldState;
}  // namespace PhysicsDetail

/// The primitive a collider stands for, in the collider's local space (before the transform's
/// scale). Read by the physics world and the navigation baker.
struct ColliderShape {
    enum class Kind { Box, Sphere, Capsule };
    Kind kind = Kind::Box;
    Vector3 center;
    /// Box: full size along each local axis.
    Vector3 size = Vector3::One();
    /// Sphere and capsule radius.
    float radius = 0.5f;
    /// Capsule: total height, caps included.
    float height = 2.0f;
    /// Capsule: local axis of the height, 0 = x, 1 = y, 2 = z.
    int direction = 1;
};

/// Base of every 3D collider component. A collider takes part in the physics world while it is
/// active and enabled. Without a rigid body on its object or an ancestor it is static (it may
/// still be moved by code: the next step sees the move); with one it moves with that body.
///
/// A trigger collider reports contacts instead of colliding: after each physics step every
/// component of both objects gets `OnTriggerEnter` / `OnTriggerExit` once per begin and once per
/// end of a contact (also when one side is disabled or destroyed). A pair reports only when at
/// least one side moves by simulation or by a controller (a rigid body or a character controller).
class Collider : public Component {
    ENGINE_OBJECT(Collider, Component)

public:
    ~Collider() override;

    /// Reports contacts instead of colliding.
    bool isTrigger = false;
    /// Offset of the shape from the object's origin, in local space.
    Vector3 center;

    /// The primitive, in local space.
    [[nodiscard]] virtual ColliderShape GetShape() const = 0;
    /// World-space box around the collider (computed from the transform at the time of the call).
    [[nodiscard]] Bounds GetBounds() const;
    /// The enabled rigid body on this object or the nearest ancestor that has one, or null.
    [[nodiscard]] virtual Rigidbody* GetAttachedRigidbody() const;
    /// True while the collider is part of the physics world.
    [[nodiscard]] bool IsInWorld() const { return record != nullptr; }

    void VisitFields(FieldVisitor& visit) override;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    [[nodiscard]] PhysicsDetail::ColliderRecord* GetRecord() const { return record; }

private:
    friend class PhysicsWorld;
    friend struct PhysicsDetail::WorldState;
    PhysicsDetail::ColliderRecord* record = nullptr;  // owned by the physics world
};

/// A box collider: `size` along the local axes around `center`.
class BoxCollider final : public Collider {
    ENGINE_OBJECT(BoxCollider, Collider)

public:
    /// Full size in local units; (1, 1, 1) by default.
    Vector3 size = Vector3::One();

    [[nodiscard]] ColliderShape GetShape() const override;
    void VisitFields(FieldVisitor& visit) override;
};

/// A sphere collider of `radius` around `center`; the largest scale axis scales the radius.
class SphereCollider final : public Collider {
    ENGINE_OBJECT(SphereCollider, Collider)

public:
    float radius = 0.5f;

    [[nodiscard]] ColliderShape GetShape() const override;
    void VisitFields(FieldVisitor& visit) override;
};

/// A capsule collider: `height` (caps included) along the local axis `direction`.
class CapsuleCollider final : public Collider {
    ENGINE_OBJECT(CapsuleCollider, Collider)

public:
    float radius = 0.5f;
    /// Total height, caps included; a height below twice the radius makes a sphere.
    float height = 2.0f;
    /// 0 = x, 1 = y (default), 2 = z.
    int direction = 1;

    [[nodiscard]] ColliderShape GetShape() const override;
    void VisitFields(FieldVisitor& visit) override;
};

}  // namespace Engine
