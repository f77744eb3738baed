/*
 * Exposes the stored result as a field, ahead of the base's fields; the update simply returns that
 * result.
 */
#include "nodes/common/FinishWithResultTask.h"

#include "engine/core/Field.h"

namespace Valmora::Ostrel::Nodes {

FinishWithResultTask::~FinishWithResultTask() = default;

void FinishWithResultTask::VisitFields(Engine::FieldVisitor& visit) {
    visit.Field("result", result);
    Super::VisitFields(visit);
}

}  // namespace Valmora::Ostrel::Nodes
