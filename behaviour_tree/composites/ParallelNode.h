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

    /// When a parallel finishes: what each child result makes of the parallel, and what it
    /// returns when nothing ended it.
    struct FinishingRule {
        /// Indexed by a child's result: the parallel's result when that child result ends it,
        /// `Running` when the parallel goes on (the child's result is then stored).
        State onChildResult[4];
        /// The result without children, and after a pass in which no child ended the parallel
        /// and none ran on.
        State whenSettled;
    };
    /// The loop every parallel runs: each child still to run (all of them without
    /// `skipLeftNodes`) is ticked in order; a missing child fails the parallel, and a result
    /// that `rule` says ends it aborts the running children. `Running` while a child ticked in
    /// this pass runs on.
    State UpdateChildren(const FinishingRule& rule);

    bool skipLeftNodes = true;
    std::vector<State> childrenLeftToExecute;
};

}  // namespace Valmora::Ostrel::Nodes
