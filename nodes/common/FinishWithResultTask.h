#pragma once

#include "behaviour_tree/TaskNode.h"

namespace Valmora::Ostrel::Nodes {

/// Finishes on its first tick with `result` (default `Success`). Any stored state is returned
/// as it is, so `Running` keeps the task running for good.
class FinishWithResultTask final : public TaskNode {
    ENGINE_OBJECT(FinishWithResultTask, TaskNode)

public:
    FinishWithResultTask() = default;
    explicit FinishWithResultTask(State finishWith) : result(finishWith) {}
    ~FinishWithResultTask() override;

    [[nodiscard]] State GetResult() const { return result; }
    void SetResult(State value) { result = value; }

    void VisitFields(Engine::FieldVisitor& visit) override;

protected:
    State OnUpdate() override { return result; }

private:
    State result = State::Success;
};

}  // namespace Valmora::Ostrel::Nodes
