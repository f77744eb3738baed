// Execution-order numbering, links, the chain of a wrap node, root restarts and the structural
// queries of a tree.

#include <gtest/gtest.h>

#include "behaviour_tree/ConditionDecorator.h"
#include "behaviour_tree/NodeContentAttribute.h"
#include "behaviour_tree/TempDecoratorNode.h"
#include "behaviour_tree/composites/RandomSelectorNode.h"
#include "behaviour_tree/composites/SelectorNode.h"
#include "behaviour_tree/composites/SequencerNode.h"
#include "engine/core/Errors.h"
#include "engine/core/Random.h"
#include "tests/behaviour_tree/TestNodes.h"

namespace Valmora::Ostrel::Testing {
namespace {

using Nodes::RandomSelectorNode;
using Nodes::SelectorNode;
using Nodes::SequencerNode;
using Strings = std::vector<std::string>;
// Short names for the scripts and expected results below. A script repeats its last entry, so a
// task scripted with only R keeps running tick after tick.
constexpr State R = State::Running;
constexpr State S = State::Success;
constexpr State F = State::Failure;

class TreeStructureTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterTestTypes();
        // The record is shared by all tests in the process and is compared whole, so entries left
        // by an earlier test would fail the next one.
        Log().clear();
    }
};

TEST_F(TreeStructureTest, InitialisationNumbersNodesInPreOrderAndLinksThem) {
    // root → Selector S (decorator D) [Sequencer C (decorator d, service s) [A, B], E]
    auto outer = Decorator("D");
    auto inner = Decorator("d");
    auto service = Service("s");
    auto a = Task("A");
    auto b = Task("B");
    auto e = Task("E");
    auto c = Composite<SequencerNode>({a, b});
    c->AddDecorator(inner);
    c->AddService(service);
    auto selector = Composite<SelectorNode>({c, e});
    selector->AddDecorator(outer);
    auto tree = TreeOf(selector);
    tree->Initialize(nullptr, nullptr);

    // Pre-order with auxiliaries: a node's decorators come before it, its services right after it,
    // and then its children.
    const std::vector<Node*> expected{tree->GetRootNode(), outer.get(), selector.get(), inner.get(), c.get(),
                                      service.get(),       a.get(),     b.get(),        e.get()};
    std::vector<Node*> listed;
    for (const auto& node : tree->GetNodes()) listed.push_back(node.get());
    EXPECT_EQ(listed, expected);
    for (std::size_t i = 0; i < expected.size(); ++i) {
        // The root takes -1, so the order is the index less one: the selector at index 2 has order
        // 1, and E at index 8 has order 7.
        EXPECT_EQ(expected[i]->GetOrder(), static_cast<int>(i) - 1) << "node " << i;
        EXPECT_EQ(expected[i]->GetBehaviourTree(), tree.get());
    }

    EXPECT_EQ(selector->GetParent(), tree->GetRootNode());
    EXPECT_EQ(c->GetParent(), selector.get());
    EXPECT_EQ(a->GetParent(), c.get());
    // An auxiliary node hangs on its container, and shares the container's parent.
    EXPECT_EQ(inner->GetContainerNode(), c.get());
    EXPECT_EQ(inner->GetParent(), selector.get());
    EXPECT_EQ(service->GetContainerNode(), c.get());
    EXPECT_EQ(service->GetParent(), selector.get());
    EXPECT_EQ(outer->GetParent(), tree->GetRootNode());
    EXPECT_EQ(c->NextChild(a.get()), b.get());
    EXPECT_EQ(c->NextChild(b.get()), nullptr);
    // E is a child of the selector and not of C. A node that is not in the list gives null, the
    // same answer as for the last child, so null alone does not prove that the argument was a
    // child.
    EXPECT_EQ(c->NextChild(e.get()), nullptr);

    // A composite with auxiliaries runs through its chain like a task does.
    EXPECT_EQ(tree->OnUpdate(), S);
    // E is missing from the record because the selector ends on C's success. The decorators close
    // in the reverse of the order in which they opened, since each one wraps the rest of the
    // chain.
    EXPECT_EQ(Log(), (Strings{"D>", "d>", "s.tick", "A.entry", "A.update", "A.exit", "B.entry", "B.update",
                              "B.exit", "d<", "D<"}));
    EXPECT_FALSE(c->IsStarted());
    // Leaving a node clears its started flag but keeps its last result readable.
    EXPECT_EQ(c->GetState(), S);
}

