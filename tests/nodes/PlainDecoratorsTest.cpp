// The decorators that change or repeat their child's result: inverter, succeeder, loops, one
// time execution and time limit.

#include <set>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/Random.h"
#include "engine/scene/GameObject.h"
#include "nodes/common/WaitTask.h"
#include "nodes/decorators/ConditionalLoopDecorator.h"
#include "nodes/decorators/LoopDecorator.h"
#include "nodes/decorators/OneTimeExecutionDecorator.h"
#include "nodes/decorators/TimeLimitDecorator.h"
#include "tests/nodes/NodeTestSupport.h"
#include "tests/support/CaseNames.h"

namespace Valmora::Ostrel::Testing {
namespace {

using Nodes::LoopDecorator;
using Nodes::OneTimeExecutionDecorator;
constexpr State R = State::Running;
constexpr State S = State::Success;
constexpr State F = State::Failure;
constexpr State A = State::Aborted;

/// A tree of one `child` task under the decorator `decorator` (both JSON objects, the task
/// without its closing brace so the decorator can be added).
std::string Decorated(const std::string& decorator, const std::string& child, const std::string& keys = "") {
    // The first of the two closing braces ends the child, after the decorator list has been added
    // to it; the second ends the tree. A child passed in already closed would give invalid JSON.
    return R"({"type": "BehaviourTree", "name": "Decorated",
               "blackboard": {"type": "Blackboard", "keys": [)" +
           keys + R"(]}, "root": )" + child + R"(, "decorators": [)" + decorator + "]}}";
}

/// A `ResultsTask` returning `results` in turn, as the open JSON object `Decorated` takes.
std::string Results(const std::string& results) {
    // `results` is pasted between the brackets as it is, so its names carry their own quotes, as
    // in "Success", "Failure".
    return R"({"type": "ResultsTask", "results": [)" + results + "]";
}

class PlainDecoratorsTest : public NodeTest {};

// ---- inverter and succeeder ------------------------------------------------------------------

struct MappingCase {
    // The node's type name as it stands in the tree text; it also becomes part of the test's name.
    const char* decorator;
    const char* childResult;
    State expected;
};

// Separate from `PlainDecoratorsTest` because GoogleTest wants one fixture class per suite, and
// that one is used with plain `TEST_F`.
class ResultMappingTest : public NodeTest, public ::testing::WithParamInterface<MappingCase> {};

TEST_P(ResultMappingTest, MapsTheChildsResult) {
    BehaviourRunner& runner =
        Run(Load(Decorated(std::string(R"({"type": ")") + GetParam().decorator + "\"}",
                           Results(std::string("\"") + GetParam().childResult + "\""))));
    EXPECT_EQ(Frame(runner), GetParam().expected);
    // One frame must tick the child once, whatever the decorator makes of its result.
    EXPECT_EQ(NodeOf<ResultsTask>(runner).updates, 1);
}

// The two decorators differ on `Aborted`: the inverter turns it into `Running`, while the
// succeeder passes it on unchanged. `Running` stays `Running` in both, since the child has not
// finished.
INSTANTIATE_TEST_SUITE_P(Decorators, ResultMappingTest,
                         ::testing::Values(MappingCase{"InverterDecorator", "Success", F},
                                           MappingCase{"InverterDecorator", "Failure", S},
                                           MappingCase{"InverterDecorator", "Running", R},
                                           MappingCase{"InverterDecorator", "Aborted", R},
                                           MappingCase{"SucceederDecorator", "Success", S},
                                           MappingCase{"SucceederDecorator", "Failure", S},
                                           MappingCase{"SucceederDecorator", "Running", R},
                                           MappingCase{"SucceederDecorator", "Aborted", A}),
                         ::CaseNames::NamedBy([](const MappingCase& c) {
                             // Neither part is unique by itself, as each decorator and each result
                             // occurs in several rows; GoogleTest needs distinct names.
                             return std::string(c.decorator) + " " + c.childResult;
                         }));

// ---- LoopDecorator -----------------------------------------------------------------------------

TEST_F(PlainDecoratorsTest, LoopCountRunsItsChildThatManyTimesWhateverItReturns) {
    BehaviourRunner& runner =
        Run(Load(Decorated(R"({"type": "LoopDecorator", "numLoops": 3})", Results(R"("Failure")"))));
    // One iteration is run per frame, with `Running` in between. A failing child does not cut the
    // loop short, and the loop ends with the result of its last iteration.
    EXPECT_EQ(Ticks(runner, 3), (std::vector<State>{R, R, F}));
    EXPECT_EQ(NodeOf<ResultsTask>(runner).entries, 3);
    // The next activation counts afresh.
    EXPECT_EQ(Ticks(runner, 3), (std::vector<State>{R, R, F}));
}

// The child finishes in a single update, so its number of entries is the count the loop drew.
// Forty fixed seeds give enough draws to meet each value from 2 to 5.
TEST_F(PlainDecoratorsTest, LoopRandomCountDrawsFromTheWholeInclusiveRange) {
    std::set<int> counts;
    for (std::uint32_t seed = 1; seed <= 40; ++seed) {
        // Seeded before the tree is built and run, so the draw is the same on every test run.
        Engine::Random::InitState(seed);
        BehaviourRunner& runner = Run(Load(Decorated(
            R"({"type": "LoopDecorator", "loopType": "RandomCount", "rangeLoops": {"x": 2, "y": 5}})",
            Results(R"("Success")"))));
        // `FramesUntilFinished` returns 11 when the loop is still running after 10 frames, so this
        // bound catches an endless loop as well as too high a count.
        ASSERT_LE(FramesUntilFinished(runner, 10), 5);
        counts.insert(NodeOf<ResultsTask>(runner).entries);
        // A finished loop left in the scene would start over and draw from the shared generator
        // during the next seed's frames.
        Engine::DestroyImmediate(&runner.GetGameObject());
    }
    // Comparing whole sets checks two things: both ends of the range can be drawn, and nothing
    // outside it is.
    EXPECT_EQ(counts, (std::set<int>{2, 3, 4, 5}));

    BehaviourRunner& fixed = Run(Load(
        Decorated(R"({"type": "LoopDecorator", "loopType": "RandomCount", "rangeLoops": {"x": 2, "y": 2}})",
                  Results(R"("Success")"))));
    // With equal ends the count is exactly 2, so the loop succeeds on every second frame and then
    // starts again.
    EXPECT_EQ(Ticks(fixed, 4), (std::vector<State>{R, S, R, S}));
}

TEST_F(PlainDecoratorsTest, LoopInfiniteWithTimeoutRestoresItsChildWithTheFinishState) {
    BehaviourRunner& runner = Run(Load(Decorated(
        R"({"type": "LoopDecorator", "loopType": "Infinite", "infiniteLoopTimeoutTime": 5,
            "finishState": "Success"})",
        Results(R"("Running")"))));
    // Entered at 0.25 s; 5 s have passed at 5.25 s, the 21st frame.
    EXPECT_EQ(FramesUntilFinished(runner), 21);
    // The child never finishes by itself, so this `Success` can only come from `finishState`.
    EXPECT_EQ(runner.GetBehaviourTree()->GetState(), S);
    const ResultsTask& child = NodeOf<ResultsTask>(runner);
    EXPECT_FALSE(child.IsStarted());
    EXPECT_EQ(child.exits, 1);
    // The child leaves with the loop's finish state, not with `Aborted` or its own `Running`, and
    // it leaves exactly once.
    EXPECT_EQ(child.lastExitState, S);
}

TEST_F(PlainDecoratorsTest, LoopInfiniteWithoutPositiveTimeoutNeverEnds) {
    for (const char* timeout : {"-1", "0"}) {
        BehaviourRunner& runner = Run(Load(Decorated(
            std::string(R"({"type": "LoopDecorator", "loopType": "Infinite", "infiniteLoopTimeoutTime": )") +
                timeout + "}",
            Results(R"("Failure")"))));
        // 101 is the limit plus one, the helper's answer for a tree that never finished. Zero must
        // not be taken as a timeout that has already passed.
        EXPECT_EQ(FramesUntilFinished(runner, 100), 101) << timeout;
        // The child is entered again after every finish.
        EXPECT_EQ(NodeOf<ResultsTask>(runner).entries, 100) << timeout;
        Engine::DestroyImmediate(&runner.GetGameObject());
    }
}

TEST_F(PlainDecoratorsTest, LoopUntilEndsOnTheChosenResult) {
    BehaviourRunner& untilFailure =
        Run(Load(Decorated(R"({"type": "LoopDecorator", "loopType": "Until", "untilType": "UntilFailure"})",
                           Results(R"("Success", "Success", "Failure")"))));
    // Successes start another round and show as `Running`; the first failure ends the loop and is
    // also its result.
    EXPECT_EQ(Ticks(untilFailure, 3), (std::vector<State>{R, R, F}));
    Engine::DestroyImmediate(&untilFailure.GetGameObject());

    // Leaves out `untilType`, so this relies on success being the default. The `Running` in the
    // middle belongs to an unfinished round and does not end the loop.
    BehaviourRunner& untilSuccess = Run(Load(Decorated(R"({"type": "LoopDecorator", "loopType": "Until"})",
                                                       Results(R"("Failure", "Running", "Success")"))));
    EXPECT_EQ(Ticks(untilSuccess, 3), (std::vector<State>{R, R, S}));
    Engine::DestroyImmediate(&untilSuccess.GetGameObject());

    BehaviourRunner& unknown =
        Run(Load(Decorated(R"({"type": "LoopDecorator", "loopType": "Until"})", Results(R"("Success")"))));
    // A value outside the enum, set on the run-time node before its first frame. The loop must
    // fail without ticking its child instead of looping with no way to end.
    NodeOf<LoopDecorator>(unknown).SetUntilType(static_cast<LoopDecorator::UntilType>(5));
    EXPECT_EQ(Frame(unknown), F);
    EXPECT_EQ(NodeOf<ResultsTask>(unknown).updates, 0);
}

TEST_F(PlainDecoratorsTest, LoopDescriptionFollowsTheLoopType) {
    struct Case {
        LoopDecorator::LoopType type;
        float timeout;
        std::string expected;
    };
    // Only type and timeout are set on each decorator, so "3 loops", "[2, 3]" and "Until Success"
    // also pin the defaults of a new one. An unknown type leaves just the prefix.
    const Case cases[] = {
        {LoopDecorator::LoopType::Count, -1.0f, "Loop: 3 loops"},
        {LoopDecorator::LoopType::RandomCount, -1.0f, "Loop: [2, 3] loops"},
        {LoopDecorator::LoopType::Infinite, -1.0f, "Loop: infinite"},
        // Loops for ever, but reads as a timed loop.
        {LoopDecorator::LoopType::Infinite, 0.0f, "Loop: loop for 0 seconds"},
        {LoopDecorator::LoopType::Infinite, 2.5f, "Loop: loop for 2.5 seconds"},
        {LoopDecorator::LoopType::Until, -1.0f, "Loop: Until Success"},
        {static_cast<LoopDecorator::LoopType>(9), -1.0f, "Loop: "},
    };
    for (const Case& c : cases) {
        LoopDecorator loop;
        loop.SetLoopType(c.type);
        loop.SetInfiniteLoopTimeoutTime(c.timeout);
        EXPECT_EQ(loop.GetDescription(), c.expected);
    }
    LoopDecorator until;
    until.SetLoopType(LoopDecorator::LoopType::Until);
    until.SetUntilType(LoopDecorator::UntilType::UntilFailure);
    EXPECT_EQ(until.GetDescription(), "Loop: Until Failure");
}

// ---- ConditionalLoopDecorator ------------------------------------------------------------------

TEST_F(PlainDecoratorsTest, ConditionalLoopRunsWhileTheQueryHoldsThenCutsTheChildShort) {
    // `Go` has no value in the text, so the query for true does not hold at first. The child's
    // results carry on across activations: one `Success`, then `Running` for good.
    BehaviourRunner& runner = Run(Load(Decorated(
        R"({"type": "ConditionalLoopDecorator", "key": "Go",
            "keyQuery": {"type": "BoolQuery", "comparer": true},
            "finishState": "Success"})",
        Results(R"("Success", "Running")"), R"({"type": "BoolKey", "name": "Go"})")));
    EXPECT_EQ(NodeOf<Nodes::ConditionalLoopDecorator>(runner).GetDescription(),
              "Conditional Loop: Go is True");
    // The query fails before the child is ever ticked.
    EXPECT_EQ(Frame(runner), S);
    EXPECT_EQ(NodeOf<ResultsTask>(runner).updates, 0);

    KeyOf<BoolKey>(runner, "Go")->SetValue(true);
    // The first tick succeeds and the loop goes round; the second enters the child again, and it
    // then stays `Running`.
    EXPECT_EQ(Ticks(runner, 3), (std::vector<State>{R, R, R}));
    const ResultsTask& child = NodeOf<ResultsTask>(runner);
    EXPECT_EQ(child.entries, 2);  // it succeeded on the first tick and was entered again
    EXPECT_TRUE(child.IsStarted());

    KeyOf<BoolKey>(runner, "Go")->SetValue(false);
    // The query is asked before the child is ticked, so the update count stays at 3. The running
    // child is ended with the loop's `finishState`.
    EXPECT_EQ(Frame(runner), S);
    EXPECT_FALSE(child.IsStarted());
    EXPECT_EQ(child.lastExitState, S);
    EXPECT_EQ(child.updates, 3);
}

