/*
 * Each update reads one transform's scale, local or overall, and passes it to the output keys;
 * nothing here writes to the transform.
 */
#include "nodes/transform/TrfmSetScaleTask.h"

namespace Valmora::Ostrel::Nodes {

void TrfmSetScaleTask::VisitFields(Engine::FieldVisitor& visit) {
    visit.Field("transform", transform, Engine::kFieldNonLocal);
    visit.Field("space", space);
    visit.Field("targetKeyType", targetKeyType);
    output.Visit(visit, "vector", "xScale", "yScale", "zScale");
    Super::VisitFields(visit);
}

State TrfmSetScaleTask::OnUpdate() {
    Engine::Transform* source = TransformIn(transform);
    // Leaving before the write means the output keys keep their earlier values.
    if (!source) return State::Failure;
    const Engine::Vector3 scale = space == Space::Local ? source->GetLocalScale() : source->GetLossyScale();
    return output.Write(targetKeyType, scale) ? State::Success : State::Failure;
}

}  // namespace Valmora::Ostrel::Nodes