TEST_F(TreeStructureTest, ChainRunsDecoratorsThenServicesThenTheNode) {
    // A running result keeps the task active after the tick, which the check of the current node
    // at the end depends on.
    auto task = Task("T", {R});
    task->AddDecorator(Decorator("D1"));
    task->AddDecorator(Decorator("D2"));
    task->AddService(Service("S1"));
    task->AddService(Service("S2"));
    auto tree = TreeOf(task);
    tree->Initialize(nullptr, nullptr);
    Strings entered;
    for (const auto& node : tree->GetNodes()) {
        // Records the execution number of each node when it is entered, so that the order of entry
        // can be compared with the numbering.
        node->Started().Subscribe(
            [&entered, n = node.get()] { entered.push_back(std::to_string(n->GetOrder())); });
    }

    EXPECT_EQ(tree->OnUpdate(), R);

    // The services tick before the task is entered although their numbers come after its own. The
    // decorators log their closing entries even though the task is still running.
    EXPECT_EQ(Log(), (Strings{"D1>", "D2>", "S1.tick", "S2.tick", "T.entry", "T.update", "D2<", "D1<"}));
    // Entry order: root, D1, D2, S1, S2, T (the task numbers between its decorators and services).
    EXPECT_EQ(entered, (Strings{"-1", "0", "1", "3", "4", "2"}));
    EXPECT_EQ(tree->GetCurrentNode(), task.get());
}

TEST_F(TreeStructureTest, DecoratorThatEndsTheTickLeavesTheRestUntouched) {
    auto task = Task("T", {R});
    // With pass off, the decorator ends the tick with its default result, Failure, and the rest of
    // the chain is not reached.
    auto gate = Decorator("D1", false);
    auto inner = Decorator("D2");
    auto service = Service("S1");
    task->AddDecorator(gate);
    task->AddDecorator(inner);
    task->AddService(service);
    auto tree = TreeOf(task);
    tree->Initialize(nullptr, nullptr);
    std::vector<State> announced;
    task->StateChanged().Subscribe([&](State s) { announced.push_back(s); });

    EXPECT_EQ(tree->OnUpdate(), F);

    EXPECT_EQ(Log(), (Strings{"D1 blocks"}));
    EXPECT_EQ(task->entries, 0);
    EXPECT_FALSE(inner->IsStarted());
    EXPECT_EQ(service->ticks, 0);
    // The task takes over the decorator's result as its own state and announces it once, although
    // its entry hook never ran. A listener to its state therefore can't tell a blocked task from
    // one that failed by itself.
    EXPECT_EQ(task->GetState(), F);
    EXPECT_EQ(announced, (std::vector<State>{F}));
    // Every auxiliary node runs its flow hook after each tick of its tree, active or not.
    EXPECT_EQ(gate->flowUpdates, 1);
    EXPECT_EQ(inner->flowUpdates, 1);
}

// Condition decorators with the base's empty flow hook, an override of it, and a class that
// inherits the override: a class that may be derived from never declares its hook empty, so
// every one of them is called.
class QuietCondition : public ConditionDecorator {
    ENGINE_OBJECT(QuietCondition, ConditionDecorator)

public:
    bool CalculateResult() override { return true; }
};
class CountingCondition : public QuietCondition {
    ENGINE_OBJECT(CountingCondition, QuietCondition)

public:
    int flowUpdates = 0;
    void OnFlowUpdate() override { ++flowUpdates; }
};
class InheritedCountingCondition final : public CountingCondition {
    ENGINE_OBJECT(InheritedCountingCondition, CountingCondition)
};

