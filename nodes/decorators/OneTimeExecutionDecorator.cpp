#include "nodes/decorators/OneTimeExecutionDecorator.h"

#include "engine/core/Field.h"

namespace Valmora::Ostrel::Nodes {

OneTimeExecutionDecorator::~OneTimeExecutionDecorator() = default;

void OneTimeExecutionDecorator::VisitFields(Engine::FieldVisitor& visit) {
    visit.Field("completedStateType", completedStateType);
    visit.Field("stateOnCompleted", stateOnCompleted);
    Super::VisitFields(visit);
}

State OneTimeExecutionDecorator::OnUpdate() {
    if (!completed) return UpdateChild();
    return completedStateType == CompletedStateType::Custom ? stateOnCompleted : completedState;
}

void OneTimeExecutionDecorator::OnExit() {
    // `state` is the result this decorator is left with: its own result when it finishes, the
    // restoring state when cut short, `Aborted` when aborted.
    if (!IsFinished(state)) return;
    completed = true;
    completedState = state;
}

std::string OneTimeExecutionDecorator::GetDescription() const {
    return completed ? "One Time Execution: Completed" : "One Time Execution: Waiting";
}

}  // namespace Valmora::Ostrel::Nodes
