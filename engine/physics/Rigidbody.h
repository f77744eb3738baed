#pragma once

#include "engine/core/Quaternion.h"
#include "engine/core/Vector3.h"
#include "engine/physics/Physics.h"
#include "engine/scene/Component.h"

namespace Engine {

namespace PhysicsDetail {
struct BodyRecord;
struct WorldState;
}  // namespace PhysicsDetail

/// Makes its object move by simulation: gravity, forces, contacts. The colliders on the object
/// and on descendants without a rigid body of their own form the body's shape. The body's origin
/// is the object's origin.
///
/// A transform moved by code is seen by the next physics step (a teleport); after each step the
/// simulated position and rotation are written back to the transform. A kinematic body is moved
/// only by code or by `MovePosition` / `MoveRotation`, pushes dynamic bodies and ignores forces.
/// Operations on a body that is not in the world (disabled, inactive object) do nothing.
class Rigidbody final : public Component {
    ENGINE_OBJECT(Rigidbody, Component)

public:
    ~Rigidbody() override;

    /// Kilograms, at least 1e-7.
    float mass = 1.0f;
    /// Linear drag in 1/s: the velocity shrinks by 1 / (1 + drag · dt) per step.
    float drag = 0.0f;
    /// Angular drag in 1/s, as `drag`.
    float angularDrag = 0.05f;
    bool useGravity = true;
    bool isKinematic = false;
    /// Keeps the rotation out of the simulation (contacts and torques do not turn the body).
    bool freezeRotation = false;

    /// Linear velocity, m/s.
    [[nodiscard]] Vector3 GetVelocity() const;
    void SetVelocity(const Vector3& value);
    /// Angular velocity in world axes, radians/s.
    [[nodiscard]] Vector3 GetAngularVelocity() const;
    void SetAngularVelocity(const Vector3& value);
    /// The body's placement in the simulation (may lag a transform moved since the last step).
    [[nodiscard]] Vector3 GetPosition() const;
    [[nodiscard]] Quaternion GetRotation() const;

    /// A force in world axes at the centre of mass.
    void AddForce(const Vector3& force, ForceMode mode = ForceMode::Force);
    /// A force in the body's own axes.
    void AddRelativeForce(const Vector3& force, ForceMode mode = ForceMode::Force);
    /// A torque in world axes.
    void AddTorque(const Vector3& torque, ForceMode mode = ForceMode::Force);
    /// A torque in the body's own axes.
    void AddRelativeTorque(const Vector3& torque, ForceMode mode = ForceMode::Force);
    /// A force in world axes applied at a world position (it also turns the body).
    void AddForceAtPosition(const Vector3& force, const Vector3& position, ForceMode mode = ForceMode::Force);
    /// The push of an explosion at `position`: applied at the body's point nearest the explosion,
    /// directed away from the explosion centre lowered by `upwardsModifier` (so positive values
    /// lift), fading linearly to zero at `radius` (0: no fading, unlimited reach).
    void AddExplosionForce(float explosionForce, const Vector3& position, float radius,
                           float upwardsModifier = 0.0f, ForceMode mode = ForceMode::Force);

    /// Moves the body to `position` in the next physics step (kinematic bodies sweep there and push
    /// what is in the way; dynamic bodies are placed there).
    void MovePosition(const Vector3& position);
    /// Turns the body to `rotation` in the next physics step.
    void MoveRotation(const Quaternion& rotation);

    /// Puts the body to rest until something touches it or `WakeUp` is called.
    void Sleep();
    void WakeUp();
    [[nodiscard]] bool IsSleeping() const;

    void VisitFields(FieldVisitor& visit) override;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class PhysicsWorld;
    friend struct PhysicsDetail::WorldState;
    PhysicsDetail::BodyRecord* record = nullptr;  // owned by the physics world
};

}  // namespace Engine
