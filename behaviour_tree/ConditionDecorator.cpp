#include "behaviour_tree/ConditionDecorator.h"

#include "engine/core/Field.h"

namespace Valmora::Ostrel {

ConditionDecorator::~ConditionDecorator() = default;

void ConditionDecorator::VisitFields(Engine::FieldVisitor& visit) {
    visit.Field("inverseCondition", inverseCondition);
    visit.Field("waitUntilTrue", waitUntilTrue);
    Super::VisitFields(visit);
}

State ConditionDecorator::OnUpdate() {
    // Computed on every tick, also while running: conditions may have side effects that
    // designers rely on (a path query refreshing its cache), and it keeps the cost predictable.
    const bool condition = CalculateResult() != inverseCondition;
    if (!condition && !running) return waitUntilTrue ? State::Running : State::Failure;
    running = true;
    return UpdateChild();
}

void ConditionDecorator::OnExit() {
    running = false;
}

}  // namespace Valmora::Ostrel
