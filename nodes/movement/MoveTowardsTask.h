#pragma once

#include <memory>
#include <optional>
#include <string>

#include "behaviour_tree/TaskNode.h"
#include "blackboard/Key.h"
#include "blackboard/Keys.h"
#include "engine/core/Handle.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Vector3.h"

namespace Engine {
class Transform;
}

namespace Valmora::Ostrel::Nodes {

/// Moves the owner's transform straight towards the goal in `key` (a transform or a point) at
/// `movementSpeed` units per second, in all three axes, through walls: no physics and no
/// navigation mesh. With `lookAtTarget` it also turns about the vertical axis to face the goal
/// at `rotationSpeed` degrees per second.
///
/// Succeeds once the owner is strictly within `acceptableRadius` of the goal (and, when turning,
/// faces it). With `trackMovingGoal` the goal is re-read every tick, otherwise once on entry; a
/// key that gives no position leaves the last known destination in place, even one from an
/// earlier run. Fails without a speed key or without any destination.
class MoveTowardsTask final : public TaskNode {
    ENGINE_OBJECT(MoveTowardsTask, TaskNode)

public:
    MoveTowardsTask() = default;
    ~MoveTowardsTask() override;

    /// "Move Towards: " followed by the key's text, or "None".
    [[nodiscard]] std::string GetDescription() const override;
    /// The rotation that looks horizontally from the owner to the destination; the current
    /// rotation when the destination is straight above or below (or there is no destination).
    [[nodiscard]] Engine::Quaternion GetDesiredRotation() const;

    void SetKey(std::shared_ptr<Key> value) { key = std::move(value); }
    void SetMovementSpeed(std::shared_ptr<FloatKey> value) { movementSpeed = std::move(value); }
    void SetAcceptableRadius(float value) { acceptableRadius = value; }
    void SetLookAtTarget(bool value) { lookAtTarget = value; }
    void SetRotationSpeed(float value) { rotationSpeed = value; }
    void SetTrackMovingGoal(bool value) { trackMovingGoal = value; }

    void OnInitialize() override;
    void VisitFields(Engine::FieldVisitor& visit) override;

protected:
    void OnEntry() override;
    State OnUpdate() override;

private:
    std::shared_ptr<Key> key;  // a transform key or a Vector3Key
    std::shared_ptr<FloatKey> movementSpeed;
    float acceptableRadius = 0.1f;
    bool lookAtTarget = false;
    float rotationSpeed = 90.0f;
    bool trackMovingGoal = true;
    // Run-time only.
    Engine::Handle<Engine::Transform> transform;
    std::optional<Engine::Vector3> destinationPosition;
};

}  // namespace Valmora::Ostrel::Nodes
