#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "behaviour_tree/Interfaces.h"
#include "behaviour_tree/LazySequence.h"
#include "behaviour_tree/Node.h"
#include "behaviour_tree/State.h"
#include "behaviour_tree/UpdateMode.h"
#include "engine/core/Event.h"
#include "engine/core/InlineVector.h"
#include "engine/core/Object.h"

namespace Valmora::Ostrel {

class AuxiliaryNode;
class Blackboard;
class BehaviourRunner;
struct TreeEditorLayout;

/// A behaviour tree: an asset authored once against a blackboard asset, and, through `Clone`,
/// the private run-time tree of one runner.
///
/// Ticking never changes the asset (only synced keys of its blackboard), so any number of
/// agents share one asset. A run-time tree owns its node copies; its `blackboard` field keeps
/// referring to the blackboard asset, while the runner owns the run-time blackboard.
class BehaviourTree : public Engine::Object, public ICloneableTree {
    ENGINE_OBJECT(BehaviourTree, Engine::Object)

public:
    using NodeList = std::vector<std::shared_ptr<Node>>;

    BehaviourTree();
    ~BehaviourTree() override;

    // ---- running the tree -----------------------------------------------------------------------

    /// The run-time copy: the asset's fields, named as the asset, with a fresh copy of the whole
    /// node structure and `nodes` listing the copies in execution order. The copies are not
    /// started, have order -1 and belong to no runner yet.
    [[nodiscard]] virtual std::shared_ptr<BehaviourTree> Clone();
    /// Binds and initialises every node for `owner`, using the runner's run-time blackboard.
    void Initialize(BehaviourRunner* owner);
    /// The same with an explicit blackboard (nested trees; tools, with a null owner).
    ///
    /// In execution order, each node's key fields are bound by name to `blackboard`, then the
    /// node gets its owner, this tree and its order (the root -1, the next node 0, …), then
    /// `SetupParentReference` and `OnInitialize` run. An error stops initialisation and
    /// propagates; the nodes already done stay initialised.
    void Initialize(BehaviourRunner* owner, Blackboard* blackboard);
    /// Calls `OnStart` on every node, in execution order.
    void OnStart();
    /// One tick: `Failure` without a root (the state is left unchanged); otherwise the root's
    /// `Update`, stored as the tree's state, then the flow hooks (`AddFlowNode`), then
    /// `Updating`.
    State OnUpdate();
    /// Clears `running`.
    void OnStop() { running = false; }
    /// Moves execution to `jumpNode` (observer aborts): aborts every node numbered from it on,
    /// then walks the path from the root and makes each composite on it continue towards the
    /// target. Ignored while the current node is a task that ignores self aborts. Throws
    /// `Engine::InvalidOperationError` when `jumpNode` is not in this tree.
    void JumpToNode(Node* jumpNode);

    // ---- notifications --------------------------------------------------------------------------

    /// Raised after every tick. Decorators and services subscribe at initialisation.
    Engine::Event<> Updating;
    /// Raised by an observer jump that is about to abort, with its target; for tracing tools.
    Engine::Event<Node&> Jumping;
    /// Internal to the tools; nothing at run time raises it.
    Engine::Event<BehaviourTree&> BecameNativeAsset;

    // ---- content and settings -------------------------------------------------------------------

    [[nodiscard]] const std::shared_ptr<Blackboard>& GetBlackboard() const { return blackboard; }
    void SetBlackboard(std::shared_ptr<Blackboard> value);
    [[nodiscard]] UpdateMode GetUpdateMode() const { return updateMode; }
    void SetUpdateMode(UpdateMode mode) { updateMode = mode; }
    [[nodiscard]] int GetTickRate() const { return tickRate; }
    void SetTickRate(int count) { tickRate = count; }
    [[nodiscard]] bool IsRunning() const { return running; }
    [[nodiscard]] State GetState() const { return state; }
    [[nodiscard]] Node* GetRootNode() const { return rootNode.get(); }
    [[nodiscard]] const std::shared_ptr<Node>& GetRootNodePointer() const { return rootNode; }
    void SetRootNode(std::shared_ptr<Node> node);
    /// The list itself.
    [[nodiscard]] NodeList& GetNodes() { return nodes; }
    [[nodiscard]] const NodeList& GetNodes() const { return nodes; }
    void SetNodes(NodeList list) { nodes = std::move(list); }
    /// Rebuilds `nodes` from the structure under `rootNode`, in execution order.
    void RebuildNodes();
    [[nodiscard]] Node* GetCurrentNode() const { return currentNode; }

    /// The graph editor's node positions, groups and notes read from the asset's file; null when
    /// the file has none. Run-time copies (`Clone`) never have one.
    [[nodiscard]] const TreeEditorLayout* GetEditorLayout() const { return editorLayout.get(); }
    /// The same, made empty on first use (loaders, tools).
    [[nodiscard]] TreeEditorLayout& EditEditorLayout();

    // ---- called by the nodes of this tree -------------------------------------------------------

    /// Runs `node.OnFlowUpdate()` after every tick from now on, before `Updating` is raised.
    /// Decorators and services register at initialisation, in execution order; a plain list
    /// instead of a subscription each keeps the hook a direct call per node and tick.
    void AddFlowNode(AuxiliaryNode& node) { flowNodes.push_back(&node); }
    /// Records `node` as the node most recently entered; a decorator or service counts as its
    /// container. Called by the tick protocol when a node of this tree is entered.
    void UpdateCurrentNode(Node& node);
    /// Sets the current node as `UpdateCurrentNode` computed it (the tick protocol's fast path).
    void SetCurrentNode(Node* node) { currentNode = node; }

    // ---- class-level queries (they take nodes, not a tree) --------------------------------------

    /// `node->Traverse(visitor)` when `node` is not null.
    [[deprecated("Use Node.Traverse() implementation.")]] static void Traverse(Node* node,
                                                                               NodeVisitor visitor);
    /// A composite: a view of its own children list. A node of class exactly `RootNode`: its
    /// child, if it has one. Anything else: empty. The view reads the list in place.
    [[nodiscard]] static std::span<const std::shared_ptr<Node>> GetChildren(const Node* node);
    /// The children of a composite in list order (none entries included), the child of a node
    /// of class exactly `RootNode` if not none, nothing otherwise; lazily produced, single
    /// pass.
    [[nodiscard]] static LazySequence<Node*> IterateChildren(Node* node);
    /// The chain of nodes from `node` down to `searchingNode`, or down to the wrap node whose
    /// decorators hold `searchingNode`; none when it is not found (services are not matched).
    [[nodiscard]] static std::optional<std::vector<Node*>> TraversePath(Node* node,
                                                                        const Node* searchingNode);
    /// Whether `checkNode` lies in `node`'s branch by execution order. For a node without a
    /// following sibling (the last child of a composite, the root's child) every node counts as
    /// inside.
    [[nodiscard]] static bool IsSubNode(const Node* node, const Node* checkNode);

    void VisitFields(Engine::FieldVisitor& visit) override;

private:
    void RaiseUpdating() const;

    std::shared_ptr<Node> rootNode;
    State state = State::Running;
    bool running = false;
    Engine::InlineVector<AuxiliaryNode*, 0> flowNodes;
    Node* currentNode = nullptr;
    UpdateMode updateMode = UpdateMode::Update;
    std::int32_t tickRate = 30;
    std::shared_ptr<Blackboard> blackboard;
    NodeList nodes;
    std::vector<Node*> jumpPath;  // reused by `JumpToNode`, so repeated jumps do not allocate
    std::unique_ptr<TreeEditorLayout> editorLayout;
};

}  // namespace Valmora::Ostrel
