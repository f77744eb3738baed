/*
 * Tries children from a saved index, passing on the first result other than `Failure`.
 */
#include "behaviour_tree/composites/SelectorNode.h"

namespace Valmora::Ostrel::Nodes {

SelectorNode::~SelectorNode() = default;

void SelectorNode::OnEntry() {
    current = 0;
}

State SelectorNode::OnUpdate() {
    for (int i = current; i < GetChildCount(); ++i) {
        // Saved before ticking, so the next tick resumes at a running child.
        current = i;
        Node* child = GetChild(i);
        if (!child) continue;
        const State result = child->Update();
        if (result != State::Failure) return result;
    }
    return State::Failure;
}

}  // namespace Valmora::Ostrel::Nodes
