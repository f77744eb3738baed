/*
 * Each update reads the position of one transform, in local or world space, and passes it to the
 * output keys that the visited fields bind.
 */
#include "nodes/transform/TrfmGetPositionTask.h"

namespace Valmora::Ostrel::Nodes {

void TrfmGetPositionTask::VisitFields(Engine::FieldVisitor& visit) {
    visit.Field("transform", transform, Engine::kFieldNonLocal);
    visit.Field("space", space);
    visit.Field("targetKeyType", targetKeyType);
    output.Visit(visit, "vector", "x", "y", "z");
    Super::VisitFields(visit);
}

State TrfmGetPositionTask::OnUpdate() {
    Engine::Transform* source = TransformIn(transform);
    if (!source) return State::Failure;
    const Engine::Vector3 position = space == Space::Local ? source->GetLocalPosition() : source->GetPosition();
    // A refused write fails the task too, not only a missing transform.
    return output.Write(targetKeyType, position) ? State::Success : State::Failure;
}

}  // namespace Valmora::Ostrel::Nodes
