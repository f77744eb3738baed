// The tick protocol of a node and the three ways a started node is left early.

#include <gtest/gtest.h>

#include "behaviour_tree/composites/ParallelNode.h"
#include "behaviour_tree/composites/SelectorNode.h"
#include "behaviour_tree/composites/SequencerNode.h"
#include "tests/behaviour_tree/TestNodes.h"

namespace Valmora::Ostrel::Testing {
namespace {

using Nodes::ParallelNode;
using Nodes::SelectorNode;
using Nodes::SequencerNode;
constexpr State R = State::Running;
constexpr State S = State::Success;
constexpr State F = State::Failure;
constexpr State A = State::Aborted;

/// Records every notification of one node.
struct Recorder {
    int started = 0;
    std::vector<State> changed;
    std::vector<State> updating;
    std::vector<State> completed;

    explicit Recorder(Node& node) {
        node.Started().Subscribe([this] { ++started; });
        node.StateChanged().Subscribe([this](State s) { changed.push_back(s); });
        node.Updating().Subscribe([this](State s) { updating.push_back(s); });
        node.Completed().Subscribe([this](State s) { completed.push_back(s); });
    }
};

class NodeProtocolTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterTestTypes();
        Log().clear();
    }
};

TEST_F(NodeProtocolTest, MultiTickTaskAnnouncesOnlyRealChanges) {
    auto task = Task("T", {R, R, R, S});
    auto tree = TreeOf(task);
    tree->Initialize(nullptr, nullptr);
    Recorder seen(*task);

    std::vector<State> results;
    for (int i = 0; i < 4; ++i) results.push_back(tree->OnUpdate());

    EXPECT_EQ(results, (std::vector<State>{R, R, R, S}));
    EXPECT_EQ(task->entries, 1);
    EXPECT_EQ(seen.started, 1);
    // The announced state starts as Running, so the running ticks announce nothing.
    EXPECT_EQ(seen.changed, (std::vector<State>{S}));
    EXPECT_EQ(seen.updating, (std::vector<State>{R, R, R, S}));
    EXPECT_EQ(task->exits, 1);
    EXPECT_EQ(seen.completed, (std::vector<State>{S}));
    EXPECT_FALSE(task->IsStarted());

    // A finished node is entered again by its next update, and announces Running this time.
    EXPECT_EQ(tree->OnUpdate(), R);
    EXPECT_EQ(task->entries, 2);
    EXPECT_EQ(seen.started, 2);
    EXPECT_EQ(seen.changed, (std::vector<State>{S, R}));
}

TEST_F(NodeProtocolTest, AbortReachingTaskFromInsideItsOwnUpdate) {
    auto watched = std::make_shared<IntKey>();
    auto task = Task("T", {R});
    auto selector = Composite<SelectorNode>({task});
    auto tree = TreeOf(selector);
    tree->Initialize(nullptr, nullptr);
    // What an observer does when a value it watches changes: abort from the task's order on.
    watched->SubscribeValueChanged([&] { tree->GetRootNode()->AbortByOrder(task->GetOrder()); });
    task->onUpdate = [&](ScriptedTask&) { watched->SetValue(watched->GetValue() + 1); };
    Recorder seen(*task);

    EXPECT_EQ(tree->OnUpdate(), A);
    EXPECT_EQ(task->GetState(), A);
    EXPECT_EQ(task->exits, 1);
    EXPECT_TRUE(seen.completed.empty());
    EXPECT_EQ(seen.changed, (std::vector<State>{A}));
    EXPECT_EQ(tree->GetState(), A);
    // Nodes numbered below the task keep their activation, so the next tick resumes at it.
    EXPECT_TRUE(selector->IsStarted());
    EXPECT_TRUE(tree->GetRootNode()->IsStarted());

    task->onUpdate = nullptr;
    EXPECT_EQ(tree->OnUpdate(), R);
    EXPECT_EQ(task->entries, 2);
    EXPECT_EQ(task->exits, 1);
}

