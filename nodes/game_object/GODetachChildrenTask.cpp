/*
 * Resolves the key to a transform and passes it to the shared DetachChildren helper. The child
 * count is not looked at, so a transform without children also succeeds.
 */
#include "nodes/game_object/GODetachChildrenTask.h"

#include "nodes/game_object/SceneObjectTasks.h"

namespace Valmora::Ostrel::Nodes {

void GODetachChildrenTask::VisitFields(Engine::FieldVisitor& visit) {
    visit.Field("transform", transform, Engine::kFieldNonLocal);
    Super::VisitFields(visit);
}

State GODetachChildrenTask::OnUpdate() {
    Engine::Transform* target = TransformIn(transform);
    if (!target) return State::Failure;
    DetachChildren(*target);
    return State::Success;
}

}  // namespace Valmora::Ostrel::Nodes
