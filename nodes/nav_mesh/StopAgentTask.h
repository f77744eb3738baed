#pragma once

#include "behaviour_tree/TaskNode.h"
#include "engine/core/Handle.h"

namespace Engine {
class NavMeshAgent;
}

namespace Valmora::Ostrel::Nodes {

/// Stops the owner's `NavMeshAgent` where it stands and succeeds; fails when the owner has no
/// navigation agent. A move task stops its agent when it is left, but a move inside a nested
/// tree is not left when the outer tree aborts the nested tree's task, so a branch that must
/// stand still (aiming, dying, hiding) says so with this task. With `dropPath` (default true)
/// the path is dropped as well, so a later move plans afresh instead of resuming the old one.
class StopAgentTask final : public TaskNode {
    ENGINE_OBJECT(StopAgentTask, TaskNode)

public:
    StopAgentTask() = default;
    ~StopAgentTask() override;

    /// "Stop Agent", followed by "\nDrop Path" when the path is dropped too.
    [[nodiscard]] std::string GetDescription() const override;

    void SetDropPath(bool value) { dropPath = value; }

    void OnInitialize() override;
    void VisitFields(Engine::FieldVisitor& visit) override;

protected:
    State OnUpdate() override;

private:
    bool dropPath = true;
    Engine::Handle<Engine::NavMeshAgent> agent;  // run-time only
};

}  // namespace Valmora::Ostrel::Nodes
