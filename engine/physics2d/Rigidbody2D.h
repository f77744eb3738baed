#pragma once

#include "engine/core/Enum.h"
#include "engine/core/Vector2.h"
#include "engine/physics2d/Physics2D.h"
#include "engine/scene/Component.h"

namespace Engine {

namespace Physics2DDetail {
struct BodyRecord;
struct WorldState;
}  // namespace Physics2DDetail

/// How a 2D body moves: by simulation, only by code, or not at all.
enum class RigidbodyType2D { Dynamic = 0, Kinematic = 1, Static = 2 };

/// A body of the 2D world. Its colliders (on its object and descendants without a body of their
/// own) give it shape; `mass` is spread over them. Rotation is about the world z axis, in degrees.
/// A transform moved by code is seen by the next step; simulated bodies write back after it.
class Rigidbody2D final : public Component {
    ENGINE_OBJECT(Rigidbody2D, Component)

public:
    ~Rigidbody2D() override;

    RigidbodyType2D bodyType = RigidbodyType2D::Dynamic;
    float mass = 1.0f;
    /// Linear drag in 1/s: velocity shrinks by 1 / (1 + drag · dt) per step.
    float linearDrag = 0.0f;
    float angularDrag = 0.05f;
    float gravityScale = 1.0f;
    bool freezeRotation = false;

    [[nodiscard]] Vector2 GetVelocity() const;
    void SetVelocity(const Vector2& value);
    /// Degrees per second, anticlockwise positive.
    [[nodiscard]] float GetAngularVelocity() const;
    void SetAngularVelocity(float degreesPerSecond);
    [[nodiscard]] Vector2 GetPosition() const;
    /// Degrees.
    [[nodiscard]] float GetRotation() const;

    /// A force in world axes at the centre of mass.
    void AddForce(const Vector2& force, ForceMode2D mode = ForceMode2D::Force);
    /// A force in the body's own axes.
    void AddRelativeForce(const Vector2& force, ForceMode2D mode = ForceMode2D::Force);
    /// A force in world axes applied at a world point.
    void AddForceAtPosition(const Vector2& force, const Vector2& position,
                            ForceMode2D mode = ForceMode2D::Force);
    /// A torque about z (force mode: N·m; impulse mode: N·m·s).
    void AddTorque(float torque, ForceMode2D mode = ForceMode2D::Force);
    /// Moves to `position` in the next step (a kinematic body travels there, pushing dynamic ones).
    void MovePosition(const Vector2& position);
    /// Turns to `angle` degrees in the next step.
    void MoveRotation(float angle);
    void Sleep();
    void WakeUp();
    [[nodiscard]] bool IsSleeping() const;

    void VisitFields(FieldVisitor& visit) override;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend struct Physics2DDetail::WorldState;
    Physics2DDetail::BodyRecord* record = nullptr;
};

}  // namespace Engine

ENGINE_ENUM(Engine::RigidbodyType2D, {"Dynamic", Engine::RigidbodyType2D::Dynamic},
            {"Kinematic", Engine::RigidbodyType2D::Kinematic}, {"Static", Engine::RigidbodyType2D::Static})
