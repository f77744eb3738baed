#pragma once

#include <vector>

#include "behaviour_tree/CompositeNode.h"

namespace Valmora::Ostrel::Nodes {

/// Ticks all its children in the same tick: succeeds once every child has succeeded, fails (or
/// is aborted) as soon as one child fails (or is aborted), stopping the others.
///
/// With `skipLeftNodes` (the default) a child that finished in this activation is not ticked
/// again; without it every child is ticked on every tick, finished ones entered anew, and only
/// the results of the current tick decide.
class ParallelNode : public CompositeNode {
    ENGINE_OBJECT(ParallelNode, CompositeNode)

public:
    ParallelNode() = default;
    ~ParallelNode() override;

    [[nodiscard]] bool GetSkipLeftNodes() const { return skipLeftNodes; }
    void SetSkipLeftNodes(bool value) { skipLeftNodes = value; }
    /// Per child: `Running` while it still has to run in this activation, otherwise its last
    /// result.
    [[nodiscard]] const std::vector<State>& GetChildrenLeftToExecute() const { return childrenLeftToExecute; }

    /// Sizes the per-child array for the children the node has now, so that entering it while
    /// the tree runs allocates nothing.
    void OnInitialize() override;

    void VisitFields(Engine::FieldVisitor& visit) override;

protected:
    /// Marks every child as still to run; the array is reallocated only when the number of
    /// children changed.
    void OnEntry() override;
    State OnUpdate() override;
    /// Aborts every child whose entry is still `Running`, which includes the child that has
    /// just ended the parallel (its abort then only runs `OnAbort` and resets its state).
    void AbortRunningChildren();
    /// The index loop shared by the parallels: whether child `index` is ticked in this pass.
    [[nodiscard]] bool ShouldTick(std::size_t index) const {
        return !skipLeftNodes || childrenLeftToExecute[index] == State::Running;
    }

    bool skipLeftNodes = true;
    std::vector<State> childrenLeftToExecute;
};

}  // namespace Valmora::Ostrel::Nodes
