#pragma once

#include <string>

#include "behaviour_tree/TaskNode.h"
#include "engine/core/Handle.h"

namespace Engine {
class NavMeshAgent;
}

namespace Valmora::Ostrel::Nodes {

/// Sets the top speed of the owner's `NavMeshAgent` to `speed` (units per second, default 3)
/// and succeeds; fails when the owner has no navigation agent.
class SetSpeedTask final : public TaskNode {
    ENGINE_OBJECT(SetSpeedTask, TaskNode)

public:
    SetSpeedTask() = default;
    ~SetSpeedTask() override;

    /// "Set Speed: 3": the speed in its shortest form.
    [[nodiscard]] std::string GetDescription() const override;

    void SetSpeed(float value) { speed = value; }

    void OnInitialize() override;
    void VisitFields(Engine::FieldVisitor& visit) override;

protected:
    State OnUpdate() override;

private:
    float speed = 3.0f;
    Engine::Handle<Engine::NavMeshAgent> agent;  // run-time only
};

}  // namespace Valmora::Ostrel::Nodes
