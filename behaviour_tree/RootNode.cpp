/*
 * Passes ticks, traversal and copying from the top of a tree to its single child, which may be
 * missing. Copying has two routes: Clone copies the subtree recursively, while OnClone replaces
 * the child pointer with the copy that CloneData gives for it.
 */
#include "behaviour_tree/RootNode.h"

#include "behaviour_tree/BehaviourTree.h"
#include "behaviour_tree/CloneData.h"
#include "blackboard/Blackboard.h"
#include "engine/core/Field.h"

namespace Valmora::Ostrel {

RootNode::~RootNode() = default;

void RootNode::VisitFields(Engine::FieldVisitor& visit) {
    visit.Field("child", child, Engine::kFieldHidden);
    Super::VisitFields(visit);
}

void RootNode::SetupParentReference() {
    if (child) child->SetParent(this);
}

void RootNode::Traverse(NodeVisitor visitor) {
    visitor(*this);
    if (child) child->Traverse(visitor);
}

void RootNode::OnClone(const CloneData& cloneData) {
    child = cloneData.CopyOf(child.get());
}

State RootNode::Update() {
    // OnUpdate dereferences `child` unchecked, so the protocol must not start without one.
    if (!child) return State::Failure;
    return RunProtocol();
}

std::shared_ptr<Node> RootNode::Clone() {
    auto copy = std::static_pointer_cast<RootNode>(Node::Clone());
    // Gives the copy a subtree of its own in place of whatever the base copy left in the field.
    if (copy && child) copy->child = child->Clone();
    return copy;
}

std::string RootNode::GetDescription() const {
    if (tree && tree->GetBlackboard()) return tree->GetBlackboard()->GetName();
    return "None";
}

}  // namespace Valmora::Ostrel
