/*
 * Moves one transform under another and can then clear its local placement. Both transforms are
 * resolved before anything changes, so a failed run leaves the hierarchy alone.
 */
#include "nodes/game_object/GOSetParentTask.h"

#include "nodes/game_object/SceneObjectTasks.h"

namespace Valmora::Ostrel::Nodes {

void GOSetParentTask::VisitFields(Engine::FieldVisitor& visit) {
    visit.Field("transform", transform, Engine::kFieldNonLocal);
    visit.Field("setParent", setParent, Engine::kFieldNonLocal);
    visit.Field("resetLocalPosition", resetLocalPosition);
    visit.Field("resetLocalRotation", resetLocalRotation);
    Super::VisitFields(visit);
}

State GOSetParentTask::OnUpdate() {
    Engine::Transform* child = TransformIn(transform);
    Engine::Transform* parent = TransformIn(setParent);
    if (!child || !parent) return State::Failure;
    child->SetParent(parent, true);
    // The resets must follow SetParent, because local values are relative to the parent. A child
    // at x = 5 under an unrotated, unscaled parent at x = 2 has local x = 3; the reset moves it to
    // x = 2.
    if (resetLocalPosition) child->SetLocalPosition(Engine::Vector3::Zero());
    if (resetLocalRotation) child->SetLocalRotation(Engine::Quaternion::Identity());
    return State::Success;
}

}  // namespace Valmora::Ostrel::Nodes
