#pragma once

#include <cstdint>
#include <string>

#include "behaviour_tree/DecoratorNode.h"
#include "engine/core/Enum.h"

namespace Valmora::Ostrel::Nodes {

/// Lets its branch run to a result once per runner; every later visit returns at once, without
/// touching the child, either the result of that run (`OwnLastState`) or `stateOnCompleted`
/// (`Custom`).
///
/// Only a finished run (`Success` or `Failure`, also when a decorator above cuts it short with
/// a result) counts. A run that is aborted, or left behind by a composite with `Running`, has
/// not executed the branch; it does not use up the one execution, and the next visit runs the
/// branch afresh. Recording such a run would make every later visit return `Aborted` or
/// `Running` for good, which freezes the branch and everything above it.
class OneTimeExecutionDecorator final : public DecoratorNode {
    ENGINE_OBJECT(OneTimeExecutionDecorator, DecoratorNode)

public:
    enum class CompletedStateType : std::int32_t { OwnLastState = 0, Custom = 1 };

    OneTimeExecutionDecorator() { DeclareEmptyFlowUpdate(); }
    ~OneTimeExecutionDecorator() override;

    /// "One Time Execution: Completed" or "One Time Execution: Waiting".
    [[nodiscard]] std::string GetDescription() const override;

    void SetCompletedStateType(CompletedStateType value) { completedStateType = value; }
    void SetStateOnCompleted(State value) { stateOnCompleted = value; }
    [[nodiscard]] bool IsCompleted() const { return completed; }
    [[nodiscard]] State GetCompletedState() const { return completedState; }

    void OnFlowUpdate() override {}
    void VisitFields(Engine::FieldVisitor& visit) override;

protected:
    State OnUpdate() override;
    void OnExit() override;

private:
    CompletedStateType completedStateType = CompletedStateType::OwnLastState;
    State stateOnCompleted = State::Success;

    State completedState = State::Running;  // run-time only
    bool completed = false;                 // run-time only; never cleared
};

}  // namespace Valmora::Ostrel::Nodes

ENGINE_ENUM(Valmora::Ostrel::Nodes::OneTimeExecutionDecorator::CompletedStateType,
            {"OwnLastState",
             Valmora::Ostrel::Nodes::OneTimeExecutionDecorator::CompletedStateType::OwnLastState},
            {"Custom", Valmora::Ostrel::Nodes::OneTimeExecutionDecorator::CompletedStateType::Custom})