TEST_F(TreeStructureTest, OnlyFlowHooksDeclaredEmptyAreLeftOut) {
    EXPECT_FALSE(TempDecoratorNode().HasFlowUpdate());
    EXPECT_TRUE(QuietCondition().HasFlowUpdate());
    EXPECT_TRUE(CountingCondition().HasFlowUpdate());
    EXPECT_TRUE(InheritedCountingCondition().HasFlowUpdate());
    EXPECT_TRUE(TestDecorator().HasFlowUpdate());

    // The task stays running for three ticks, so a count of 3 below means exactly one call of the
    // flow hook per tick of the tree.
    auto task = Task("T", {R, R, R});
    auto counting = std::make_shared<CountingCondition>();
    auto inherited = std::make_shared<InheritedCountingCondition>();
    task->AddDecorator(std::make_shared<QuietCondition>());
    task->AddDecorator(counting);
    task->AddDecorator(inherited);
    auto tree = TreeOf(task);
    tree->Initialize(nullptr, nullptr);
    for (int i = 0; i < 3; ++i) tree->OnUpdate();
    EXPECT_EQ(counting->flowUpdates, 3);
    EXPECT_EQ(inherited->flowUpdates, 3);
}

// A composite that also owns a task outside its children and visits it in its traversal.
class ComposerWithExtraTask final : public CompositeNode {
    ENGINE_OBJECT(ComposerWithExtraTask, CompositeNode)

public:
    // Held in a member and not in the list of children, so code that walks only the children does
    // not find this task.
    std::shared_ptr<ScriptedTask> extra = Task("X", {R});
    // Tells the base that this class overrides the traversal. HasCompositeTraversal then returns
    // false, and the walk that leaves started nodes has to go through Traverse to reach the extra
    // task.
    ComposerWithExtraTask() { DeclareOwnTraversal(); }
    void Traverse(NodeVisitor visitor) override {
        // The base goes first, so the extra task is visited after the children. The order of the
        // exits in the test below follows from this.
        CompositeNode::Traverse(visitor);
        extra->Traverse(visitor);
    }

protected:
    // Ticks only the first child; the extra task does not run by itself, and the test starts it by
    // hand.
    State OnUpdate() override { return GetChild(0)->Update(); }
};

TEST_F(TreeStructureTest, FinishingCompositeLeavesEveryStartedNodeAfterItsCurrentChild) {
    EXPECT_TRUE(SequencerNode().HasCompositeTraversal());
    EXPECT_FALSE(ComposerWithExtraTask().HasCompositeTraversal());

    // Left started behind the selector's first child: a task deep below plain composites, and
    // one that only a custom traversal reaches.
    auto deep = Task("D", {R});
    auto custom = std::make_shared<ComposerWithExtraTask>();
    custom->SetChildren({Task("C")});
    auto selector = Composite<SelectorNode>(
        {Task("A", {S}), custom, Composite<SequencerNode>({Composite<SelectorNode>({Task("E"), deep})})});
    auto tree = TreeOf(selector);
    tree->Initialize(nullptr, nullptr);
    // Ticking the two tasks directly starts them while the composites above them were never
    // entered. This sets up started nodes that the selector has not reached itself.
    EXPECT_EQ(deep->Update(), R);
    EXPECT_EQ(custom->extra->Update(), R);

    Log().clear();
    EXPECT_EQ(tree->OnUpdate(), S);
    // A's success ends the selector, which then leaves what is still started behind A, in
    // traversal order: X from the custom traversal, then D from the nested composites. C and E
    // were never started, so no exit is logged for them.
    EXPECT_EQ(Log(), (Strings{"A.entry", "A.update", "A.exit", "X.exit", "D.exit"}));
    EXPECT_FALSE(deep->IsStarted());
    EXPECT_FALSE(custom->extra->IsStarted());
}

