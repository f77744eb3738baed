/*
 * Switches a scene object on or off from the value a boolean key has when the task runs.
 */
#include "nodes/game_object/GOActivateTask.h"

#include "engine/scene/GameObject.h"
#include "nodes/game_object/SceneObjectTasks.h"

namespace Valmora::Ostrel::Nodes {

void GOActivateTask::VisitFields(Engine::FieldVisitor& visit) {
    visit.Field("transform", transform, Engine::kFieldNonLocal);
    visit.Field("activate", activate);
    Super::VisitFields(visit);
}

State GOActivateTask::OnUpdate() {
    Engine::Transform* target = TransformIn(transform);
    if (!target) return State::Failure;
    // The pointer is tested first, so a missing key yields false without being dereferenced.
    target->GetGameObject().SetActive(activate && activate->GetValue());
    return State::Success;
}

}  // namespace Valmora::Ostrel::Nodes
