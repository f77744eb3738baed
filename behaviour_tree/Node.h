#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>

#include "behaviour_tree/Interfaces.h"
#include "behaviour_tree/State.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"

namespace Engine {
class FieldVisitor;
}

namespace Valmora::Ostrel {

class BehaviourRunner;
class BehaviourTree;
class CompositeNode;
class Node;
struct CloneData;

/// A non-owning reference to a callable taking a `Node&`, passed to `Node::Traverse`.
///
/// It never allocates, whatever the callable captures, which keeps aborts and restores (which
/// traverse subtrees during ticks) free of heap work. The callable must outlive the call it is
/// passed to; a lambda written in the call expression does.
class NodeVisitor {
public:
    template <class F, class = std::enable_if_t<!std::is_same_v<std::decay_t<F>, NodeVisitor> &&
                                                std::is_invocable_v<F&, Node&>>>
    NodeVisitor(F&& callable)  // NOLINT(google-explicit-constructor): lambdas convert implicitly
        : target(const_cast<void*>(static_cast<const void*>(std::addressof(callable)))),
          invoke(
              [](void* object, Node& node) { (*static_cast<std::remove_reference_t<F>*>(object))(node); }) {}

    void operator()(Node& node) const { invoke(target, node); }

private:
    void* target;
    void (*invoke)(void*, Node&);
};

/// The base of every element of a behaviour tree: root, composites, tasks, decorators and
/// services.
///
/// A node is an asset object. A runner never ticks the asset: it ticks a private copy of the
/// whole tree (`BehaviourTree::Clone`), in which every node is initialised once and then run
/// through `Update`, the only way a node advances. Parents call `Update()` on a child and act on
/// the returned state.
///
/// Back-pointers (`parent`, `owner`, `tree`) are non-owning; the run-time tree owns its nodes and
/// the runner owns the tree.
class Node : public Engine::Object,
             public INode,
             public ICloneableNode,
             public IEntityName,
             public IEntityDescription,
             public IAbortable,
             public IRestorable {
    ENGINE_OBJECT(Node, Engine::Object)

public:
    Node() = default;
    ~Node() override;

    // ---- running a node -------------------------------------------------------------------------

    /// Attaches the node to a run-time tree: sets `owner`, `tree` and `order`, then calls
    /// `SetupParentReference()` and `OnInitialize()`. `owner` may be null for a tree run
    /// without a runner (tools).
    void Initialize(BehaviourRunner* newOwner, BehaviourTree* newTree, int newOrder);
    /// One tick: the tick protocol (`RunProtocol`). Overrides decide whether and how to reach
    /// it, and all end in it.
    virtual State Update();
    /// Aborts this node's whole subtree (see Node.cpp).
    virtual void Abort();
    /// Aborts, within this subtree, every node whose execution order is at least `fromOrder`;
    /// `OnAbort` still runs on every node visited.
    void AbortByOrder(int fromOrder);
    /// `Restore(State::Running)`.
    virtual void Restore() { Restore(State::Running); }
    /// Forcibly leaves every started node of this subtree with `leaveState`, without an abort:
    /// each is announced `leaveState` (if that is a change) and its `OnExit` runs.
    void Restore(State leaveState);
    /// Announces `newState` unless it equals both the current and the last announced state.
    void SetState(State newState);
    /// Calls `visitor` on every node of this node's subtree in execution order: a node's
    /// decorators, the node, its services, then its children's subtrees. Here: this node only.
    virtual void Traverse(NodeVisitor visitor);
    /// A new node of the same class: persisted fields copied, run-time fields at their
    /// defaults. Subclasses also copy the nodes they own.
    [[nodiscard]] virtual std::shared_ptr<Node> Clone();
    /// Replaces references to other nodes by their copies from `cloneData.cloneNodeMap`
    /// (after a whole tree asset was duplicated by the tools). Here: nothing.
    virtual void OnClone(const CloneData& cloneData);

    // ---- notifications --------------------------------------------------------------------------
    //
    // Each is an ordered list of callbacks raised synchronously in subscription order; a raise
    // walks the list as it stood when it began. They are made on first use: a node nobody
    // listens to carries one empty pointer instead of four lists, so raising costs a test.

    /// Raised when the node is entered (after `OnEntry`).
    [[nodiscard]] Engine::Event<>& Started() { return Notify().started; }
    /// Raised when the announced state changes: the new state differs from `state` or from
    /// `lastState`.
    [[nodiscard]] Engine::Event<State>& StateChanged() { return Notify().stateChanged; }
    /// Raised at the end of every `Update`, with the resulting state.
    [[nodiscard]] Engine::Event<State>& Updating() { return Notify().updating; }
    /// Raised when the node finishes normally, with `Success` or `Failure`.
    [[nodiscard]] Engine::Event<State>& Completed() { return Notify().completed; }

    // ---- state and links ------------------------------------------------------------------------

    [[nodiscard]] State GetState() const { return state; }
    [[nodiscard]] State GetLastState() const { return lastState; }
    [[nodiscard]] bool IsStarted() const { return started; }
    void IsStarted(bool value) { started = value; }
    [[nodiscard]] int GetOrder() const { return order; }
    void SetOrder(int value) { order = value; }
    [[nodiscard]] BehaviourRunner* GetOwner() const { return links ? links->owner : nullptr; }
    [[nodiscard]] BehaviourTree* GetBehaviourTree() const { return tree; }
    [[nodiscard]] Node* GetParent() const { return links ? links->parent : nullptr; }
    /// Stores `parent` (non-owning).
    virtual void SetParent(Node* newParent) { MutableLinks().parent = newParent; }
    /// The designer-given `nodeName` (not the asset name, which `Object::GetName` returns).
    [[nodiscard]] virtual std::string GetName() const {
        return links ? links->nodeName.str() : std::string();
    }
    void SetName(std::string_view value) { MutableLinks().nodeName = Engine::SharedString(value); }
    /// Seconds that advance per tick, by the tree's update mode: the fixed step for
    /// `FixedUpdate`, the frame time times |`tickRate`| for `Custom`, the frame time otherwise
    /// (and without a tree).
    [[nodiscard]] float GetDeltaTime() const;
    /// A completion fraction for display; none here.
    [[nodiscard]] virtual std::optional<float> GetProgress() const { return std::nullopt; }

    // ---- what kind of node this is --------------------------------------------------------------
    //
    // Flags set once by the base class constructors, so that the tick and the restores can ask
    // without a virtual call or a walk up the class chain.

    /// True for decorators and services (`AuxiliaryNode`).
    [[nodiscard]] bool IsAuxiliary() const { return (kindFlags & kAuxiliaryFlag) != 0; }
    /// True for tasks (`TaskNode`), whose traversal is their decorators, themselves and their
    /// services, and nothing below.
    [[nodiscard]] bool IsTask() const { return (kindFlags & kTaskFlag) != 0; }
    /// True for composites whose traversal is their decorators, themselves, their services and
    /// their children's subtrees, nothing else: every composite unless its class says otherwise
    /// (`CompositeNode::DeclareOwnTraversal`).
    [[nodiscard]] bool HasCompositeTraversal() const { return (kindFlags & kCompositeTraversalFlag) != 0; }

    // ---- hooks a node class overrides -----------------------------------------------------------

    /// Links the nodes this node owns to it (called once, by `Initialize`).
    virtual void SetupParentReference() {}
    /// One-time set-up once the node belongs to a run-time tree (called once, by `Initialize`).
    virtual void OnInitialize() {}
    /// Called once for every node of a runner's tree before the runner's first frame.
    virtual void OnStart() {}
    /// A one-line summary for display; empty here.
    [[nodiscard]] virtual std::string GetDescription() const { return std::string(); }
    /// Editor debug-drawing hooks; nothing at run time.
    virtual void OnDrawGizmos() {}
    virtual void OnDrawGizmosSelected() {}
    virtual void OnDrawGizmosNodeSelected() {}

    void VisitFields(Engine::FieldVisitor& visit) override;

protected:
    /// Called when the node is entered, before `Started`.
    virtual void OnEntry() {}
    /// The node's work for one tick.
    virtual State OnUpdate() = 0;
    /// Called when the node is left: finished, aborted or restored.
    virtual void OnExit() {}
    /// Called on every node an abort visits, started or not.
    virtual void OnAbort() {}

    // ---- the tick protocol ------------------------------------------------------------------------

    /// The tick protocol: enter the node if it is not started (`OnEntry`, `Started`), set the
    /// state to `Running` silently, run `OnUpdate`, announce its result (or, if an abort reached
    /// the node meanwhile, `Aborted`), raise `Updating`, and leave the node (`OnExit`,
    /// `Completed`) when the state is finished. Inline, so that the overrides which end in it
    /// (wrap nodes, the root, auxiliary nodes) do not pay a call per node and tick.
    State RunProtocol() {
        if (!started) Enter();
        state = State::Running;
        const State result = OnUpdate();
        // An abort may have reached this node while `OnUpdate` ran (a key written by the task
        // that an observer watches): then the abort has already left the node and its result
        // is void, and only the abort's state is still to be announced.
        Announce(state == State::Aborted ? State::Aborted : result);
        if (notifications) RaiseUpdatingSlow(state);
        if (started && IsFinished(state)) Finish();
        return state;
    }

    /// The one way a node's state changes in public: when `newState` differs from `state` or
    /// from `lastState`, it becomes both, and `StateChanged` is raised in between.
    void Announce(State newState) {
        if (newState != state || newState != lastState) {
            state = newState;
            if (notifications) RaiseStateChangedSlow(newState);
            lastState = newState;
        }
    }

    enum : std::uint8_t {
        kAuxiliaryFlag = 1u << 0,           // AuxiliaryNode
        kTaskFlag = 1u << 1,                // TaskNode
        kCompositeTraversalFlag = 1u << 2,  // CompositeNode, unless it declares its own traversal
        kEmptyFlowUpdateFlag = 1u << 3,     // AuxiliaryNode::DeclareEmptyFlowUpdate
    };

    BehaviourTree* tree = nullptr;
    bool started = false;
    std::uint8_t kindFlags = 0;
    State state = State::Running;
    State lastState = State::Running;
    int order = -1;

private:
    struct Notifications {
        Engine::Event<> started;
        Engine::Event<State> stateChanged;
        Engine::Event<State> updating;
        Engine::Event<State> completed;
    };
    Notifications& Notify() {
        if (!notifications) notifications = std::make_unique<Notifications>();
        return *notifications;
    }

    void Enter();
    void Finish();
    /// Leaves a started node as an abort does: `Aborted`, then `OnExit`.
    void LeaveAborted();
    // Out of line: the tick path only tests for listeners and stays free of the raise loops.
    void RaiseStateChangedSlow(State value) const;
    void RaiseUpdatingSlow(State value) const;
    void RaiseStartedSlow() const;
    void RaiseCompletedSlow(State value) const;

    std::unique_ptr<Notifications> notifications;  // none until someone subscribes

    // What set-up, reports, tools and tasks that message their agent read, and the tick protocol
    // never does: made on first use, so that a runner's copy of a node nobody names or asks
    // about carries one pointer for them.
    struct Links {
        Node* parent = nullptr;
        BehaviourRunner* owner = nullptr;
        Engine::SharedString nodeName;  // shared with the asset's node by every runner's copy
    };
    Links& MutableLinks() {
        if (!links) links = std::make_unique<Links>();
        return *links;
    }

    std::unique_ptr<Links> links;
};

}  // namespace Valmora::Ostrel
