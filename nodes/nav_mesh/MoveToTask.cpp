/*
 * Steers the owner's navigation agent to the goal in a key and reports arrival by remaining path
 * distance. OnInitialize finds the agent, and OnEntry prepares it, caches the goal's own agent or
 * capsule, and sends a fixed goal once. OnUpdate resends a moving goal every tick, then judges the
 * path status before the distance. OnExit stops the agent, which is why each tick begins by
 * releasing it.
 */
#include "nodes/nav_mesh/MoveToTask.h"

#include <cmath>

#include "behaviour_tree/BehaviourRunner.h"
#include "blackboard/KeyUtilities.h"
#include "blackboard/Keys.h"
#include "engine/core/Debug.h"
#include "engine/core/Field.h"
#include "engine/core/Mathf.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/physics/Collider.h"
#include "engine/present/DebugDraw.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "nodes/NodeText.h"

namespace Valmora::Ostrel::Nodes {

namespace {

// Compares object addresses, so a component on a different object with the same name does not
// match. An empty or dead handle counts as not belonging, which makes the caller search again.
template <class C>
[[nodiscard]] bool BelongsTo(const Engine::Handle<C>& component, const Engine::GameObject& object) {
    const C* live = component.Get();
    return live && &live->GetGameObject() == &object;
}

}  // namespace

MoveToTask::~MoveToTask() = default;

void MoveToTask::VisitFields(Engine::FieldVisitor& visit) {
    visit.Field("key", key);
    visit.Field("acceptableRadius", acceptableRadius);
    visit.Field("includeAgentRadius", includeAgentRadius);
    visit.Field("includeGoalRadius", includeGoalRadius);
    visit.Field("allowPartialPath", allowPartialPath);
    visit.Field("trackMovingGoal", trackMovingGoal);
    visit.Field("goLastPointOnLost", goLastPointOnLost);
    Super::VisitFields(visit);
}

void MoveToTask::OnInitialize() {
    Super::OnInitialize();
    // An owner without an agent is tolerated here; OnUpdate logs the warning and fails.
    if (BehaviourRunner* owner = GetOwner())
        agent = Engine::Handle<Engine::NavMeshAgent>(owner->GetComponent<Engine::NavMeshAgent>());
}

void MoveToTask::OnEntry() {
    Super::OnEntry();
    Engine::NavMeshAgent* self = agent.Get();
    if (!self) return;
    // Leaves the decision about arrival to ArrivalRadius instead of a stopping distance configured
    // on the agent.
    self->stoppingDistance = 0.0f;

    Engine::Transform* goal = nullptr;
    if (includeGoalRadius && KeyUtilities::TryGetTransform(key, goal) && goal) {
        // Cached across runs: a goal that stays the same object costs no component search.
        const Engine::GameObject& object = goal->GetGameObject();
        // A goal with no agent leaves this handle empty, and ArrivalRadius then falls back on the
        // capsule.
        if (!BelongsTo(goalAgent, object))
            goalAgent = Engine::Handle<Engine::NavMeshAgent>(object.GetComponent<Engine::NavMeshAgent>());
        if (!goalAgent || !BelongsTo(goalCollider, object)) {
            goalCollider =
                Engine::Handle<Engine::CapsuleCollider>(object.GetComponent<Engine::CapsuleCollider>());
        }
    }

    Engine::Vector3 destination;
    // A fixed goal is sent only here, since OnUpdate touches the destination only when tracking.
    if (!trackMovingGoal && KeyUtilities::TryGetPosition(key, destination))
        (void)self->SetDestination(destination);
}

State MoveToTask::OnUpdate() {
    Engine::NavMeshAgent* self = agent.Get();
    if (!self) {
        const BehaviourRunner* owner = GetOwner();
        Engine::Debug::LogWarning("The controller [" +
                                  (owner ? owner->GetGameObject().GetName() : std::string()) +
                                  "] should be based on NavMeshControll.");
        return State::Failure;
    }
    self->SetStopped(false);

    if (trackMovingGoal) {
        Engine::Vector3 destination;
        if (KeyUtilities::TryGetPosition(key, destination)) {
            // Remembered on each successful read so that goLastPointOnLost has somewhere to go
            // once the key gives no position.
            lastTargetPosition = destination;
            (void)self->SetDestination(destination);
        } else if (goLastPointOnLost && lastTargetPosition) {
            (void)self->SetDestination(*lastTargetPosition);
        } else {
            return State::Failure;
        }
    }

    const Engine::NavMeshPathStatus status = self->GetPathStatus();
    // Tested before the distance, so a partial path fails even when its end is already within the
    // radius.
    if (!allowPartialPath && status == Engine::NavMeshPathStatus::PathPartial) return State::Failure;
    // While a new path is pending, the distance is not consulted yet, so a run cannot succeed on
    // it too early.
    if (self->IsPathPending() && status == Engine::NavMeshPathStatus::PathComplete) return State::Running;
    // Inclusive, so a radius of 0 can still arrive when the remaining distance reaches exactly 0.
    return self->GetRemainingDistance() <= ArrivalRadius(*self) ? State::Success : State::Running;
}

// Widens the accepted distance by the bodies involved, so that contact can count as arrival. An
// acceptable radius of 0.1 with an agent and a goal of radius 0.5 each gives 1.1.
float MoveToTask::ArrivalRadius(const Engine::NavMeshAgent& self) const {
    float radius = acceptableRadius;
    if (includeAgentRadius) radius += self.radius;
    if (includeGoalRadius) {
        // The goal's agent takes precedence and the capsule is only a substitute; their radii are
        // never added together.
        if (const Engine::NavMeshAgent* other = goalAgent.Get()) {
            radius += other->radius;
        } else if (const Engine::CapsuleCollider* capsule = goalCollider.Get()) {
            radius += capsule->radius;
        }
    }
    return radius;
}

void MoveToTask::OnExit() {
    Super::OnExit();
    Engine::NavMeshAgent* self = agent.Get();
    // The agent may be gone or off the mesh by the time the run ends, so both are checked before
    // stopping it.
    if (self && self->IsOnNavMesh()) self->SetStopped(true);
}

void MoveToTask::OnDrawGizmosNodeSelected() {
    const Engine::NavMeshAgent* self = agent.Get();
    if (!IsStarted() || !self || !self->HasPath()) return;
    // Three great circles: enough to read as a sphere in any view.
    constexpr int kSegments = 12;
    constexpr float kRadius = 0.2f;
    const Engine::Vector3 centre = self->GetDestination();
    for (int axis = 0; axis < 3; ++axis) {
        auto point = [&](int step) {
            // Twelve steps of 30 degrees; the last line ends at step 12, a full turn, which closes
            // the circle.
            const float angle = Engine::Mathf::kPi * 2.0f * static_cast<float>(step) / kSegments;
            const float a = std::cos(angle) * kRadius;
            const float b = std::sin(angle) * kRadius;
            // The axis chosen is the one held at zero, giving one circle in each coordinate plane.
            return centre + (axis == 0   ? Engine::Vector3(0, a, b)
                             : axis == 1 ? Engine::Vector3(a, 0, b)
                                         : Engine::Vector3(a, b, 0));
        };
        for (int step = 0; step < kSegments; ++step) {
            Engine::DebugDraw::Line(point(step), point(step + 1), Engine::Color::Yellow());
        }
    }
}

std::string MoveToTask::GetDescription() const {
    return "Move To: " + KeyTextOrNone(key);
}

}  // namespace Valmora::Ostrel::Nodes
