// The standard composites, as a table of small trees of scripted children.

#include <algorithm>

#include <gtest/gtest.h>

#include "behaviour_tree/composites/ParallelCompleteNode.h"
#include "behaviour_tree/composites/ParallelNode.h"
#include "behaviour_tree/composites/ParallelSelectorNode.h"
#include "behaviour_tree/composites/RandomSelectorNode.h"
#include "behaviour_tree/composites/SelectorNode.h"
#include "behaviour_tree/composites/SequencerNode.h"
#include "engine/core/Random.h"
#include "tests/behaviour_tree/TestNodes.h"

namespace Valmora::Ostrel::Testing {
namespace {

using namespace Nodes;
// Runs composites over scripted children and checks three things: what each tick returns, how
// often each child was updated, and in what state the children are left. Most behaviour sits in a
// table whose rows name a composite kind, one script per child and the expected outcome; a single
// parameterised body builds the composite, ticks it directly without a tree and compares. Separate
// tests cover what the table cannot express: the result of a parallel without children, the
// clean-up of children beyond the current one, and the order drawn by the random selector. Those
// last two start from a cleared shared log.
constexpr State R = State::Running;
constexpr State S = State::Success;
constexpr State F = State::Failure;
constexpr State A = State::Aborted;

// Each kind is its own node class except ParallelNoSkip, which is a ParallelNode with skipping
// switched off, so the same scripts can be run both ways.
enum class Kind { Selector, Sequencer, Parallel, ParallelNoSkip, ParallelComplete, ParallelSelector };

struct CompositeCase {
    const char* name;
    Kind kind;
    // A script may be shorter than the run. Past its end the last state repeats, so {R} stays
    // running for two ticks, and a child entered again starts its script over.
    std::vector<std::vector<State>> scripts;  // one per child
    // The length of this list also sets how many times the composite is updated.
    std::vector<State> results;               // one per tick
    // Needs one entry per child, since the test indexes it without checking the size. A 0 states
    // that the composite ended before it reached that child.
    std::vector<int> updates;                 // per child, after the last tick
    // Per child; empty: not checked. A child that finished and is then covered by a parallel's
    // abort of its running children reads Running again: the abort resets its state.
    std::vector<State> finalStates = {};
    // Tells apart children that were left from children that never ran. In
    // ParallelWithoutSkippingRerunsFinishedChildren the expected {1, 2} shows the second child
    // finishing in both ticks, the first only in the second.
    std::vector<int> exits = {};  // per child; empty: not checked
};

std::shared_ptr<CompositeNode> Make(Kind kind) {
    switch (kind) {
        case Kind::Selector:
            return std::make_shared<SelectorNode>();
        case Kind::Sequencer:
            return std::make_shared<SequencerNode>();
        case Kind::Parallel:
            return std::make_shared<ParallelNode>();
        case Kind::ParallelNoSkip: {
            auto parallel = std::make_shared<ParallelNode>();
            parallel->SetSkipLeftNodes(false);
            return parallel;
        }
        case Kind::ParallelComplete:
            return std::make_shared<ParallelCompleteNode>();
        case Kind::ParallelSelector:
            return std::make_shared<ParallelSelectorNode>();
    }
    // Reached only by a value outside the enumerators. The table dereferences the result at once,
    // so a new kind needs its own case above.
    return nullptr;
}

class CompositeTable : public ::testing::TestWithParam<CompositeCase> {
protected:
    // Runs before the test body, so the types are registered before any composite or task is
    // built.
    void SetUp() override { RegisterTestTypes(); }
};

// The composite is updated on its own, with no BehaviourTree and no Initialize, so a row depends
// on nothing but the composite and its scripts.
TEST_P(CompositeTable, TicksTheirChildrenAsTheTableSays) {
    const CompositeCase& c = GetParam();
    auto composite = Make(c.kind);
    std::vector<std::shared_ptr<ScriptedTask>> children;
    for (std::size_t i = 0; i < c.scripts.size(); ++i) {
        // Labels follow the index, child 0 being "a" and child 2 "c". The typed pointer is kept
        // beside the composite's child list because the counters read later belong to
        // ScriptedTask, not to Node.
        children.push_back(Task(std::string(1, static_cast<char>('a' + i)), c.scripts[i]));
        composite->AddChild(children.back());
    }

    std::vector<State> results;
    for (std::size_t tick = 0; tick < c.results.size(); ++tick) results.push_back(composite->Update());

    // Both lists have the same length by construction, so a mismatch here is a wrong state in some
    // tick, not a missing one.
    EXPECT_EQ(results, c.results);
    for (std::size_t i = 0; i < children.size(); ++i) {
        EXPECT_EQ(children[i]->updates, c.updates[i]) << "updates of child " << i;
        // Rows that leave the list empty skip the check; a filled list must cover every child.
        if (!c.finalStates.empty()) {
            EXPECT_EQ(children[i]->GetState(), c.finalStates[i]) << "state of child " << i;
        }
        if (!c.exits.empty()) {
            EXPECT_EQ(children[i]->exits, c.exits[i]) << "exits of child " << i;
        }
    }
}

// Worked row: in ParallelSelectorFailsOnceEveryChildFailed the children give F, R, F in tick one,
// so the result is R. Tick two updates only the middle child, which fails, and the parallel fails
// with updates {1, 2, 1}. In ParallelCompleteEndsWithTheFirstFailure the third child has 0 updates
// and reads R because it was never reached. The case name becomes part of the test name, so it
// must be unique and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Composites, CompositeTable,
    ::testing::Values(
        CompositeCase{"SelectorStopsAtTheFirstSuccess", Kind::Selector, {{F}, {S}, {S}}, {S}, {1, 1, 0}},
        CompositeCase{"SelectorResumesAtItsRunningChild", Kind::Selector, {{F}, {R, S}}, {R, S}, {1, 2}},
        CompositeCase{"SelectorPassesAnAbortOn", Kind::Selector, {{A}, {S}}, {A}, {1, 0}},
        CompositeCase{"SelectorFailsWhenEveryChildFails", Kind::Selector, {{F}, {F}}, {F}, {1, 1}},
        CompositeCase{
            "SequencerRunsEveryChildInOneTick", Kind::Sequencer, {{S}, {S}}, {S}, {1, 1}, {S, S}, {1, 1}},
        CompositeCase{"SequencerResumesAtItsRunningChild", Kind::Sequencer, {{S}, {R, S}}, {R, S}, {1, 2}},
        CompositeCase{"SequencerStopsAtTheFirstFailure", Kind::Sequencer, {{S}, {F}, {S}}, {F}, {1, 1, 0}},
        CompositeCase{"SequencerPassesAnAbortOn", Kind::Sequencer, {{S}, {A}, {S}}, {A}, {1, 1, 0}},
        CompositeCase{"ParallelSkipsChildrenThatFinished", Kind::Parallel, {{R, S}, {S}}, {R, S}, {2, 1}},
        CompositeCase{"ParallelFailureAbortsTheRunningChildren",
                      Kind::Parallel,
                      {{R}, {F}},
                      {F},
                      {1, 1},
                      {A, R},
                      {1, 1}},
        CompositeCase{"ParallelPassesAnAbortOn", Kind::Parallel, {{R}, {A}}, {A}, {1, 1}, {A, A}},
        CompositeCase{"ParallelWithoutSkippingRerunsFinishedChildren",
                      Kind::ParallelNoSkip,
                      {{R, S}, {S}},
                      {R, S},
                      {2, 2},
                      {S, S},
                      {1, 2}},
        CompositeCase{"ParallelCompleteEndsWithTheFirstFinisher",
                      Kind::ParallelComplete,
                      {{R}, {R}, {S}},
                      {S},
                      {1, 1, 1},
                      {A, A, R},
                      {1, 1, 1}},
        CompositeCase{"ParallelCompleteEndsWithTheFirstFailure",
                      Kind::ParallelComplete,
                      {{R}, {F}, {R}},
                      {F},
                      {1, 1, 0},
                      {A, R, R},
                      {1, 1, 0}},
        CompositeCase{"ParallelCompleteEndsWithAnAbortedChild",
                      Kind::ParallelComplete,
                      {{R}, {A}, {R}},
                      {A},
                      {1, 1, 0},
                      {A, A, R},
                      {1, 1, 0}},
        CompositeCase{
            "ParallelCompleteRunsWhileEveryChildRuns", Kind::ParallelComplete, {{R}, {R}}, {R, R}, {2, 2}},
        CompositeCase{"ParallelSelectorFailsOnceEveryChildFailed",
                      Kind::ParallelSelector,
                      {{F}, {R, F}, {F}},
                      {R, F},
                      {1, 2, 1}},
        CompositeCase{"ParallelSelectorSucceedsWithTheFirstSuccess",
                      Kind::ParallelSelector,
                      {{F}, {R, S}, {F}},
                      {R, S},
                      {1, 2, 1}},
        CompositeCase{"ParallelSelectorTreatsAnAbortedChildAsSuccess",
                      Kind::ParallelSelector,
                      {{R}, {A}},
                      {S},
                      {1, 1},
                      {A, A}}),
    [](const ::testing::TestParamInfo<CompositeCase>& info) { return std::string(info.param.name); });

// What each parallel's own update returns without children. A run-time tree never gets there (a
// composite without children fails before its update), so the hook is called directly.
struct UpdateHook : Node {
    // The member is named through the derived UpdateHook, which C++ allows even where OnUpdate is
    // protected in Node. The pointer still has type member of Node, so it applies to any Node, and
    // the virtual call lands in the override of the actual composite.
    static State Call(Node& node) { return (node.*(&UpdateHook::OnUpdate))(); }
};

TEST(ParallelWithoutChildren, ReturnsItsFixedResult) {
    // ParallelNoSkip has no row because it is the same class as Parallel. The three results
    // differ, so a call that reached the wrong override would show.
    const std::pair<Kind, State> cases[] = {
        {Kind::Parallel, S},
        {Kind::ParallelComplete, R},
        {Kind::ParallelSelector, F},
    };
    for (const auto& [kind, expected] : cases) {
        auto parallel = Make(kind);
        EXPECT_EQ(UpdateHook::Call(*parallel), expected) << parallel->GetType().Name();
    }
}

class CompositeTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterTestTypes();
        // The log is shared between tests, so lines of an earlier test would otherwise be read as
        // this one's.
        Log().clear();
    }
};

