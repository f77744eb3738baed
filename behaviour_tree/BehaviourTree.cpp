#include "behaviour_tree/BehaviourTree.h"

#include <algorithm>
#include <utility>

#include "behaviour_tree/AuxiliaryNode.h"
#include "behaviour_tree/BehaviourRunner.h"
#include "behaviour_tree/CompositeNode.h"
#include "behaviour_tree/DecoratorNode.h"
#include "behaviour_tree/OwnedNodes.h"
#include "behaviour_tree/RootNode.h"
#include "behaviour_tree/TaskNode.h"
#include "behaviour_tree/TreeEditorLayout.h"
#include "blackboard/Blackboard.h"
#include "blackboard/KeyBinding.h"
#include "engine/assets/FieldKinds.h"
#include "engine/core/Errors.h"
#include "engine/core/Field.h"

namespace Valmora::Ostrel {

namespace {

/// Depth-first search for the path from `current` to `target`, collected bottom-up.
bool SearchPath(Node* current, const Node* target, std::vector<Node*>& path) {
    if (current == target) {
        path.push_back(current);
        return true;
    }
    if (current->IsA<WrapNode>()) {
        // A decorator is found at its container; services are not matched this way.
        for (const auto& decorator : static_cast<WrapNode*>(current)->GetDecorators()) {
            if (decorator.get() == target) {
                path.push_back(current);
                return true;
            }
        }
    }
    for (const std::shared_ptr<Node>& child : BehaviourTree::GetChildren(current)) {
        if (child && SearchPath(child.get(), target, path)) {
            path.push_back(current);
            return true;
        }
    }
    return false;
}

}  // namespace

BehaviourTree::BehaviourTree() = default;
BehaviourTree::~BehaviourTree() = default;

void BehaviourTree::VisitFields(Engine::FieldVisitor& visit) {
    visit.Field("blackboard", blackboard);
    visit.Field("updateMode", updateMode);
    visit.Field("tickRate", tickRate);
    visit.Field("rootNode", rootNode, Engine::kFieldHidden);
    visit.Field("nodes", nodes, Engine::kFieldHidden);
    Super::VisitFields(visit);
}

void BehaviourTree::SetBlackboard(std::shared_ptr<Blackboard> value) {
    blackboard = std::move(value);
}

TreeEditorLayout& BehaviourTree::EditEditorLayout() {
    if (!editorLayout) editorLayout = std::make_unique<TreeEditorLayout>();
    return *editorLayout;
}

void BehaviourTree::SetRootNode(std::shared_ptr<Node> node) {
    rootNode = std::move(node);
}

std::shared_ptr<BehaviourTree> BehaviourTree::Clone() {
    auto copy = Engine::CloneAs<BehaviourTree>(*this);
    copy->name = name;
    if (rootNode) {
        copy->rootNode = rootNode->Clone();
        copy->RebuildNodes();
    } else {
        // Without a structure there is nothing of its own to list; the engine copy would
        // otherwise keep pointing at the asset's nodes.
        copy->nodes.clear();
    }
    return copy;
}

void BehaviourTree::RebuildNodes() {
    nodes.clear();
    if (!rootNode) return;
    // `Traverse` yields references; the owning pointers are found through the node fields.
    std::vector<std::pair<const Node*, std::shared_ptr<Node>>> owned;
    owned.reserve(nodes.capacity() + 1);
    owned.emplace_back(rootNode.get(), rootNode);
    for (std::size_t i = 0; i < owned.size(); ++i) {
        ForEachOwnedNode(*owned[i].second,
                         [&owned](std::string_view, int, const std::shared_ptr<Node>& node) {
                             if (node) owned.emplace_back(node.get(), node);
                         });
    }
    std::sort(owned.begin(), owned.end(),
              [](const auto& a, const auto& b) { return std::less<const Node*>()(a.first, b.first); });
    rootNode->Traverse([this, &owned](Node& node) {
        auto it = std::lower_bound(owned.begin(), owned.end(), &node, [](const auto& entry, const Node* key) {
            return std::less<const Node*>()(entry.first, key);
        });
        if (it != owned.end() && it->first == &node) nodes.push_back(it->second);
    });
}

void BehaviourTree::Initialize(BehaviourRunner* owner) {
    Initialize(owner, owner ? owner->GetBlackboard().get() : nullptr);
}

void BehaviourTree::Initialize(BehaviourRunner* owner, Blackboard* runtimeBlackboard) {
    running = true;
    const KeyNameMap keys = BuildKeyNameMap(runtimeBlackboard);
    if (!rootNode) return;
    int counter = -1;
    // Pre-order: a node's decorators are initialised before it, and a composite links its
    // children (`SetupParentReference`) before they are initialised.
    rootNode->Traverse([&](Node& node) {
        InitializeKeys(node, keys);
        node.Initialize(owner, this, counter++);
    });
    // A jump's path is never longer than the tree has nodes: room for it now spares the first
    // jumps of every runner an allocation in the middle of play.
    jumpPath.reserve(static_cast<std::size_t>(counter) + 1);
}

void BehaviourTree::OnStart() {
    if (rootNode) rootNode->Traverse([](Node& node) { node.OnStart(); });
}

State BehaviourTree::OnUpdate() {
    if (!rootNode) return State::Failure;
    state = rootNode->Update();
    // The flow hooks are the first subscribers of `Updating` in effect: nodes registered by a
    // hook (none do) would first run on the next tick, as a subscription would.
    const std::size_t count = flowNodes.size();
    for (std::size_t i = 0; i < count; ++i) flowNodes[i]->OnFlowUpdate();
    if (!Updating.Empty()) RaiseUpdating();
    return state;
}

// Apart from the tick, which then needs no register saves for a raise nobody listens to.
[[gnu::noinline]] void BehaviourTree::RaiseUpdating() const {
    Updating.Raise();
}

void BehaviourTree::UpdateCurrentNode(Node& node) {
    if (node.IsAuxiliary()) {
        currentNode = static_cast<AuxiliaryNode&>(node).GetContainerNode();
    } else {
        currentNode = &node;
    }
}

void BehaviourTree::JumpToNode(Node* jumpNode) {
    if (currentNode && currentNode->IsA<TaskNode>() && static_cast<TaskNode*>(currentNode)->IgnoreAbortSelf())
        return;
    if (!jumpNode || !rootNode) throw Engine::InvalidOperationError("A jump needs a target inside the tree.");
    // Take the reusable buffer: an abort below may trigger another jump, which then uses its own.
    std::vector<Node*> path;
    path.swap(jumpPath);
    path.clear();
    if (!SearchPath(rootNode.get(), jumpNode, path)) {
        throw Engine::InvalidOperationError("The jump target " + jumpNode->GetType().Name() +
                                            " is not a node of this tree.");
    }
    std::reverse(path.begin(), path.end());
    Jumping.Raise(*jumpNode);
    rootNode->AbortByOrder(jumpNode->GetOrder());
    for (std::size_t i = 0; i + 1 < path.size(); ++i) {
        if (!path[i]->IsA<CompositeNode>()) continue;
        Node* next = path[i + 1];
        static_cast<CompositeNode*>(path[i])->JumpToNode(next->IsA<WrapNode>() ? next : nullptr);
    }
    if (path.capacity() > jumpPath.capacity()) jumpPath.swap(path);
}

// ---- class-level queries ------------------------------------------------------------------------

void BehaviourTree::Traverse(Node* node, NodeVisitor visitor) {
    if (node) node->Traverse(visitor);
}

std::span<const std::shared_ptr<Node>> BehaviourTree::GetChildren(const Node* node) {
    if (!node) return {};
    if (node->IsA<CompositeNode>()) {
        const auto& children = static_cast<const CompositeNode*>(node)->GetChildren();
        return {children.data(), children.size()};
    }
    if (node->IsExactly<RootNode>()) {
        const auto& child = static_cast<const RootNode*>(node)->GetChildPointer();
        if (child) return {&child, 1};
    }
    return {};
}

LazySequence<Node*> BehaviourTree::IterateChildren(Node* node) {
    if (node && node->IsA<CompositeNode>()) {
        auto* composite = static_cast<CompositeNode*>(node);
        std::size_t index = 0;
        return LazySequence<Node*>([composite, index](Node*& item) mutable {
            if (index >= composite->GetChildren().size()) return false;
            item = composite->GetChildren()[index++].get();
            return true;
        });
    }
    if (node && node->IsExactly<RootNode>()) {
        auto* root = static_cast<RootNode*>(node);
        bool done = false;
        return LazySequence<Node*>([root, done](Node*& item) mutable {
            if (done || !root->GetChild()) return false;
            done = true;
            item = root->GetChild();
            return true;
        });
    }
    return LazySequence<Node*>(nullptr);
}

std::optional<std::vector<Node*>> BehaviourTree::TraversePath(Node* node, const Node* searchingNode) {
    if (!node) return std::nullopt;
    std::vector<Node*> path;
    if (!SearchPath(node, searchingNode, path)) return std::nullopt;
    std::reverse(path.begin(), path.end());
    return path;
}

bool BehaviourTree::IsSubNode(const Node* node, const Node* checkNode) {
    const Node* parent = node->GetParent();
    if (!parent || !parent->IsA<CompositeNode>()) return true;
    const Node* next = static_cast<const CompositeNode*>(parent)->NextChild(node);
    if (!next) return true;
    if (next->GetOrder() == node->GetOrder()) return true;
    return node->GetOrder() <= checkNode->GetOrder() && checkNode->GetOrder() < next->GetOrder();
}

}  // namespace Valmora::Ostrel
