/*
 * Destroys the object that carries the behaviour runner, through the same DestroyObject helper as
 * GODestroyObjectTask but with a fixed delay of zero. A node without an owner has no object to
 * destroy and fails.
 */
#include "nodes/game_object/GODestroySelfTask.h"

#include "behaviour_tree/BehaviourRunner.h"
#include "engine/scene/GameObject.h"
#include "nodes/game_object/SceneObjectTasks.h"

namespace Valmora::Ostrel::Nodes {

void GODestroySelfTask::VisitFields(Engine::FieldVisitor& visit) {
    visit.Field("detachChildred", detachChildred);
    Super::VisitFields(visit);
}

State GODestroySelfTask::OnUpdate() {
    BehaviourRunner* runner = GetOwner();
    if (!runner) return State::Failure;
    DestroyObject(runner->GetGameObject(), detachChildred && detachChildred->GetValue(), 0.0f);
    return State::Success;
}

}  // namespace Valmora::Ostrel::Nodes
