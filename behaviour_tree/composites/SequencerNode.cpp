/*
 * Runs children from a saved index, passing on the first result other than `Success`.
 */
#include "behaviour_tree/composites/SequencerNode.h"

namespace Valmora::Ostrel::Nodes {

SequencerNode::~SequencerNode() = default;

void SequencerNode::OnEntry() {
    current = 0;
}

State SequencerNode::OnUpdate() {
    for (int i = current; i < GetChildCount(); ++i) {
        current = i;
        Node* child = GetChild(i);
        if (!child) return State::Failure;
        const State result = child->Update();
        if (result != State::Success) return result;
    }
    // Also reached when there are no children, so an empty sequence succeeds.
    return State::Success;
}

}  // namespace Valmora::Ostrel::Nodes
