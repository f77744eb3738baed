/*
 * Waits for a time taken from a key. Entry stores the start and the wait, and each update only
 * compares elapsed game time with them, so entry has to run first.
 */
#include "nodes/common/WaitBlackboardTimeTask.h"

#include <cstdint>

#include "blackboard/KeyUtilities.h"
#include "engine/core/Field.h"
#include "engine/core/Time.h"
#include "nodes/NodeText.h"

namespace Valmora::Ostrel::Nodes {

WaitBlackboardTimeTask::~WaitBlackboardTimeTask() = default;

void WaitBlackboardTimeTask::VisitFields(Engine::FieldVisitor& visit) {
    visit.Field("key", key);
    Super::VisitFields(visit);
}

void WaitBlackboardTimeTask::OnEntry() {
    startTime = Engine::Time::GetTime();
    // Reset on each entry: with no key, or one that gives no number, the wait of an earlier run
    // would otherwise still apply.
    waitTime = 0.0f;
    if (!key) return;
    // Integer first: a whole number of seconds is the common case for designer-set delays.
    std::int32_t seconds = 0;
    if (KeyUtilities::TryGetInt(key.get(), seconds)) {
        waitTime = static_cast<float>(seconds);
    } else {
        float value = 0.0f;
        if (KeyUtilities::TryGetFloat(key.get(), value)) waitTime = value;
    }
}

State WaitBlackboardTimeTask::OnUpdate() {
    // With a wait of 2 entered at time 10, time 12 still gives `Running` and 12.5 gives `Success`.
    // A negative wait succeeds at the first update.
    return waitTime < Engine::Time::GetTime() - startTime ? State::Success : State::Running;
}

std::string WaitBlackboardTimeTask::GetDescription() const {
    return "Wait Blackboard Time: " + KeyNameOrNone(key);
}

}  // namespace Valmora::Ostrel::Nodes