TEST_F(TreeStructureTest, CompositeWithoutChildrenFailsWithoutBeingEntered) {
    auto empty = std::make_shared<SelectorNode>();
    int notifications = 0;
    empty->Started().Subscribe([&] { ++notifications; });
    empty->StateChanged().Subscribe([&](State) { ++notifications; });
    empty->Updating().Subscribe([&](State) { ++notifications; });

    // The failure is only the return value. The state stays at Running, as the last check shows,
    // and no event fires, so a caller has to use the result and not GetState.
    EXPECT_EQ(empty->Update(), F);
    EXPECT_EQ(notifications, 0);
    EXPECT_FALSE(empty->IsStarted());
    EXPECT_EQ(empty->GetState(), R);
}

TEST_F(TreeStructureTest, RootStartsOverAfterEveryResult) {
    auto task = Task("T", {S});
    auto tree = TreeOf(task);
    tree->Initialize(nullptr, nullptr);
    Node& root = *tree->GetRootNode();
    int rootEntries = 0;
    root.Started().Subscribe([&] { ++rootEntries; });

    EXPECT_EQ(tree->OnUpdate(), S);
    EXPECT_EQ(tree->GetState(), S);
    // The root is left as soon as it has a result, so the next tick enters it again. Two ticks
    // therefore give two root entries and two task entries.
    EXPECT_FALSE(root.IsStarted());
    EXPECT_EQ(tree->OnUpdate(), S);
    EXPECT_EQ(rootEntries, 2);
    EXPECT_EQ(task->entries, 2);

    // Without a child the root fails every tick and is never entered.
    auto childless = TreeOf(nullptr);
    childless->Initialize(nullptr, nullptr);
    EXPECT_EQ(childless->OnUpdate(), F);
    EXPECT_FALSE(childless->GetRootNode()->IsStarted());
}

TEST_F(TreeStructureTest, PathQueriesEndAtTheDecoratorsContainer) {
    auto decorator = Decorator("d");
    auto service = Service("s");
    auto task = Task("T");
    task->AddDecorator(decorator);
    task->AddService(service);
    auto selector = Composite<SelectorNode>({Task("X"), task});
    auto tree = TreeOf(selector);
    Node* root = tree->GetRootNode();

    auto path = BehaviourTree::TraversePath(root, decorator.get());
    ASSERT_TRUE(path.has_value());
    // The decorator itself is not in the path: a search for it ends at the task that carries it,
    // with the same result as a search for that task.
    EXPECT_EQ(*path, (std::vector<Node*>{root, selector.get(), task.get()}));
    // Only decorators are found this way. A service gives an empty optional, although it hangs on
    // the same task.
    EXPECT_FALSE(BehaviourTree::TraversePath(root, service.get()).has_value());
    EXPECT_EQ(BehaviourTree::TraversePath(root, task.get()).value_or(std::vector<Node*>{}),
              (std::vector<Node*>{root, selector.get(), task.get()}));

    EXPECT_EQ(BehaviourTree::GetChildren(root).size(), 1u);
    // Comparing the data pointers shows that the query returns the selector's own list and not a
    // copy, so the result is tied to the life of the selector.
    EXPECT_EQ(BehaviourTree::GetChildren(selector.get()).data(), selector->GetChildren().data());
    EXPECT_TRUE(BehaviourTree::GetChildren(task.get()).empty());

    auto children = BehaviourTree::IterateChildren(selector.get());
    std::vector<Node*> seen;
    // The loop uses up the only pass that this range allows; a second begin() throws, as checked
    // below. Code that needs the children twice has to ask for a new range.
    for (Node* child : children) seen.push_back(child);
    EXPECT_EQ(seen, (std::vector<Node*>{selector->GetChild(0), task.get()}));
    EXPECT_THROW((void)children.begin(), Engine::NotSupportedError);
    auto none = BehaviourTree::IterateChildren(task.get());
    EXPECT_TRUE(none.begin() == none.end());
}