TEST_F(PlainDecoratorsTest, ConditionalLoopWithoutQueryFails) {
    BehaviourRunner& runner =
        Run(Load(Decorated(R"({"type": "ConditionalLoopDecorator", "key": "Go"})", Results(R"("Success")"),
                           R"({"type": "BoolKey", "name": "Go"})")));
    // With a key but no query there is no condition to hold, so the decorator fails without
    // ticking its child, and its description is empty.
    EXPECT_EQ(Frame(runner), F);
    EXPECT_EQ(NodeOf<ResultsTask>(runner).updates, 0);
    EXPECT_EQ(NodeOf<Nodes::ConditionalLoopDecorator>(runner).GetDescription(), "");
}

// ---- OneTimeExecutionDecorator -----------------------------------------------------------------

TEST_F(PlainDecoratorsTest, OneTimeExecutionRepeatsTheFirstResultWithoutTheChild) {
    // The child would return `Success` on a second run, so the repeated `Failure` below shows that
    // the stored result is used and the child is left alone.
    BehaviourRunner& own =
        Run(Load(Decorated(R"({"type": "OneTimeExecutionDecorator"})", Results(R"("Failure", "Success")"))));
    EXPECT_EQ(NodeOf<OneTimeExecutionDecorator>(own).GetDescription(), "One Time Execution: Waiting");
    EXPECT_EQ(Ticks(own, 4), (std::vector<State>{F, F, F, F}));
    EXPECT_EQ(NodeOf<ResultsTask>(own).entries, 1);
    EXPECT_EQ(NodeOf<OneTimeExecutionDecorator>(own).GetDescription(), "One Time Execution: Completed");
    Engine::DestroyImmediate(&own.GetGameObject());

    BehaviourRunner& custom = Run(Load(Decorated(
        R"({"type": "OneTimeExecutionDecorator", "completedStateType": "Custom",
            "stateOnCompleted": "Success"})",
        Results(R"("Failure")"))));
    // The first activation still returns the child's own `Failure`; `stateOnCompleted` applies
    // from the second one on.
    EXPECT_EQ(Ticks(custom, 3), (std::vector<State>{F, S, S}));
    EXPECT_EQ(NodeOf<ResultsTask>(custom).entries, 1);
}

