/*
 * Resolves the target key to a transform and hands its object to DestroyObject with two optional
 * settings. A key that yields no transform fails the task before the settings are read.
 */
#include "nodes/game_object/GODestroyObjectTask.h"

#include "engine/scene/GameObject.h"
#include "nodes/NodeText.h"
#include "nodes/game_object/SceneObjectTasks.h"

namespace Valmora::Ostrel::Nodes {

void GODestroyObjectTask::VisitFields(Engine::FieldVisitor& visit) {
    visit.Field("transform", transform, kObjectOutputFlags);
    visit.Field("delay", delay);
    visit.Field("detachChildren", detachChildren);
    Super::VisitFields(visit);
}

State GODestroyObjectTask::OnUpdate() {
    Engine::Transform* target = TransformIn(transform);
    if (!target) return State::Failure;
    // An unset detachChildren counts as false and an unset delay as 0 seconds; the pointers are
    // tested before their values are read.
    DestroyObject(target->GetGameObject(), detachChildren && detachChildren->GetValue(),
                  delay ? delay->GetValue() : 0.0f);
    return State::Success;
}

std::string GODestroyObjectTask::GetDescription() const {
    return "Destroy Object: " + KeyTextOrNone(transform);
}

}  // namespace Valmora::Ostrel::Nodes
