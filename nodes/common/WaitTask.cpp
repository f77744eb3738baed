#include "nodes/common/WaitTask.h"

#include "engine/core/Field.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "nodes/NodeText.h"

namespace Valmora::Ostrel::Nodes {

WaitTask::~WaitTask() = default;

void WaitTask::VisitFields(Engine::FieldVisitor& visit) {
    visit.Field("waitTime", waitTime);
    visit.Field("randomDeviation", randomDeviation);
    Super::VisitFields(visit);
}

void WaitTask::OnEntry() {
    startTime = Engine::Time::GetTime();
    // Shifting the start rather than the wait keeps the wait time itself live: a key changed
    // mid-wait still applies, offset included. One draw per entry keeps seeded runs stable.
    if (randomDeviation) {
        const float deviation = randomDeviation->GetValue();
        if (deviation > 0.0f) startTime += Engine::Random::Range(-deviation, deviation);
    }
}

State WaitTask::OnUpdate() {
    if (!waitTime) return State::Failure;
    // Strict: within the frame of entry the elapsed time is 0, so even a zero wait lasts until
    // game time has advanced.
    return waitTime->GetValue() < Engine::Time::GetTime() - startTime ? State::Success : State::Running;
}

std::optional<float> WaitTask::GetProgress() const {
    if (!waitTime) return std::nullopt;
    const float wait = waitTime->GetValue();
    // A zero wait is complete as soon as it can be: show it full rather than as 0/0.
    if (wait == 0.0f) return 1.0f;
    return (Engine::Time::GetTime() - startTime) / wait;
}

std::string WaitTask::GetDescription() const {
    if (!waitTime) return "Wait: None";
    std::string text = "Wait: " + waitTime->ToString();
    // Shown whatever its value: a deviation key is configured, even when it currently holds 0.
    if (randomDeviation) text += "\u00B1" + randomDeviation->ToString();
    return text + "s";
}

}  // namespace Valmora::Ostrel::Nodes
