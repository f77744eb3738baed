#include "nodes/nav_mesh/StopAgentTask.h"

#include "behaviour_tree/BehaviourRunner.h"
#include "engine/core/Field.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/scene/GameObject.h"

namespace Valmora::Ostrel::Nodes {

StopAgentTask::~StopAgentTask() = default;

void StopAgentTask::VisitFields(Engine::FieldVisitor& visit) {
    visit.Field("dropPath", dropPath);
    Super::VisitFields(visit);
}

void StopAgentTask::OnInitialize() {
    Super::OnInitialize();
    if (BehaviourRunner* owner = GetOwner())
        agent = Engine::Handle<Engine::NavMeshAgent>(owner->GetComponent<Engine::NavMeshAgent>());
}

State StopAgentTask::OnUpdate() {
    Engine::NavMeshAgent* self = agent.Get();
    if (!self) return State::Failure;
    // Only an agent on the mesh has a path to stop; one off it is standing still already.
    if (self->IsOnNavMesh()) {
        self->SetStopped(true);
        if (dropPath) self->ResetPath();
    }
    return State::Success;
}

std::string StopAgentTask::GetDescription() const {
    return dropPath ? "Stop Agent\nDrop Path" : "Stop Agent";
}

}  // namespace Valmora::Ostrel::Nodes