TEST_F(TreeStructureTest, TreeJumpAbortsFromTheTargetOnAndResumesThere) {
    // A fails at once and B keeps running, so after one tick the selector stands at index 1.
    auto first = Task("A", {F});
    auto second = Task("B", {R});
    auto selector = Composite<SelectorNode>({first, second});
    auto tree = TreeOf(selector);
    tree->Initialize(nullptr, nullptr);
    ASSERT_EQ(tree->OnUpdate(), R);
    ASSERT_EQ(tree->GetCurrentNode(), second.get());

    // A task that ignores self aborts holds every jump off while it is the current node.
    second->IgnoreAbortSelf(true);
    tree->JumpToNode(first.get());
    EXPECT_TRUE(second->IsStarted());
    EXPECT_EQ(selector->GetCurrent(), 1);

    second->IgnoreAbortSelf(false);
    tree->JumpToNode(first.get());
    // The numbers are selector 0, A 1 and B 2. A jump to A aborts what is started from 1 on, which
    // is B alone, and sets the selector back to index 0. An abort also runs the exit hook, once.
    EXPECT_FALSE(second->IsStarted());
    EXPECT_EQ(second->GetState(), State::Aborted);
    EXPECT_EQ(second->exits, 1);
    EXPECT_TRUE(selector->IsStarted()) << "numbered below the target: left running";
    EXPECT_EQ(selector->GetCurrent(), 0);

    // The next tick runs the target again first; the selector then goes on as usual.
    Log().clear();
    EXPECT_EQ(tree->OnUpdate(), R);
    EXPECT_EQ(Log(), (Strings{"A.entry", "A.update", "A.exit", "B.entry", "B.update"}));
    // The tree refuses a node that it does not hold with an exception, unlike a composite's own
    // jump, which ignores an unknown child.
    EXPECT_THROW(tree->JumpToNode(Task("stranger").get()), Engine::InvalidOperationError);
}

TEST_F(TreeStructureTest, AuxiliaryListsEditInPlaceAndEnumerateOnce) {
    auto task = Task("T");
    auto d1 = Decorator("D1");
    auto d2 = Decorator("D2");
    auto s1 = Service("S1");
    task->AddDecorator(d2);
    // Without a position a decorator goes to the end; position 0 puts this one before the
    // decorator already there.
    task->AddDecorator(d1, 0);
    task->AddService(s1);
    // Position 3 lies beyond a list of two. Both refused calls leave the lists as they were, which
    // the enumeration below confirms.
    EXPECT_THROW(task->AddDecorator(Decorator("late"), 3), Engine::OutOfRangeError);
    EXPECT_THROW(task->AddService(Service("early"), -1), Engine::OutOfRangeError);

    auto all = task->AllAuxiliaryNodes();
    std::vector<AuxiliaryNode*> seen;
    for (AuxiliaryNode* node : all) seen.push_back(node);
    EXPECT_EQ(seen, (std::vector<AuxiliaryNode*>{d1.get(), d2.get(), s1.get()}));
    EXPECT_THROW((void)all.begin(), Engine::NotSupportedError);

    task->RemoveDecorator(d1.get());
    // Removing a decorator that is no longer listed does nothing and does not throw.
    task->RemoveDecorator(d1.get());
    EXPECT_EQ(task->GetDecorators(), (WrapNode::DecoratorList{d2}));
    // Editing never links: only initialisation makes a node the container of its auxiliaries.
    EXPECT_EQ(d2->GetContainerNode(), nullptr);
}

