/*
 * Resolves two transform keys and writes the distance between them to a third key. A missing
 * transform on either side or an unset output fails the task, leaving the stored value as it was.
 */
#include "nodes/game_object/GOGetDistanceTask.h"

#include "nodes/game_object/SceneObjectTasks.h"

namespace Valmora::Ostrel::Nodes {

void GOGetDistanceTask::VisitFields(Engine::FieldVisitor& visit) {
    visit.Field("transform", transform, Engine::kFieldNonLocal);
    visit.Field("target", target, Engine::kFieldNonLocal);
    visit.Field("storeResult", storeResult, Engine::kFieldNonLocal);
    Super::VisitFields(visit);
}

State GOGetDistanceTask::OnUpdate() {
    Engine::Transform* from = TransformIn(transform);
    Engine::Transform* to = TransformIn(target);
    if (!from || !to || !storeResult) return State::Failure;
    // Positions (0, 0, 0) and (3, 4, 0) store 5.
    storeResult->SetValue(Engine::Vector3::Distance(from->GetPosition(), to->GetPosition()));
    return State::Success;
}

}  // namespace Valmora::Ostrel::Nodes
