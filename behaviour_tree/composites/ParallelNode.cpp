/*
 * Ticks the children in one pass and lets a rule table turn their results into the parallel's own.
 * Entry resets a per-child array; each update walks it by index, storing results that let the pass
 * go on, while an ending result aborts the children still marked `Running`.
 */
#include "behaviour_tree/composites/ParallelNode.h"

#include <algorithm>

#include "engine/core/Field.h"

namespace Valmora::Ostrel::Nodes {

ParallelNode::~ParallelNode() = default;

void ParallelNode::VisitFields(Engine::FieldVisitor& visit) {
    visit.Field("skipLeftNodes", skipLeftNodes);
    Super::VisitFields(visit);
}

void ParallelNode::OnInitialize() {
    CompositeNode::OnInitialize();
    childrenLeftToExecute.reserve(children.size());
}

void ParallelNode::OnEntry() {
    const auto count = static_cast<std::size_t>(GetChildCount());
    // A changed count resizes the array; with an unchanged count, the fill below clears the
    // results left by the previous activation.
    if (childrenLeftToExecute.size() != count) childrenLeftToExecute.assign(count, State::Running);
    std::fill(childrenLeftToExecute.begin(), childrenLeftToExecute.end(), State::Running);
}

State ParallelNode::OnUpdate() {
    // Every child must succeed; the first failure or abort ends the parallel with it.
    static constexpr FinishingRule kAllSucceed{
        .onChildResult = {State::Running, State::Failure, State::Aborted, State::Running},
        .whenSettled = State::Success};
    return UpdateChildren(kAllSucceed);
}

State ParallelNode::UpdateChildren(const FinishingRule& rule) {
    if (childrenLeftToExecute.empty()) return rule.whenSettled;
    bool anyRunning = false;
    for (std::size_t i = 0; i < childrenLeftToExecute.size(); ++i) {
        if (skipLeftNodes && childrenLeftToExecute[i] != State::Running) continue;
        Node* child = GetChild(static_cast<int>(i));
        if (!child) {
            AbortRunningChildren();
            return State::Failure;
        }
        const State result = child->Update();
        // Under `kAllSucceed`, a child's `Success` maps to `Running`, so it is stored and the loop
        // goes on; `Failure` maps to itself and returns before later children are ticked.
        const State ending = rule.onChildResult[static_cast<std::size_t>(result)];
        if (ending != State::Running) {
            AbortRunningChildren();
            return ending;
        }
        childrenLeftToExecute[i] = result;
        anyRunning = anyRunning || result == State::Running;
    }
    // With skipping on, results Success, Running, Success give `Running`; the next tick runs only
    // the second child, and its success settles the parallel.
    return anyRunning ? State::Running : rule.whenSettled;
}

void ParallelNode::AbortRunningChildren() {
    for (std::size_t i = 0; i < childrenLeftToExecute.size(); ++i) {
        if (childrenLeftToExecute[i] != State::Running) continue;
        if (Node* child = GetChild(static_cast<int>(i))) child->Abort();
    }
}

}  // namespace Valmora::Ostrel::Nodes
