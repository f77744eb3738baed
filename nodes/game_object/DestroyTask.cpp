/*
 * Turns a transform key into a request to destroy the object that the transform belongs to.
 */
#include "nodes/game_object/DestroyTask.h"

#include "engine/scene/GameObject.h"
#include "nodes/NodeText.h"
#include "nodes/game_object/SceneObjectTasks.h"

namespace Valmora::Ostrel::Nodes {

void DestroyTask::VisitFields(Engine::FieldVisitor& visit) {
    visit.Field("target", target);
    Super::VisitFields(visit);
}

State DestroyTask::OnUpdate() {
    Engine::Transform* object = TransformIn(target);
    if (!object) return State::Failure;
    // The request itself counts as success; the task does not wait for the object to go.
    DestroyObject(object->GetGameObject(), false, 0.0f);
    return State::Success;
}

std::string DestroyTask::GetDescription() const {
    return "Destroy: " + KeyTextOrNone(target);
}

}  // namespace Valmora::Ostrel::Nodes
