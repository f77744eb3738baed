#pragma once

#include "engine/core/Vector2.h"
#include "engine/physics2d/Physics2D.h"
#include "engine/scene/Component.h"

namespace Engine {

namespace Physics2DDetail {
struct ColliderRecord;
struct WorldState;
}  // namespace Physics2DDetail

/// The primitive a 2D collider stands for, in local space before scaling.
struct Collider2DShape {
    enum class Kind { Box, Circle, Capsule };
    Kind kind = Kind::Box;
    Vector2 offset;
    Vector2 size = Vector2::One();
    float radius = 0.5f;
    CapsuleDirection2D direction = CapsuleDirection2D::Vertical;
};

/// Base of the 2D colliders. Part of the 2D world while active and enabled; it moves with the
/// `Rigidbody2D` on its object or the nearest ancestor, or is static (movable by code) without one.
/// A trigger collider lets bodies pass (casts see it as the world's trigger setting says).
class Collider2D : public Component {
    ENGINE_OBJECT(Collider2D, Component)

public:
    ~Collider2D() override;

    bool isTrigger = false;
    /// Offset from the object's origin, in local units.
    Vector2 offset;

    [[nodiscard]] virtual Collider2DShape GetShape() const = 0;
    /// The enabled 2D body on this object or the nearest ancestor, or null.
    [[nodiscard]] Rigidbody2D* GetAttachedRigidbody() const;
    [[nodiscard]] bool IsInWorld() const { return record != nullptr; }

    void VisitFields(FieldVisitor& visit) override;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend struct Physics2DDetail::WorldState;
    Physics2DDetail::ColliderRecord* record = nullptr;
};

/// A rectangle of `size` around `offset`.
class BoxCollider2D final : public Collider2D {
    ENGINE_OBJECT(BoxCollider2D, Collider2D)

public:
    Vector2 size = Vector2::One();

    [[nodiscard]] Collider2DShape GetShape() const override;
    void VisitFields(FieldVisitor& visit) override;
};

/// A circle of `radius` around `offset`.
class CircleCollider2D final : public Collider2D {
    ENGINE_OBJECT(CircleCollider2D, Collider2D)

public:
    float radius = 0.5f;

    [[nodiscard]] Collider2DShape GetShape() const override;
    void VisitFields(FieldVisitor& visit) override;
};

/// A capsule filling `size`: rounded at the ends of its `direction`.
class CapsuleCollider2D final : public Collider2D {
    ENGINE_OBJECT(CapsuleCollider2D, Collider2D)

public:
    Vector2 size{0.5f, 1.0f};
    CapsuleDirection2D direction = CapsuleDirection2D::Vertical;

    [[nodiscard]] Collider2DShape GetShape() const override;
    void VisitFields(FieldVisitor& visit) override;
};

}  // namespace Engine
