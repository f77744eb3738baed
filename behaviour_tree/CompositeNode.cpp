#include "behaviour_tree/CompositeNode.h"

#include <algorithm>
#include <functional>
#include <string>

#include "behaviour_tree/CloneData.h"
#include "behaviour_tree/DecoratorNode.h"
#include "behaviour_tree/ServiceNode.h"
#include "engine/core/Errors.h"
#include "engine/core/Field.h"

namespace Valmora::Ostrel {

namespace {

template <class List>
bool AnyStarted(const List& list) {
    for (const auto& entry : list) {
        if (entry && entry->IsStarted()) return true;
    }
    return false;
}

/// False only when no node of `node`'s subtree can be started, so that restoring it would visit
/// every node and leave none. A task's subtree is its decorators, itself and its services (its
/// traversal is final); a composite that keeps the composite traversal is followed into its
/// children; any other node may hold anything. This saves the visits of every branch a
/// composite leaves behind untouched, on every finish. Inline, so the common case (an idle task
/// without auxiliaries) costs no call.
bool MayHoldStartedNodesBelow(const Node& node);

inline bool MayHoldStartedNodes(const Node& node) {
    if (node.IsStarted()) return true;
    if (node.IsTask()) {
        const auto& task = static_cast<const WrapNode&>(node);
        return AnyStarted(task.GetDecorators()) || AnyStarted(task.GetServices());
    }
    return MayHoldStartedNodesBelow(node);
}

/// `MayHoldStartedNodes` for a node that is neither started nor a task.
bool MayHoldStartedNodesBelow(const Node& node) {
    if (!node.HasCompositeTraversal()) return true;
    const auto& composite = static_cast<const CompositeNode&>(node);
    if (AnyStarted(composite.GetDecorators()) || AnyStarted(composite.GetServices())) return true;
    for (const auto& child : composite.GetChildren()) {
        if (child && MayHoldStartedNodes(*child)) return true;
    }
    return false;
}

}  // namespace

CompositeNode::~CompositeNode() = default;

void CompositeNode::VisitFields(Engine::FieldVisitor& visit) {
    visit.Field("children", children, Engine::kFieldHidden);
    Super::VisitFields(visit);
}

bool CompositeNode::RemoveChild(const Node* node) {
    auto it =
        std::find_if(children.begin(), children.end(), [node](const auto& c) { return c.get() == node; });
    if (it == children.end()) return false;
    children.erase(it);
    return true;
}

Node* CompositeNode::NextChild(const Node* child) const {
    auto it = std::lower_bound(
        childIndexes.begin(), childIndexes.end(), child,
        [](const auto& entry, const Node* key) { return std::less<const Node*>()(entry.first, key); });
    if (it == childIndexes.end() || it->first != child) return nullptr;
    const auto next = static_cast<std::size_t>(it->second) + 1;
    return next < children.size() ? children[next].get() : nullptr;
}

void CompositeNode::JumpToNode(const Node* jumpNode) {
    if (!jumpNode) return;
    auto listed = std::find_if(children.begin(), children.end(),
                               [jumpNode](const auto& c) { return c.get() == jumpNode; });
    if (listed == children.end()) return;
    if (!started) {
        OnEntry();
        started = true;
    }
    // `current` indexes what `GetChild` yields. For most composites that is `children`; a
    // composite that draws its own order on entry (the random selector) must resume at the
    // named child's position in that order, which `OnEntry` above has just drawn if needed.
    const int count = GetChildCount();
    for (int i = 0; i < count; ++i) {
        if (GetChild(i) == jumpNode) {
            current = i;
            return;
        }
    }
    current = static_cast<int>(listed - children.begin());
}

void CompositeNode::SetupParentReference() {
    WrapNode::SetupParentReference();
    childIndexes.clear();
    childIndexes.reserve(children.size());
    for (std::size_t i = 0; i < children.size(); ++i) {
        if (!children[i]) continue;
        children[i]->SetParent(this);
        childIndexes.emplace_back(children[i].get(), static_cast<int>(i));
    }
    std::sort(childIndexes.begin(), childIndexes.end(),
              [](const auto& a, const auto& b) { return std::less<const Node*>()(a.first, b.first); });
    auto duplicate = std::adjacent_find(childIndexes.begin(), childIndexes.end(),
                                        [](const auto& a, const auto& b) { return a.first == b.first; });
    if (duplicate != childIndexes.end()) {
        throw Engine::DuplicateKeyError("The " + duplicate->first->GetType().Name() + " at child index " +
                                        std::to_string(duplicate->second) + " of " + GetType().Name() +
                                        " is listed again at index " +
                                        std::to_string((duplicate + 1)->second) + ".");
    }
}

void CompositeNode::Traverse(NodeVisitor visitor) {
    WrapNode::Traverse(visitor);
    for (std::size_t i = 0; i < children.size(); ++i) {
        if (children[i]) children[i]->Traverse(visitor);
    }
}

State CompositeNode::Update() {
    if (children.empty()) return State::Failure;
    const State result = UpdateWrapped();
    if (result == State::Running) return result;
    // Children after `current` may still be started (parallels, jumps); leave them cleanly.
    // Children up to `current` were finished by the composite itself.
    for (std::size_t i = static_cast<std::size_t>(std::max(current + 1, 0)); i < children.size(); ++i) {
        Node* child = children[i].get();
        if (!child || !MayHoldStartedNodes(*child)) continue;
        child->Restore(State::Running);
    }
    return result;
}

std::shared_ptr<Node> CompositeNode::Clone() {
    children.erase(std::remove(children.begin(), children.end(), nullptr), children.end());
    if (children.capacity() != children.size()) children.shrink_to_fit();
    auto copy = std::static_pointer_cast<CompositeNode>(WrapNode::Clone());
    if (!copy) return nullptr;
    for (std::size_t i = 0; i < children.size() && i < copy->children.size(); ++i) {
        copy->children[i] = children[i]->Clone();
    }
    return copy;
}

void CompositeNode::OnClone(const CloneData& cloneData) {
    WrapNode::OnClone(cloneData);
    for (auto& child : children) child = cloneData.CopyOf(child.get());
}

}  // namespace Valmora::Ostrel
