#include "behaviour_tree/Node.h"

#include <cstdint>
#include <cstdlib>

#include "behaviour_tree/AuxiliaryNode.h"
#include "behaviour_tree/BehaviourTree.h"
#include "behaviour_tree/CloneData.h"
#include "behaviour_tree/WrapNode.h"
#include "engine/assets/FieldKinds.h"
#include "engine/core/Field.h"
#include "engine/core/Time.h"

namespace Valmora::Ostrel {

Node::~Node() = default;

void Node::VisitFields(Engine::FieldVisitor& visit) {
    visit.Field("nodeName", MutableLinks().nodeName);
    Super::VisitFields(visit);
}

void Node::Traverse(NodeVisitor visitor) {
    visitor(*this);
}

void Node::OnClone(const CloneData& cloneData) {
    (void)cloneData;
}

void Node::Initialize(BehaviourRunner* newOwner, BehaviourTree* newTree, int newOrder) {
    MutableLinks().owner = newOwner;
    tree = newTree;
    order = newOrder;
    SetupParentReference();
    OnInitialize();
}

void Node::SetState(State newState) {
    Announce(newState);
}

// The tick protocol (`RunProtocol`, inline in the header). A node is entered at most once per
// activation and re-entered on the first `Update` after it finished. `StateChanged` fires only on a real
// change of the announced state, so a node that keeps running announces `Running` at most once per activation
// (not at all in its first one, since the announced state starts as `Running`).
State Node::Update() {
    return RunProtocol();
}

[[gnu::noinline]] void Node::RaiseStateChangedSlow(State value) const {
    notifications->stateChanged.Raise(value);
}

[[gnu::noinline]] void Node::RaiseUpdatingSlow(State value) const {
    notifications->updating.Raise(value);
}

[[gnu::noinline]] void Node::Enter() {
    OnEntry();
    // The tree's current node is the node most recently entered. The tree learns it here,
    // right before any other `Started` subscriber, which is where its own subscription made at
    // initialisation would run; doing it directly keeps a subscription (two allocations) per
    // node out of every runner's copy.
    if (tree)
        tree->SetCurrentNode(IsAuxiliary() ? static_cast<AuxiliaryNode*>(this)->GetContainerNode() : this);
    if (notifications) RaiseStartedSlow();
    started = true;
}

[[gnu::noinline]] void Node::Finish() {
    OnExit();
    if (notifications) RaiseCompletedSlow(state);
    started = false;
}

// The raises live apart from entry and exit, which run on most ticks: with the raise loop
// inlined, every entry and exit would pay its register saves even when nobody listens.
[[gnu::noinline]] void Node::RaiseStartedSlow() const {
    notifications->started.Raise();
}

[[gnu::noinline]] void Node::RaiseCompletedSlow(State value) const {
    notifications->completed.Raise(value);
}

std::shared_ptr<Node> Node::Clone() {
    return Engine::CloneAs<Node>(*this);
}

// An abort resets the state to `Running` without announcing it, so that a started node always
// announces `Aborted`, even when that was already its announced state.
void Node::Abort() {
    Traverse([](Node& n) {
        n.OnAbort();
        n.state = State::Running;
        if (n.started) n.LeaveAborted();
    });
}

void Node::AbortByOrder(int fromOrder) {
    Traverse([fromOrder](Node& n) {
        n.OnAbort();
        if (n.order < fromOrder) return;
        n.Announce(State::Running);
        if (n.started) n.LeaveAborted();
    });
}

void Node::LeaveAborted() {
    Announce(State::Aborted);
    started = false;
    OnExit();
}

void Node::Restore(State leaveState) {
    Traverse([leaveState](Node& n) {
        if (!n.started) return;
        n.Announce(leaveState);
        n.started = false;
        n.OnExit();
    });
}

float Node::GetDeltaTime() const {
    if (tree) {
        switch (tree->GetUpdateMode()) {
            case UpdateMode::FixedUpdate:
                return Engine::Time::GetFixedDeltaTime();
            case UpdateMode::Custom: {
                // A tick covers `tickRate` frames. A negative rate ticks like its absolute value, so
                // it must not make time run backwards either.
                const auto frames = std::abs(static_cast<std::int64_t>(tree->GetTickRate()));
                return Engine::Time::GetDeltaTime() * static_cast<float>(frames);
            }
            case UpdateMode::Update:
            case UpdateMode::LateUpdate:
                break;
        }
    }
    return Engine::Time::GetDeltaTime();
}

}  // namespace Valmora::Ostrel
