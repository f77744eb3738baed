#pragma once

#include <memory>
#include <optional>
#include <string>

#include "behaviour_tree/TaskNode.h"
#include "blackboard/Key.h"
#include "engine/core/Handle.h"
#include "engine/core/Vector3.h"

namespace Engine {
class CapsuleCollider;
class NavMeshAgent;
}  // namespace Engine

namespace Valmora::Ostrel::Nodes {

/// Walks the owner's `NavMeshAgent` over the navigation mesh to the goal in `key` (a transform
/// or a point) and succeeds once the distance left along its path is within the arrival radius:
/// `acceptableRadius`, plus the agent's radius (`includeAgentRadius`), plus the goal's own
/// agent radius or else its capsule radius (`includeGoalRadius`). The task, not the agent,
/// decides arrival, so the agent's stopping distance is set to 0 on entry.
///
/// With `trackMovingGoal` the destination is set every tick, so the agent re-plans as the goal
/// moves; when the goal is lost the agent heads for its last known point (`goLastPointOnLost`)
/// or the task fails. Without it the destination is set once, on entry. A partial path fails
/// the task unless `allowPartialPath`. The agent is stopped when the task ends or is aborted.
///
/// Without a navigation agent the task fails on every tick with the console warning
/// "The controller [<owner>] should be based on NavMeshControll.".
class MoveToTask final : public TaskNode {
    ENGINE_OBJECT(MoveToTask, TaskNode)

public:
    MoveToTask() = default;
    ~MoveToTask() override;

    /// "Move To: " followed by the key's text, or "None".
    [[nodiscard]] std::string GetDescription() const override;

    void SetKey(std::shared_ptr<Key> value) { key = std::move(value); }
    void SetAcceptableRadius(float value) { acceptableRadius = value; }
    void SetIncludeAgentRadius(bool value) { includeAgentRadius = value; }
    void SetIncludeGoalRadius(bool value) { includeGoalRadius = value; }
    void SetAllowPartialPath(bool value) { allowPartialPath = value; }
    void SetTrackMovingGoal(bool value) { trackMovingGoal = value; }
    void SetGoLastPointOnLost(bool value) { goLastPointOnLost = value; }

    void OnInitialize() override;
    /// While the move runs and the agent has a path: a small wire sphere at its destination.
    void OnDrawGizmosNodeSelected() override;
    void VisitFields(Engine::FieldVisitor& visit) override;

protected:
    void OnEntry() override;
    State OnUpdate() override;
    void OnExit() override;

private:
    /// The radius within which the goal counts as reached.
    [[nodiscard]] float ArrivalRadius(const Engine::NavMeshAgent& self) const;

    std::shared_ptr<Key> key;  // a transform key or a Vector3Key
    float acceptableRadius = 0.1f;
    bool includeAgentRadius = true;
    bool includeGoalRadius = true;
    bool allowPartialPath = false;
    bool trackMovingGoal = true;
    bool goLastPointOnLost = true;
    // Run-time only.
    Engine::Handle<Engine::NavMeshAgent> agent;
    Engine::Handle<Engine::NavMeshAgent> goalAgent;
    Engine::Handle<Engine::CapsuleCollider> goalCollider;
    std::optional<Engine::Vector3> lastTargetPosition;
};

}  // namespace Valmora::Ostrel::Nodes
