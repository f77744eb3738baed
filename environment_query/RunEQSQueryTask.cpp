#include "environment_query/RunEQSQueryTask.h"

#include "engine/core/Field.h"
#include "environment_query/RunQueryIntoKey.h"

namespace Valmora::Ostrel::EQS {

const RunEQSQueryTask* RunEQSQueryTask::debuger = nullptr;

RunEQSQueryTask::~RunEQSQueryTask() {
    // The pointer is for debugging views only; it must not outlive the task it names.
    if (debuger == this) debuger = nullptr;
}

void RunEQSQueryTask::VisitFields(Engine::FieldVisitor& visit) {
    visit.Field("key", key, Engine::kFieldNonLocal);
    visit.Field("environmentQuery", environmentQuery);
    visit.Field("sampling", sampling);
    Super::VisitFields(visit);
}

std::string RunEQSQueryTask::GetDescription() const {
    return "Run EQS Query: " + (environmentQuery ? environmentQuery->GetName() : std::string("None"));
}

void RunEQSQueryTask::OnEntry() {
    Super::OnEntry();
    debuger = this;
}

State RunEQSQueryTask::OnUpdate() {
    if (!environmentQuery || !key) return State::Failure;
    return RunQueryIntoKey(*this, *environmentQuery, sampling, *key) ? State::Success : State::Failure;
}

}  // namespace Valmora::Ostrel::EQS
