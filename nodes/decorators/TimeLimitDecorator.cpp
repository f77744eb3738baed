/*
 * Times a branch from the moment it is entered: entry stamps the game clock, and an update ticks
 * the child first, then measures the elapsed time against the key.
 */
#include "nodes/decorators/TimeLimitDecorator.h"

#include "engine/core/Field.h"
#include "engine/core/Time.h"

namespace Valmora::Ostrel::Nodes {

TimeLimitDecorator::~TimeLimitDecorator() = default;

void TimeLimitDecorator::VisitFields(Engine::FieldVisitor& visit) {
    visit.Field("timeLimit", timeLimit);
    Super::VisitFields(visit);
}

void TimeLimitDecorator::OnEntry() {
    startTime = Engine::Time::GetTime();
}

State TimeLimitDecorator::OnUpdate() {
    if (!timeLimit) return State::Failure;
    const State result = UpdateChild();
    if (result != State::Running) return result;
    if (Engine::Time::GetTime() - startTime >= timeLimit->GetValue()) {
        // The child is still running here, so it is cut short before this node reports failure.
        // With a limit of 2 and entry at time 10, that happens on the first tick at 12 or later.
        ResetChild(State::Failure);
        return State::Failure;
    }
    return State::Running;
}

std::optional<float> TimeLimitDecorator::GetProgress() const {
    if (!timeLimit) return std::nullopt;
    return (Engine::Time::GetTime() - startTime) / timeLimit->GetValue();
}

std::string TimeLimitDecorator::GetDescription() const {
    if (!timeLimit) return "Time Limit: Failed after None";
    return "Time Limit: Failed after " + timeLimit->ToString() + "s";
}

}  // namespace Valmora::Ostrel::Nodes
