/*
 * Writes the node's own tag text to the object behind the transform key. The text goes to SetTag
 * as it stands, an empty string included, and the task fails when the key yields no transform.
 */
#include "nodes/game_object/GOSetTagTask.h"

#include "engine/scene/GameObject.h"
#include "nodes/game_object/SceneObjectTasks.h"

namespace Valmora::Ostrel::Nodes {

void GOSetTagTask::VisitFields(Engine::FieldVisitor& visit) {
    visit.Field("transform", transform, Engine::kFieldNonLocal);
    visit.Field("tag", tag);
    Super::VisitFields(visit);
}

State GOSetTagTask::OnUpdate() {
    Engine::Transform* target = TransformIn(transform);
    if (!target) return State::Failure;
    target->GetGameObject().SetTag(tag);
    return State::Success;
}

}  // namespace Valmora::Ostrel::Nodes
