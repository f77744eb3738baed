#include "behaviour_tree/composites/ParallelSelectorNode.h"

namespace Valmora::Ostrel::Nodes {

ParallelSelectorNode::~ParallelSelectorNode() = default;

State ParallelSelectorNode::OnUpdate() {
    if (childrenLeftToExecute.empty()) return State::Failure;
    bool anyRunning = false;
    for (std::size_t i = 0; i < childrenLeftToExecute.size(); ++i) {
        if (!ShouldTick(i)) continue;
        Node* child = GetChild(static_cast<int>(i));
        if (!child) {
            AbortRunningChildren();
            return State::Failure;
        }
        const State result = child->Update();
        if (result == State::Success || result == State::Aborted) {
            // An aborted child ends the parallel like a success. When the abort covered the
            // parallel itself, its own tick protocol discards this result and reports `Aborted`.
            AbortRunningChildren();
            return State::Success;
        }
        childrenLeftToExecute[i] = result;
        anyRunning = anyRunning || result == State::Running;
    }
    return anyRunning ? State::Running : State::Failure;
}

}  // namespace Valmora::Ostrel::Nodes
