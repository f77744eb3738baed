/*
 * Writes a configured speed to the owner's navigation agent in a single update. The agent is
 * looked up at initialisation and kept as a handle, which every update resolves again before using
 * it.
 */
#include "nodes/nav_mesh/SetSpeedTask.h"

#include <fmt/format.h>

#include "behaviour_tree/BehaviourRunner.h"
#include "engine/core/Field.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/scene/GameObject.h"

namespace Valmora::Ostrel::Nodes {

SetSpeedTask::~SetSpeedTask() = default;

void SetSpeedTask::VisitFields(Engine::FieldVisitor& visit) {
    visit.Field("speed", speed);
    Super::VisitFields(visit);
}

void SetSpeedTask::OnInitialize() {
    Super::OnInitialize();
    if (BehaviourRunner* owner = GetOwner())
        agent = Engine::Handle<Engine::NavMeshAgent>(owner->GetComponent<Engine::NavMeshAgent>());
}

State SetSpeedTask::OnUpdate() {
    Engine::NavMeshAgent* self = agent.Get();
    if (!self) return State::Failure;
    // The value stays on the agent after this task succeeds, since nothing here restores the
    // earlier speed.
    self->speed = speed;
    return State::Success;
}

std::string SetSpeedTask::GetDescription() const {
    return fmt::format("Set Speed: {}", speed);
}

}  // namespace Valmora::Ostrel::Nodes
