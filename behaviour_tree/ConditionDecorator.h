#pragma once

#include "behaviour_tree/DecoratorNode.h"

namespace Valmora::Ostrel {

/// A decorator that gates the start of its container with a condition polled on every tick.
///
/// While the decorator has not passed the tick on in this activation, a false condition fails
/// it (or, with `waitUntilTrue`, keeps it `Running` without ticking the container). Once it has
/// passed the tick on, it keeps doing so until it is left, whatever the condition does
/// meanwhile: the container finishes normally. Concrete decorators provide `CalculateResult`.
class ConditionDecorator : public DecoratorNode {
    ENGINE_OBJECT(ConditionDecorator, DecoratorNode)

public:
    ConditionDecorator() = default;
    ~ConditionDecorator() override;

    /// The condition, before `inverseCondition` is applied. Evaluated on every tick.
    [[nodiscard]] virtual bool CalculateResult() = 0;

    [[nodiscard]] bool InverseCondition() const { return inverseCondition; }
    void InverseCondition(bool value) { inverseCondition = value; }
    [[nodiscard]] bool WaitUntilTrue() const { return waitUntilTrue; }
    void WaitUntilTrue(bool value) { waitUntilTrue = value; }
    /// True once the decorator passed the tick on in this activation; cleared when it is left.
    [[nodiscard]] bool IsRunning() const { return running; }

    /// Does nothing; a subclass overrides it when it needs a hook after every tick.
    void OnFlowUpdate() override {}

    void VisitFields(Engine::FieldVisitor& visit) override;

protected:
    State OnUpdate() final;
    /// Clears `running`. Overrides must call it.
    void OnExit() override;

    bool inverseCondition = false;
    bool waitUntilTrue = false;
    bool running = false;
};

}  // namespace Valmora::Ostrel
