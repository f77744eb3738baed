#pragma once

#include <memory>

#include "behaviour_tree/TaskNode.h"
#include "blackboard/Keys.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics2d/Physics2D.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "nodes/CallArguments.h"
#include "nodes/NodeClass.h"

namespace Valmora::Ostrel::Nodes {

/// The steps every rigid-body task shares: find the physics body of kind `Body` on the scene
/// object held in `target`, act on it once and succeed. The task fails, touching nothing, when
/// one of its keys is missing, `target` holds no live object, or that object has no body of
/// this kind (a 2D task never acts on a 3D body, nor the other way round).
///
/// A member adds its fields, the keys it cannot do without (`HasKeys`) and its action (`Apply`).
template <class Body>
class BodyTask : public TaskNode {
public:
    ~BodyTask() override;

    [[nodiscard]] const std::shared_ptr<TransformKey>& GetTarget() const { return target; }
    void SetTarget(std::shared_ptr<TransformKey> key) { target = std::move(key); }

    void VisitFields(Engine::FieldVisitor& visit) override;

protected:
    State OnUpdate() final;
    /// True when every key the action reads is set.
    [[nodiscard]] virtual bool HasKeys() const { return true; }
    /// The action, with the keys' current values.
    virtual void Apply(Body& body) = 0;

private:
    std::shared_ptr<TransformKey> target;
};

extern template class BodyTask<Engine::Rigidbody>;
extern template class BodyTask<Engine::Rigidbody2D>;

/// A body task that calls the body's operation `Method` with the current values of its fields
/// `Args` (`KeyArg`s it fails without, `ValueArg`s), listed before `target`.
template <auto Method, class... Args>
class BodyCallTask : public BodyTask<MethodClass<Method>> {
public:
    void VisitFields(Engine::FieldVisitor& visit) override {
        arguments.Visit(visit);
        BodyTask<MethodClass<Method>>::VisitFields(visit);
    }

protected:
    [[nodiscard]] bool HasKeys() const final { return arguments.AllSet(); }
    void Apply(MethodClass<Method>& body) final { arguments.Call(Method, body); }

private:
    CallArguments<Args...> arguments;
};

/// The force mode of a 3D push, `Force` unless a file says otherwise.
using ForceModeArg = ValueArg<"mode", Engine::ForceMode>;
/// The force mode of a 2D push, `Force` unless a file says otherwise.
using ForceMode2DArg = ValueArg<"mode", Engine::ForceMode2D>;

// The 3D body tasks. Each fails without one of its keys, or when the target has no 3D body.

/// Applies an explosion force of `explosionForce` from the world point `explosionPosition`, fading
/// out to `explosionRadius`, lifted by `upwardsModifier`.
using AddExplosionForceTask =
    NodeClass<"AddExplosionForceTask",
              BodyCallTask<&Engine::Rigidbody::AddExplosionForce, KeyArg<"explosionForce", FloatKey>,
                           KeyArg<"explosionPosition", Vector3Key>, KeyArg<"explosionRadius", FloatKey>,
                           ValueArg<"upwardsModifier", float>, ForceModeArg>>;
/// Applies `force` (world axes) at the world point `position`, so it also turns the body.
using AddForceAtPositionTask =
    NodeClass<"AddForceAtPositionTask",
              BodyCallTask<&Engine::Rigidbody::AddForceAtPosition, KeyArg<"force", Vector3Key>,
                           KeyArg<"position", Vector3Key>, ForceModeArg>>;
/// Applies `force` in world axes.
using AddForceTask =
    NodeClass<"AddForceTask",
              BodyCallTask<&Engine::Rigidbody::AddForce, KeyArg<"force", Vector3Key>, ForceModeArg>>;
/// Applies `force` in the body's own axes.
using AddRelativeForceTask =
    NodeClass<"AddRelativeForceTask",
              BodyCallTask<&Engine::Rigidbody::AddRelativeForce, KeyArg<"force", Vector3Key>, ForceModeArg>>;
/// Applies `torque` in the body's own axes.
using AddRelativeTorqueTask =
    NodeClass<"AddRelativeTorqueTask", BodyCallTask<&Engine::Rigidbody::AddRelativeTorque,
                                                    KeyArg<"torque", Vector3Key>, ForceModeArg>>;
/// Applies `torque` (a plain vector, not a key) in world axes; the default (0, 0, 0) changes nothing.
using AddTorqueTask =
    NodeClass<"AddTorqueTask",
              BodyCallTask<&Engine::Rigidbody::AddTorque, ValueArg<"torque", Engine::Vector3>, ForceModeArg>>;
/// Moves the body to the world point `position` in the next physics step (pushing what is in the
/// way when kinematic).
using MovePositionTask =
    NodeClass<"MovePositionTask",
              BodyCallTask<&Engine::Rigidbody::MovePosition, KeyArg<"position", Vector3Key>>>;
/// Turns the body to `rotation` in the next physics step.
using MoveRotationTask =
    NodeClass<"MoveRotationTask",
              BodyCallTask<&Engine::Rigidbody::MoveRotation, KeyArg<"rotation", QuaternionKey>>>;
/// Puts the body to sleep until something touches or wakes it.
using SleepTask = NodeClass<"SleepTask", BodyCallTask<&Engine::Rigidbody::Sleep>>;
/// Wakes the body.
using WakeUpTask = NodeClass<"WakeUpTask", BodyCallTask<&Engine::Rigidbody::WakeUp>>;

// The 2D body tasks. Each fails without one of its keys, or when the target has no 2D body.

/// Applies `force` in world axes.
using AddForce2DTask =
    NodeClass<"AddForce2DTask",
              BodyCallTask<&Engine::Rigidbody2D::AddForce, KeyArg<"force", Vector2Key>, ForceMode2DArg>>;
/// Applies `force` at the world point `position`, so it also turns the body.
using AddForceAtPosition2DTask =
    NodeClass<"AddForceAtPosition2DTask",
              BodyCallTask<&Engine::Rigidbody2D::AddForceAtPosition, KeyArg<"force", Vector2Key>,
                           KeyArg<"position", Vector2Key>, ForceMode2DArg>>;
/// Applies `relativeForce` in the body's own axes.
using AddRelativeForce2DTask =
    NodeClass<"AddRelativeForce2DTask", BodyCallTask<&Engine::Rigidbody2D::AddRelativeForce,
                                                     KeyArg<"relativeForce", Vector2Key>, ForceMode2DArg>>;
/// Applies `torque` about the z axis.
using AddTorque2DTask =
    NodeClass<"AddTorque2DTask",
              BodyCallTask<&Engine::Rigidbody2D::AddTorque, KeyArg<"torque", FloatKey>, ForceMode2DArg>>;
/// Moves the body to `position` in the next physics step.
using MovePosition2DTask =
    NodeClass<"MovePosition2DTask",
              BodyCallTask<&Engine::Rigidbody2D::MovePosition, KeyArg<"position", Vector2Key>>>;
/// Turns the body to the angle `rotation` (degrees) in the next physics step.
using MoveRotation2DTask =
    NodeClass<"MoveRotation2DTask",
              BodyCallTask<&Engine::Rigidbody2D::MoveRotation, KeyArg<"rotation", FloatKey>>>;
/// Puts the body to sleep until something touches or wakes it.
using Sleep2DTask = NodeClass<"Sleep2DTask", BodyCallTask<&Engine::Rigidbody2D::Sleep>>;
/// Wakes the body.
using WakeUp2DTask = NodeClass<"WakeUp2DTask", BodyCallTask<&Engine::Rigidbody2D::WakeUp>>;

}  // namespace Valmora::Ostrel::Nodes