TEST_F(PlainDecoratorsTest, OneTimeExecutionInterruptedByAnAbortRunsAgain) {
    BehaviourRunner& runner = Run(Load(Decorated(R"({"type": "OneTimeExecutionDecorator"})",
                                                 Results(R"("Running", "Running", "Success")"))));
    EXPECT_EQ(Frame(runner), R);
    // Aborts between two frames while the child is running. An aborted run has no result to
    // repeat, so it must not count as the one execution.
    runner.GetBehaviourTree()->GetRootNode()->Abort();
    EXPECT_FALSE(NodeOf<OneTimeExecutionDecorator>(runner).IsCompleted());

    // The child's list goes on where it stopped: the second `Running`, then `Success`, which the
    // decorator repeats without the child. That makes two entries and three updates over five
    // frames.
    EXPECT_EQ(Ticks(runner, 4), (std::vector<State>{R, S, S, S}));
    EXPECT_EQ(NodeOf<ResultsTask>(runner).entries, 2);
    EXPECT_EQ(NodeOf<ResultsTask>(runner).updates, 3);
}

// ---- TimeLimitDecorator ------------------------------------------------------------------------

TEST_F(PlainDecoratorsTest, TimeLimitFailsAChildStillRunningAtTheLimit) {
    struct Case {
        float wait;
        // The two timers treat their exact end differently. At 2.25 s exactly 2 s have passed and
        // the limit already acts, while at 1.75 s exactly 1.5 s have passed and the wait is
        // expected to need one more frame.
        int framesToFinish;
        State result;
    };
    // Entered at 0.25 s with a 2 s limit: a 2.5 s wait is cut at 2.25 s (the 9th frame); a 1.5 s
    // wait ends by itself at 2 s (the 8th frame).
    for (const Case c : {Case{2.5f, 9, F}, Case{1.5f, 8, S}}) {
        BehaviourRunner& runner = Run(
            Load(Decorated(R"({"type": "TimeLimitDecorator", "timeLimit": {"value": 2}})",
                           R"({"type": "WaitTask", "waitTime": {"value": )" + std::to_string(c.wait) + "}")));
        EXPECT_EQ(FramesUntilFinished(runner), c.framesToFinish) << c.wait;
        EXPECT_EQ(runner.GetBehaviourTree()->GetState(), c.result) << c.wait;
        const auto& wait = NodeOf<Nodes::WaitTask>(runner);
        EXPECT_FALSE(wait.IsStarted());
        // A wait that is cut off takes the decorator's `Failure` as its own state, so child and
        // tree agree in both cases.
        EXPECT_EQ(wait.GetState(), c.result);
        EXPECT_EQ(NodeOf<Nodes::TimeLimitDecorator>(runner).GetDescription(), "Time Limit: Failed after 2s");
        Engine::DestroyImmediate(&runner.GetGameObject());
    }
}

TEST_F(PlainDecoratorsTest, TimeLimitWithoutLimitFailsWithoutTickingItsChild) {
    BehaviourRunner& runner =
        Run(Load(Decorated(R"({"type": "TimeLimitDecorator"})", Results(R"("Running")"))));
    // A missing limit counts as an error, not as unlimited time: the first frame fails before the
    // child is ticked, and the description shows None.
    EXPECT_EQ(Frame(runner), F);
    EXPECT_EQ(NodeOf<ResultsTask>(runner).updates, 0);
    EXPECT_EQ(NodeOf<Nodes::TimeLimitDecorator>(runner).GetDescription(), "Time Limit: Failed after None");
}

}  // namespace
}  // namespace Valmora::Ostrel::Testing