// The selector's update goes F, then S, and stops at index 1. The third and fourth tasks were
// started from outside and never updated by it, yet finishing has to exit them as well, once each.
TEST_F(CompositeTest, FinishingRestoresTheChildrenAfterCurrentOnly) {
    auto first = Task("1", {F});
    auto second = Task("2", {S});
    auto third = Task("3", {R});
    auto fourth = Task("4", {R});
    auto selector = Composite<SelectorNode>({first, second, third, fourth});
    // Leave the last two running, as a jump or a parallel above could.
    (void)third->Update();
    (void)fourth->Update();

    EXPECT_EQ(selector->Update(), S);

    EXPECT_EQ(selector->GetCurrent(), 1);
    EXPECT_FALSE(third->IsStarted());
    EXPECT_FALSE(fourth->IsStarted());
    EXPECT_EQ(third->exits, 1);
    EXPECT_EQ(fourth->exits, 1);
    // Being left this way is not an abort: the state reads Running, neither Aborted nor the
    // selector's own Success.
    EXPECT_EQ(third->GetState(), R);
    // The children up to `current` were finished by the selector itself, once.
    EXPECT_EQ(first->exits, 1);
    EXPECT_EQ(second->exits, 1);
}

TEST_F(CompositeTest, RandomSelectorTriesAFreshlyDrawnOrderOnEveryEntry) {
    // Fixes the sequence of draws, on which the last expectation of this test depends.
    Engine::Random::InitState(3);
    std::vector<std::shared_ptr<Node>> children;
    // Every child fails, so one update walks through all five and the log shows the complete
    // order.
    for (const char* label : {"a", "b", "c", "d", "e"}) children.push_back(Task(label, {F}));
    auto selector = Composite<RandomSelectorNode>(children);

    std::vector<std::vector<std::string>> tried;
    std::vector<std::vector<Node*>> drawn;
    for (int activation = 0; activation < 2; ++activation) {
        // Keeps the lines of the two activations apart.
        Log().clear();
        EXPECT_EQ(selector->Update(), F);
        // Stores a copy of the order now, because the next entry draws a new one.
        drawn.push_back(selector->GetRandomizedChildren());
        std::vector<std::string> order;
        for (const std::string& line : Log()) {
            // Labels are one character long, so "c.update" yields "c". Other log lines, such as
            // exits, are skipped.
            if (line.ends_with(".update")) order.push_back(line.substr(0, 1));
        }
        tried.push_back(order);
    }

    for (int activation = 0; activation < 2; ++activation) {
        std::vector<std::string> expected;
        // The cast is valid because every child was created by Task as a ScriptedTask.
        for (Node* child : drawn[activation]) expected.push_back(static_cast<ScriptedTask*>(child)->label);
        EXPECT_EQ(tried[activation], expected);
        // Comparing with the drawn order alone would accept a draw that repeats or drops a child;
        // the sorted list must hold each label exactly once.
        auto sorted = tried[activation];
        std::sort(sorted.begin(), sorted.end());
        EXPECT_EQ(sorted, (std::vector<std::string>{"a", "b", "c", "d", "e"}));
    }
    // Five children have 120 orders, so two draws can coincide. A different seed, or another draw
    // made before these, can therefore change the outcome here.
    EXPECT_NE(tried[0], tried[1]);
}

}  // namespace
}  // namespace Valmora::Ostrel::Testing
