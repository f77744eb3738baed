#include "environment_query/RunEQSQueryTask.h"

#include "engine/core/Field.h"
#include "engine/core/World.h"
#include "environment_query/RunQueryIntoKey.h"

namespace Valmora::Ostrel::EQS {

namespace {

struct Debuger {
    const RunEQSQueryTask* task = nullptr;
};

}  // namespace

RunEQSQueryTask::~RunEQSQueryTask() {
    // The pointer is for debugging views only; it must not outlive the task it names. A tree's
    // asset may go after its world: then there is nothing to clear.
    Engine::World* world = Engine::World::TryCurrent();
    if (Debuger* debuger = world ? world->Find<Debuger>() : nullptr; debuger && debuger->task == this)
        debuger->task = nullptr;
}

const RunEQSQueryTask* RunEQSQueryTask::GetDebuger() {
    return Engine::World::Current().Get<Debuger>().task;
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
    Engine::World::Current().Get<Debuger>().task = this;
}

State RunEQSQueryTask::OnUpdate() {
    if (!environmentQuery || !key) return State::Failure;
    return RunQueryIntoKey(*this, *environmentQuery, sampling, *key) ? State::Success : State::Failure;
}

}  // namespace Valmora::Ostrel::EQS
