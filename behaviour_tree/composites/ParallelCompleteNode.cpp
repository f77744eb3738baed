#include "behaviour_tree/composites/ParallelCompleteNode.h"

namespace Valmora::Ostrel::Nodes {

ParallelCompleteNode::~ParallelCompleteNode() = default;

State ParallelCompleteNode::OnUpdate() {
    if (childrenLeftToExecute.empty()) return State::Running;
    for (std::size_t i = 0; i < childrenLeftToExecute.size(); ++i) {
        if (!ShouldTick(i)) continue;
        Node* child = GetChild(static_cast<int>(i));
        if (!child) {
            AbortRunningChildren();
            return State::Failure;
        }
        const State result = child->Update();
        if (result != State::Running) {
            AbortRunningChildren();
            return result;
        }
        childrenLeftToExecute[i] = result;
    }
    return State::Running;
}

}  // namespace Valmora::Ostrel::Nodes