TEST_F(TreeStructureTest, JumpEntersACompositeWithoutStartingIt) {
    auto first = Task("A", {F});
    auto second = Task("B", {R});
    auto sequencer = Composite<SequencerNode>({first, second});
    int started = 0;
    sequencer->Started().Subscribe([&] { ++started; });

    sequencer->JumpToNode(second.get());

    EXPECT_TRUE(sequencer->IsStarted());
    EXPECT_EQ(sequencer->GetCurrent(), 1);
    // The jump marks the sequencer as started but does not announce it, so a listener that counts
    // starts misses an activation that began with a jump. The next update goes on at B and leaves
    // A untouched.
    EXPECT_EQ(started, 0);
    EXPECT_EQ(sequencer->Update(), R);
    EXPECT_EQ(first->updates, 0);

    sequencer->JumpToNode(Task("stranger").get());
    EXPECT_EQ(sequencer->GetCurrent(), 1);
}

TEST_F(TreeStructureTest, JumpIntoARandomSelectorLandsOnTheNamedChild) {
    // A fixed seed makes the drawn orders repeat from run to run, so the count at the end does not
    // change by chance.
    Engine::Random::InitState(7);
    std::vector<std::shared_ptr<Node>> children;
    std::vector<ScriptedTask*> tasks;
    for (const char* label : {"A", "B", "C", "D", "E"}) {
        auto task = Task(label, {R});
        tasks.push_back(task.get());
        children.push_back(task);
    }
    int landedAwayFromTheFront = 0;
    for (ScriptedTask* target : tasks) {
        auto selector = Composite<RandomSelectorNode>(children);
        Log().clear();
        selector->JumpToNode(target);
        // Counts the rounds in which the drawn order starts with another child. Only these show
        // that the jump looks up the target's place in that order and does not simply take the
        // first entry.
        if (selector->GetRandomizedChildren().front() != target) ++landedAwayFromTheFront;
        EXPECT_EQ(selector->Update(), R);
        EXPECT_EQ(Log(), (Strings{target->label + ".entry", target->label + ".update"}));
        // The same five tasks go into the selector of each round, and the target is still running
        // after its tick, so each round is closed before the next selector takes them over.
        selector->Restore();
    }
    // The drawn orders did put other children first, so the landing is not luck.
    EXPECT_GT(landedAwayFromTheFront, 0);
}

TEST_F(TreeStructureTest, EveryConcreteNodeTypeCarriesADescriptor) {
    for (const Engine::TypeInfo* type : Engine::TypeRegistry::DerivedFrom(Node::StaticType())) {
        if (!type->CanCreate()) continue;
        // The lookup gives null for a class without a descriptor. A new concrete node type that
        // lacks one, or whose display name is empty, fails here under its class name.
        const NodeContentAttribute* content = GetNodeContent(*type);
        ASSERT_NE(content, nullptr) << type->Name();
        EXPECT_FALSE(content->GetDisplayName().empty()) << type->Name();
    }
    EXPECT_TRUE(GetNodeContent(RootNode::StaticType())->Hide);
    EXPECT_EQ(GetNodeDisplayName(RandomSelectorNode::StaticType()), "Random Selector");
    EXPECT_EQ(GetNodeDisplayName(CompositeNode::StaticType()), "CompositeNode")
        << "no descriptor: the class name";

    // The display name falls back to the last segment of the menu path when the name is blank.
    EXPECT_EQ((NodeContentAttribute{.path = "Tasks/Common/Wait"}).GetDisplayName(), "Wait");
    // A name of only spaces and tabs counts as blank, and a path without a slash is its own last
    // segment.
    EXPECT_EQ((NodeContentAttribute{.name = " \t", .path = "Wait"}).GetDisplayName(), "Wait");
    EXPECT_EQ((NodeContentAttribute{.name = "Go", .path = "Tasks/Move"}).GetDisplayName(), "Go");
    // With both parts blank the result is empty and not the space from the path, so an emptiness
    // test like the one in the loop above also catches this case.
    EXPECT_EQ((NodeContentAttribute{.name = " ", .path = " "}).GetDisplayName(), "");
}

}  // namespace
}  // namespace Valmora::Ostrel::Testing
