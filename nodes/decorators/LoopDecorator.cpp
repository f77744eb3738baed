#include "nodes/decorators/LoopDecorator.h"

#include <limits>

#include <fmt/format.h>

#include "engine/core/Field.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"

namespace Valmora::Ostrel::Nodes {

void LoopDecorator::LoopRange::VisitFields(Engine::FieldVisitor& visit) {
    visit.Field("x", x);
    visit.Field("y", y);
}

LoopDecorator::~LoopDecorator() = default;

void LoopDecorator::VisitFields(Engine::FieldVisitor& visit) {
    // "type" names an object's class in files, so the loop type is persisted as "loopType".
    visit.Field("loopType", type);
    visit.Field("numLoops", numLoops);
    visit.Field("rangeLoops", rangeLoops);
    visit.Field("infiniteLoopTimeoutTime", infiniteLoopTimeoutTime);
    visit.Field("finishState", finishState);
    visit.Field("untilType", untilType);
    Super::VisitFields(visit);
}

void LoopDecorator::OnEntry() {
    currentLoop = 0;
    startTime = Engine::Time::GetTime();
    storedLoopCount = numLoops;
    if (type == LoopType::RandomCount) {
        // The generator's integer range excludes its upper end; the designer's range includes it.
        const std::int32_t upper =
            rangeLoops.y == std::numeric_limits<std::int32_t>::max() ? rangeLoops.y : rangeLoops.y + 1;
        storedLoopCount = Engine::Random::Range(rangeLoops.x, upper);
    }
}

State LoopDecorator::OnUpdate() {
    switch (type) {
        case LoopType::Count:
        case LoopType::RandomCount: {
            const State result = UpdateChild();
            if (result != State::Running) ++currentLoop;
            // Failures do not end the loop: the count is of iterations, not of successes.
            return currentLoop < storedLoopCount ? State::Running : result;
        }
        case LoopType::Infinite: {
            (void)UpdateChild();
            if (infiniteLoopTimeoutTime <= 0.0f) return State::Running;
            if (Engine::Time::GetTime() - startTime >= infiniteLoopTimeoutTime) {
                ResetChild(finishState);
                return finishState;
            }
            return State::Running;
        }
        case LoopType::Until: {
            if (untilType == UntilType::UntilSuccess) {
                return UpdateChild() == State::Success ? State::Success : State::Running;
            }
            if (untilType == UntilType::UntilFailure) {
                return UpdateChild() == State::Failure ? State::Failure : State::Running;
            }
            return State::Failure;
        }
    }
    return State::Failure;
}

std::string LoopDecorator::GetDescription() const {
    std::string text = "Loop: ";
    switch (type) {
        case LoopType::Count:
            return text + fmt::format("{} loops", numLoops);
        case LoopType::RandomCount:
            return text + fmt::format("[{}, {}] loops", rangeLoops.x, rangeLoops.y);
        case LoopType::Infinite:
            // A timeout of exactly 0 reads as a timed loop although it loops for ever: the text
            // follows the field as the designer set it.
            if (infiniteLoopTimeoutTime < 0.0f) return text + "infinite";
            return text + fmt::format("loop for {} seconds", infiniteLoopTimeoutTime);
        case LoopType::Until:
            return text + (untilType == UntilType::UntilSuccess ? "Until Success" : "Until Failure");
    }
    return text;
}

}  // namespace Valmora::Ostrel::Nodes
