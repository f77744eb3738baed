#include "behaviour_tree/AuxiliaryNode.h"

#include "behaviour_tree/BehaviourTree.h"

namespace Valmora::Ostrel {

AuxiliaryNode::~AuxiliaryNode() = default;

State AuxiliaryNode::Update() {
    if (!child) return State::Failure;
    return RunProtocol();
}

void AuxiliaryNode::OnInitialize() {
    // The tree owns this node, so the registration never outlives either of them.
    if (tree && HasFlowUpdate()) tree->AddFlowNode(*this);
}

void AuxiliaryNode::ResetChild(State leaveState) {
    if (child) child->Restore(leaveState);
}

}  // namespace Valmora::Ostrel
