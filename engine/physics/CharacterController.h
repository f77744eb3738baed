#pragma once

#include <cstdint>

#include "engine/physics/Collider.h"

namespace Engine {

/// Which sides of a character controller touched something during its last move.
enum CollisionFlags : std::uint32_t {
    kCollisionNone = 0,
    kCollisionSides = 1u << 0,
    kCollisionAbove = 1u << 1,
    kCollisionBelow = 1u << 2,
};

/// An upright capsule moved by displacements rather than by forces. `Move` sweeps the capsule
/// through the world and slides along what it meets; surfaces no steeper than `slopeLimit` count
/// as ground. Trigger colliders do not block it (their contacts are reported as for a body).
/// The capsule ignores the object's rotation; the scale stretches it.
class CharacterController final : public Collider {
    ENGINE_OBJECT(CharacterController, Collider)

public:
    float radius = 0.5f;
    /// Total height, caps included.
    float height = 2.0f;
    /// Steepest walkable surface, in degrees.
    float slopeLimit = 45.0f;
    /// Moves shorter than this are skipped.
    float minMoveDistance = 0.001f;

    /// Moves by `displacement` (world units, not scaled by time), sliding along colliders.
    /// Returns the sides that touched something.
    CollisionFlags Move(const Vector3& displacement);
    /// Moves horizontally at `speed` (units per second) for this frame's duration, falling under
    /// gravity when not on the ground (the y of `speed` is ignored). Returns whether it is grounded.
    bool SimpleMove(const Vector3& speed);

    /// Touched ground during the last move.
    [[nodiscard]] bool IsGrounded() const { return (collisionFlags & kCollisionBelow) != 0; }
    [[nodiscard]] CollisionFlags GetCollisionFlags() const { return collisionFlags; }
    /// Velocity of the last move (displacement achieved over the frame or step duration).
    [[nodiscard]] Vector3 GetVelocity() const { return velocity; }

    [[nodiscard]] ColliderShape GetShape() const override;
    [[nodiscard]] Rigidbody* GetAttachedRigidbody() const override { return nullptr; }
    void VisitFields(FieldVisitor& visit) override;

private:
    CollisionFlags collisionFlags = kCollisionNone;
    Vector3 velocity;
    float fallSpeed = 0.0f;
};

}  // namespace Engine
