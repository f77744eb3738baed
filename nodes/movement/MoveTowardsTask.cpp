/*
 * Steps the owner's transform towards a destination each tick and reports when it has arrived.
 * OnInitialize finds the transform, OnEntry or OnUpdate fills destinationPosition depending on
 * trackMovingGoal, and OnUpdate then moves, turns and tests arrival in that order. The destination
 * outlives a run, so a key that stops giving a position does not end the movement.
 */
#include "nodes/movement/MoveTowardsTask.h"

#include <cmath>

#include "behaviour_tree/BehaviourRunner.h"
#include "blackboard/KeyUtilities.h"
#include "engine/core/Field.h"
#include "engine/scene/Transform.h"
#include "nodes/NodeText.h"

namespace Valmora::Ostrel::Nodes {

namespace {

// (1e-5)² as single precision rounds it: below this the goal is straight above or below.
constexpr float kLookEpsilonSquared = 9.99999944e-11f;
// The dot of two unit quaternions is the cosine of half the angle between them, so 0.999 accepts a
// facing error of about 5.1 degrees.
constexpr float kFacingDot = 0.999f;

}  // namespace

MoveTowardsTask::~MoveTowardsTask() = default;

void MoveTowardsTask::VisitFields(Engine::FieldVisitor& visit) {
    visit.Field("key", key);
    visit.Field("movementSpeed", movementSpeed);
    visit.Field("acceptableRadius", acceptableRadius);
    visit.Field("lookAtTarget", lookAtTarget);
    visit.Field("rotationSpeed", rotationSpeed);
    visit.Field("trackMovingGoal", trackMovingGoal);
    Super::VisitFields(visit);
}

void MoveTowardsTask::OnInitialize() {
    Super::OnInitialize();
    // Without an owner the handle stays empty and OnUpdate fails.
    if (BehaviourRunner* owner = GetOwner())
        transform = Engine::Handle<Engine::Transform>(owner->GetTransform());
}

void MoveTowardsTask::OnEntry() {
    Super::OnEntry();
    Engine::Vector3 goal;
    if (!trackMovingGoal && KeyUtilities::TryGetPosition(key, goal)) destinationPosition = goal;
}

State MoveTowardsTask::OnUpdate() {
    if (!movementSpeed) return State::Failure;
    Engine::Vector3 goal;
    if (trackMovingGoal && KeyUtilities::TryGetPosition(key, goal)) destinationPosition = goal;
    Engine::Transform* self = transform.Get();
    if (!destinationPosition || !self) return State::Failure;

    const Engine::Vector3 destination = *destinationPosition;
    // Landing exactly on the goal when the step would overshoot keeps the arrival test exact.
    self->SetPosition(Engine::Vector3::MoveTowards(self->GetPosition(), destination,
                                                   movementSpeed->GetValue() * GetDeltaTime()));

    Engine::Quaternion desired;
    if (lookAtTarget) {
        // Taken after the move, so the heading is measured from the new position.
        desired = GetDesiredRotation();
        const Engine::Quaternion current = self->GetRotation();
        const float angle = Engine::Quaternion::Angle(current, desired);
        // The fraction below divides by the angle, so a zero angle needs its own branch.
        if (angle == 0.0f) {
            self->SetRotation(desired);
        } else {
            // The share of the remaining turn allowed this tick: 90 degrees per second over 0.02 s
            // is 1.8 degrees, or 0.04 of a 45 degree turn. The cap at 1 matters because the slerp
            // itself is unclamped and would turn past the goal.
            const float fraction = std::fmin(1.0f, rotationSpeed * GetDeltaTime() / angle);
            self->SetRotation(Engine::Quaternion::SlerpUnclamped(current, desired, fraction));
        }
    }

    // Strict, so a radius of 0 never arrives: the task then follows its goal for good.
    if (!(acceptableRadius > Engine::Vector3::Distance(self->GetPosition(), destination)))
        return State::Running;
    if (!lookAtTarget) return State::Success;
    // An owner that landed exactly on the goal gets its current rotation back as the desired one,
    // so the dot is 1 and the run can end.
    return Engine::Quaternion::Dot(self->GetRotation(), desired) >= kFacingDot ? State::Success
                                                                               : State::Running;
}

Engine::Quaternion MoveTowardsTask::GetDesiredRotation() const {
    const Engine::Transform* self = transform.Get();
    if (!self) return Engine::Quaternion::Identity();
    if (!destinationPosition) return self->GetRotation();
    const Engine::Vector3 position = self->GetPosition();
    const Engine::Vector3 flat(destinationPosition->x - position.x, 0.0f,
                               destinationPosition->z - position.z);
    // A near-zero vector has no usable heading for LookRotation, so the owner keeps the way it
    // faces.
    if (flat.SqrMagnitude() < kLookEpsilonSquared) return self->GetRotation();
    return Engine::Quaternion::LookRotation(flat, Engine::Vector3::Up());
}

std::string MoveTowardsTask::GetDescription() const {
    return "Move Towards: " + KeyTextOrNone(key);
}

}  // namespace Valmora::Ostrel::Nodes