/// Parallel P [A running, Sequencer Q [B running, C]] after one tick: root, P, A, Q and B are
/// started, C is not.
class ForcedExitTest : public NodeProtocolTest {
protected:
    void SetUp() override {
        NodeProtocolTest::SetUp();
        a = Task("A", {R});
        b = Task("B", {R});
        c = Task("C", {S});
        q = Composite<SequencerNode>({b, c});
        p = Composite<ParallelNode>({a, q});
        tree = TreeOf(p);
        tree->Initialize(nullptr, nullptr);
        ASSERT_EQ(tree->OnUpdate(), R);
        for (Node* node :
             {static_cast<Node*>(q.get()), static_cast<Node*>(b.get()), static_cast<Node*>(c.get())}) {
            node->StateChanged().Subscribe([this, node](State s) { announced.emplace_back(node, s); });
        }
    }

    std::shared_ptr<ScriptedTask> a, b, c;
    std::shared_ptr<SequencerNode> q;
    std::shared_ptr<ParallelNode> p;
    std::shared_ptr<BehaviourTree> tree;
    std::vector<std::pair<Node*, State>> announced;
};

TEST_F(ForcedExitTest, RestoreLeavesExactlyTheStartedNodesInTraversalOrder) {
    Log().clear();
    q->Restore(F);

    const std::vector<std::pair<Node*, State>> expected{{q.get(), F}, {b.get(), F}};
    EXPECT_EQ(announced, expected);
    EXPECT_EQ(Log(), (std::vector<std::string>{"B.exit"}));
    EXPECT_FALSE(q->IsStarted());
    EXPECT_FALSE(b->IsStarted());
    EXPECT_EQ(c->GetState(), R);
    EXPECT_EQ(c->aborts, 0);
    EXPECT_TRUE(a->IsStarted());
}

TEST_F(ForcedExitTest, AbortByOrderLeavesLowerNumbersToTheirOnAbortCall) {
    c->SetState(F);
    announced.clear();
    tree->GetRootNode()->AbortByOrder(q->GetOrder());

    // Below the order: only OnAbort.
    EXPECT_EQ(a->aborts, 1);
    EXPECT_TRUE(a->IsStarted());
    EXPECT_EQ(a->GetState(), R);
    EXPECT_EQ(a->exits, 0);
    EXPECT_TRUE(p->IsStarted());
    EXPECT_TRUE(tree->GetRootNode()->IsStarted());
    // From the order on: started nodes are aborted and exited, the others only hear OnAbort.
    // A covered node that is not started is announced Running again if it was not.
    const std::vector<std::pair<Node*, State>> expected{{q.get(), A}, {b.get(), A}, {c.get(), R}};
    EXPECT_EQ(announced, expected);
    EXPECT_EQ(b->exits, 1);
    EXPECT_FALSE(q->IsStarted());
    EXPECT_EQ(c->aborts, 1);
    EXPECT_EQ(c->exits, 0);
}

TEST_F(ForcedExitTest, AbortOfANodeThatIsNotStartedOnlyResetsItsStateSilently) {
    c->SetState(F);
    announced.clear();

    c->Abort();

    EXPECT_EQ(c->aborts, 1);
    EXPECT_EQ(c->GetState(), R);
    EXPECT_EQ(c->exits, 0);
    EXPECT_TRUE(announced.empty());
}

TEST_F(ForcedExitTest, AbortCoversTheWholeSubtreeAndExitsEachStartedNodeOnce) {
    p->Abort();

    EXPECT_EQ(a->GetState(), A);
    EXPECT_EQ(b->GetState(), A);
    EXPECT_EQ(a->exits, 1);
    EXPECT_EQ(b->exits, 1);
    EXPECT_EQ(c->exits, 0);
    EXPECT_FALSE(p->IsStarted());
    EXPECT_EQ(p->GetState(), A);
    // The root is above the aborted subtree and keeps running.
    EXPECT_TRUE(tree->GetRootNode()->IsStarted());
}

}  // namespace
}  // namespace Valmora::Ostrel::Testing
