// Observer aborts, condition decorators and interval services, on small trees of scripted tasks.

#include <gtest/gtest.h>

#include "behaviour_tree/composites/SelectorNode.h"
#include "behaviour_tree/composites/SequencerNode.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "tests/behaviour_tree/TestNodes.h"

namespace Valmora::Ostrel::Testing {
namespace {

using namespace Nodes;
// Tests how a change of a blackboard key reaches a running tree through observers, how condition
// decorators gate a task, and when interval services tick. In the observer tests, writing the key
// makes the observer report, and a matching abort takes effect inside that write; the next tick
// then shows which task takes over. The trees run without a runner, so each test initialises its
// tree first and ticks it by hand. The service tests also advance the engine clock themselves and
// seed the random generator where the schedule depends on it.
constexpr State R = State::Running;
constexpr State S = State::Success;
constexpr State F = State::Failure;

// The value is set before an observer can subscribe, so it is a starting value and produces no
// report.
std::shared_ptr<IntKey> MakeIntKey(int value) {
    auto key = std::make_shared<IntKey>();
    key->Engine::Object::SetName("Value");
    key->SetValue(value);
    return key;
}

// The observer treats a positive value as true: 1, 2 and 5 pass, 0 and -1 do not. A null key is
// accepted for tests that only read descriptions or settings.
std::shared_ptr<IntObserver> Observer(std::shared_ptr<IntKey> key, ObserverAbort abort,
                                      NotifyObserver notify = NotifyObserver::OnResultChange) {
    auto observer = std::make_shared<IntObserver>();
    observer->key = std::move(key);
    observer->SetObserverAbort(abort);
    observer->SetNotifyObserver(notify);
    return observer;
}

class ObserverTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterTestTypes();
        // Clears lines left in the shared log by earlier tests.
        Log().clear();
    }
};

// ---- the abort table ------------------------------------------------------------------------------

// Parent P (selector or sequencer) over [H?] W B: W is task A carrying observer D on an int key,
// H a higher-priority task, B a lower-priority one; every task keeps running. The key starts at
// `initial`, the tree ticks once, the key changes to `changed`, then the tree ticks once more.
struct AbortCase {
    const char* name;
    // The parent decides what a failing W leads to: a selector moves on to B, a sequencer fails.
    bool sequencer;
    ObserverAbort abort;
    // Also decides who runs first: with 1 the observer lets A start, with 0 it fails W and the
    // selector goes to B.
    int initial;
    // The sign matters, not just the change: 1 to 2 and 0 to -1 leave the observer's result as it
    // was and are reported only with OnValueChange.
    int changed;
    char running;  // the task running when the key changes: 'H', 'A' or 'B'
    bool aborted;  // whether that task was aborted by the change
    char next;     // the task updated by the tick after the change, '-' for none
    // Result of the whole tree in the second tick. It is F only where the sequencer fails and no
    // task is updated.
    State nextResult;
    // Set on whichever task `running` names, so it can make B refuse a jump back to A as well as
    // make A refuse its own abort.
    bool ignoreAbortSelf = false;  // on the running task
    bool higher = false;           // H precedes W
    NotifyObserver notify = NotifyObserver::OnResultChange;
};

// Takes the parameter interface on top of ObserverTest, which is already a ::testing::Test.
class AbortTable : public ObserverTest, public ::testing::WithParamInterface<AbortCase> {};

TEST_P(AbortTable, ReportsAbortWhatTheTableSays) {
    const AbortCase& c = GetParam();
    auto key = MakeIntKey(c.initial);
    auto h = Task("H", {R});
    auto a = Task("A", {R});
    auto b = Task("B", {R});
    a->AddDecorator(Observer(key, c.abort, c.notify));
    std::vector<std::shared_ptr<Node>> children;
    // H is created in every case but joins the tree only on request. Outside the tree its counters
    // stay at 0, so the loops over all three tasks still hold.
    if (c.higher) children.push_back(h);
    children.push_back(a);
    children.push_back(b);
    std::shared_ptr<CompositeNode> parent;
    if (c.sequencer) {
        parent = Composite<SequencerNode>(children);
    } else {
        parent = Composite<SelectorNode>(children);
    }
    auto tree = TreeOf(parent);
    tree->Initialize(nullptr, nullptr);
    std::map<char, ScriptedTask*> tasks{{'H', h.get()}, {'A', a.get()}, {'B', b.get()}};
    // Set before the first tick, so it is in force when the key changes.
    if (c.ignoreAbortSelf) tasks.at(c.running)->IgnoreAbortSelf(true);

    EXPECT_EQ(tree->OnUpdate(), R);
    ScriptedTask& running = *tasks.at(c.running);
    // Guards the scenario itself: if the wrong task were running, the expectations below would
    // describe a different case.
    ASSERT_TRUE(running.IsStarted()) << "the scenario runs " << c.running << " when the key changes";
    ASSERT_EQ(tree->GetCurrentNode(), &running);

    // An abort happens during this call, not in the next tick, so its effects are checked right
    // after it.
    key->SetValue(c.changed);
    EXPECT_EQ(running.exits, c.aborted ? 1 : 0);
    EXPECT_EQ(running.GetState(), c.aborted ? State::Aborted : R);
    EXPECT_EQ(running.IsStarted(), !c.aborted);

    // Counters are compared before and after the tick because the running task has been updated
    // already; only a growing count shows who was updated now.
    std::map<char, int> before;
    for (auto& [label, task] : tasks) before[label] = task->updates;
    EXPECT_EQ(tree->OnUpdate(), c.nextResult);
    char next = '-';
    for (auto& [label, task] : tasks) {
        if (task->updates > before[label]) next = label;
    }
    EXPECT_EQ(next, c.next);
    for (auto& [label, task] : tasks) {
        // '-' matches no label, so in that case every task has to be left.
        EXPECT_EQ(task->IsStarted(), label == c.next) << label << " is left once another task runs";
    }
}

// Traced, SelfInsideSelectorMovesOn: the key is 1 and A runs; writing 0 aborts A, and the next
// tick fails W at its observer and starts B. Under a sequencer the same failure ends the parent
// with F. With LowPriority or None the key also falls to 0, yet A is still updated next, so these
// modes do not fail a task that has already started. SelfInsideIgnoredByTheTask separates the two
// effects: A refuses the abort, but the next tick still fails W and moves on to B.
INSTANTIATE_TEST_SUITE_P(
    Observers, AbortTable,
    ::testing::Values(
        // The running node is in W's branch and D turns false.
        AbortCase{"SelfInsideSelectorMovesOn", false, ObserverAbort::Self, 1, 0, 'A', true, 'B', R},
        AbortCase{"SelfInsideSequencerFails", true, ObserverAbort::Self, 1, 0, 'A', true, '-', F},
        AbortCase{"BothInsideActsAsSelf", false, ObserverAbort::Both, 1, 0, 'A', true, 'B', R},
        AbortCase{"LowPriorityInsideKeepsRunning", false, ObserverAbort::LowPriority, 1, 0, 'A', false, 'A',
                  R},
        AbortCase{"NoneInsideKeepsRunning", false, ObserverAbort::None, 1, 0, 'A', false, 'A', R},
        // The jump is ignored, but the observer still fails on the next tick, leaving A.
        AbortCase{"SelfInsideIgnoredByTheTask", false, ObserverAbort::Self, 1, 0, 'A', false, 'B', R, true},
        // The running node is in W's branch and D reports true again.
        AbortCase{"BothInsideTrueReportKeepsRunning", false, ObserverAbort::Both, 1, 2, 'A', false, 'A', R,
                  false, false, NotifyObserver::OnValueChange},
        // The running node is after W's branch and D turns true.
        AbortCase{"LowPriorityAfterJumpsBack", false, ObserverAbort::LowPriority, 0, 1, 'B', true, 'A', R},
        AbortCase{"BothAfterJumpsBack", false, ObserverAbort::Both, 0, 1, 'B', true, 'A', R},
        AbortCase{"SelfAfterHasNoLowerPriorityCondition", false, ObserverAbort::Self, 0, 1, 'B', false, 'B',
                  R},
        AbortCase{"NoneAfterKeepsRunning", false, ObserverAbort::None, 0, 1, 'B', false, 'B', R},
        AbortCase{"LowPriorityAfterIgnoredByTheTask", false, ObserverAbort::LowPriority, 0, 1, 'B', false,
                  'B', R, true},
        // The running node is after W's branch and D reports false.
        AbortCase{"BothAfterFalseReportKeepsRunning", false, ObserverAbort::Both, 0, -1, 'B', false, 'B', R,
                  false, false, NotifyObserver::OnValueChange},
        // The running node is before W.
        AbortCase{"BothBeforeIsIgnored", false, ObserverAbort::Both, 0, 1, 'H', false, 'H', R, false, true},
        AbortCase{"SelfBeforeIsIgnored", true, ObserverAbort::Self, 1, 0, 'H', false, 'H', R, false, true}),
    [](const ::testing::TestParamInfo<AbortCase>& info) { return std::string(info.param.name); });

// Both and LowPriority observers count alike here. A jump after the first report alone would land
// on a task whose second observer still blocks it.
TEST_F(ObserverTest, LowPriorityJumpWaitsForEveryLowPriorityObserverOfTheNode) {
    auto first = MakeIntKey(0);
    auto second = MakeIntKey(0);
    auto a = Task("A", {R});
    auto b = Task("B", {R});
    a->AddDecorator(Observer(first, ObserverAbort::LowPriority));
    a->AddDecorator(Observer(second, ObserverAbort::Both));
    auto tree = TreeOf(Composite<SelectorNode>({a, b}));
    tree->Initialize(nullptr, nullptr);
    tree->OnUpdate();
    ASSERT_TRUE(b->IsStarted());

    first->SetValue(1);
    EXPECT_TRUE(b->IsStarted()) << "the second observer has not reported true yet";
    second->SetValue(1);
    EXPECT_FALSE(b->IsStarted());
    EXPECT_EQ(b->GetState(), State::Aborted);
    // The abort only cleared the way; it takes this tick to enter A, whose observers are now both
    // true.
    tree->OnUpdate();
    EXPECT_TRUE(a->IsStarted());
}

// The write comes from the guarded task itself, so the abort arrives while the tree is in the
// middle of its update. Tick one returns R, tick two is cut short with Aborted, and tick three
// turns the failed observer into a failure of the sequencer.
TEST_F(ObserverTest, KeyWrittenInsideTheBranchAbortsItInTheSameTick) {
    auto key = MakeIntKey(1);
    auto a = Task("A", {R});
    auto observer = Observer(key, ObserverAbort::Self);
    a->AddDecorator(observer);
    // A second decorator between observer and task, there to show what happens to a node the abort
    // does not cover.
    auto inner = Decorator("inner");
    a->AddDecorator(inner);
    a->onUpdate = [&key](ScriptedTask& task) {
        // The counter already includes the current update, so the write falls into the second
        // tick.
        if (task.updates == 2) key->SetValue(0);
    };
    auto sequencer = Composite<SequencerNode>({a, Task("B", {R})});
    auto tree = TreeOf(sequencer);
    tree->Initialize(nullptr, nullptr);
    std::vector<State> rootStates;
    // Collects only announced changes. The first tick returns Running and adds nothing, so the
    // list shows whether the abort was announced exactly once.
    tree->GetRootNode()->StateChanged().Subscribe([&rootStates](State s) { rootStates.push_back(s); });

    EXPECT_EQ(tree->OnUpdate(), R);
    EXPECT_EQ(tree->OnUpdate(), State::Aborted);
    EXPECT_EQ(tree->GetState(), State::Aborted);
    EXPECT_EQ(a->GetState(), State::Aborted);
    EXPECT_EQ(a->exits, 1) << "left once, by the abort";
    // The observer takes over the Aborted state although it has not been left itself; state and
    // activation are separate things here.
    EXPECT_EQ(observer->GetState(), State::Aborted);
    EXPECT_EQ(sequencer->GetState(), State::Aborted);
    EXPECT_EQ(tree->GetRootNode()->GetState(), State::Aborted);
    EXPECT_EQ(rootStates, std::vector<State>{State::Aborted});
    EXPECT_TRUE(observer->IsRunning()) << "the decorator numbers below the jump target";

    EXPECT_TRUE(inner->IsStarted()) << "the inner decorator numbers below the jump target too";

    // The observer, still running, now fails its container and the sequencer with it, and
    // leaves the inner decorator the jump did not cover.
    EXPECT_EQ(tree->OnUpdate(), F);
    // Unchanged from the previous tick, as the observer fails before the task is reached.
    EXPECT_EQ(a->updates, 2);
    // Replaces the Aborted of the previous tick: the task now carries the failure its observer
    // caused.
    EXPECT_EQ(a->GetState(), F);
    EXPECT_FALSE(inner->IsStarted());
    EXPECT_FALSE(observer->IsRunning());
}

TEST_F(ObserverTest, OnValueChangeReportsEveryChangeAndOnResultChangeOnlyNewResults) {
    for (NotifyObserver notify : {NotifyObserver::OnValueChange, NotifyObserver::OnResultChange}) {
        auto key = MakeIntKey(1);
        // ObserverAbort::None keeps the task running throughout, so the reports are all that the
        // key changes cause.
        auto observer = Observer(key, ObserverAbort::None, notify);
        auto a = Task("A", {R});
        a->AddDecorator(observer);
        auto tree = TreeOf(a);
        tree->Initialize(nullptr, nullptr);
        // Evaluates the observer with the value 1, so true is the result that later changes are
        // compared with. The subscription comes afterwards and sees just the four writes.
        tree->OnUpdate();
        std::vector<bool> reports;
        observer->OnNotifyObserver().Subscribe([&reports](bool r) { reports.push_back(r); });

        key->SetValue(2);   // still true
        key->SetValue(0);   // false
        key->SetValue(-1);  // still false
        key->SetValue(5);   // true
        // The writes 2, 0, -1, 5 evaluate to true, false, false, true. OnValueChange reports all
        // four. OnResultChange starts from true, drops the first and third as repeats, and reports
        // false and true.
        const std::vector<bool> expected = notify == NotifyObserver::OnValueChange
                                               ? std::vector<bool>{true, false, false, true}
                                               : std::vector<bool>{false, true};
        EXPECT_EQ(reports, expected) << "notify mode " << static_cast<int>(notify);
        // The same in both modes, because the last write is positive.
        EXPECT_TRUE(observer->GetLastResult());
    }
}

TEST_F(ObserverTest, ReportsBeforeTheFirstTickAreIgnored) {
    auto key = MakeIntKey(0);
    auto a = Task("A", {R});
    a->AddDecorator(Observer(key, ObserverAbort::Both));
    auto tree = TreeOf(Composite<SelectorNode>({a, Task("B", {R})}));
    tree->Initialize(nullptr, nullptr);
    // Turns the observer true while no node is current, so there is nothing to abort. The value
    // still counts: the first tick enters A directly instead of B.
    key->SetValue(1);
    EXPECT_EQ(tree->GetCurrentNode(), nullptr);
    EXPECT_EQ(tree->OnUpdate(), R);
    EXPECT_EQ(a->updates, 1);
}

TEST_F(ObserverTest, DescriptionNamesTheTypeAndWhatItAborts) {
    // The description needs only the type and the abort mode, so no key is given.
    auto observer = Observer(nullptr, ObserverAbort::Both);
    EXPECT_EQ(observer->GetDescription(), "Int Observer\n( aborts both )");
    observer->SetObserverAbort(ObserverAbort::LowPriority);
    EXPECT_EQ(observer->GetDescription(), "Int Observer\n( aborts lower priority )");
    observer->SetObserverAbort(ObserverAbort::None);
    EXPECT_EQ(observer->GetDescription(), "Int Observer");

    auto underSequencer = Task("A");
    underSequencer->AddDecorator(observer);
    auto tree = TreeOf(Composite<SequencerNode>({underSequencer}));
    tree->Initialize(nullptr, nullptr);
    // Below a sequencer the two modes that act on lower-priority nodes are listed as hidden, which
    // leaves None and Self. An observer outside a tree, as in the last check, hides nothing.
    EXPECT_EQ(observer->GetHiddenObserverAborts(),
              (std::vector<ObserverAbort>{ObserverAbort::LowPriority, ObserverAbort::Both}));
    EXPECT_TRUE(Observer(nullptr, ObserverAbort::Self)->GetHiddenObserverAborts().empty());
}

// ---- condition decorators -------------------------------------------------------------------------

TEST_F(ObserverTest, ConditionGatesOnlyTheStartAndCanWait) {
    auto key = MakeIntKey(0);
    auto condition = std::make_shared<IntCondition>();
    condition->key = key;
    // While the condition is false, waiting turns the result into Running instead of Failure.
    condition->WaitUntilTrue(true);
    // Three updates long, so the key can turn false again while the task is in progress.
    auto a = Task("A", {R, R, S});
    a->AddDecorator(condition);
    auto tree = TreeOf(a);
    tree->Initialize(nullptr, nullptr);

    EXPECT_EQ(tree->OnUpdate(), R);
    EXPECT_EQ(tree->OnUpdate(), R);
    EXPECT_EQ(a->entries, 0) << "waiting does not enter the container";
    key->SetValue(1);
    EXPECT_EQ(tree->OnUpdate(), R);
    EXPECT_EQ(a->entries, 1) << "entered in the tick the condition turned true";
    // An observer with a Self abort would end the task here; a condition is asked only at the
    // start.
    key->SetValue(0);
    EXPECT_EQ(tree->OnUpdate(), R);
    EXPECT_EQ(tree->OnUpdate(), S) << "a started container finishes whatever the condition does";
    EXPECT_FALSE(condition->IsRunning());

    // The key is still 0 and the task has finished, so without waiting the next start is refused
    // with Failure.
    condition->WaitUntilTrue(false);
    EXPECT_EQ(tree->OnUpdate(), F);
    // Inverted, the value 0 lets the task start. Its script begins again, so the result is R and
    // not the final S.
    condition->InverseCondition(true);
    EXPECT_EQ(tree->OnUpdate(), R);
    EXPECT_EQ(a->entries, 2);
}

// ---- interval services ----------------------------------------------------------------------------

struct ServiceRun {
    // Engine times at which the service ticked, copied from the service after the last frame.
    std::vector<float> ticks;
    std::vector<float> intervals;  // scheduled lengths
};

/// Ticks a running task carrying `service` for `frames` frames of 0.05 s.
ServiceRun RunService(const std::shared_ptr<TimedService>& service, std::vector<State> script, int frames) {
    // One task under the root carries the service. Its script decides how often the service is
    // entered: {R} keeps one activation for the whole run, {S} makes a new one each frame.
    auto a = Task("A", std::move(script));
    a->AddService(service);
    auto tree = TreeOf(a);
    tree->Initialize(nullptr, nullptr);
    ServiceRun run;
    for (int i = 0; i < frames; ++i) {
        // The clock moves before the tree is updated, so the first pass sees 0.05 and not 0 when
        // the clock starts from zero.
        Engine::Time::Driver::BeginFrame(0.05f);
        const std::size_t before = service->tickTimes.size();
        tree->OnUpdate();
        // Compares the count to detect a tick in this frame. The schedule read next is then the
        // one just drawn, and each interval is recorded once.
        if (service->tickTimes.size() > before) {
            run.intervals.push_back(service->GetNextTickTime() - service->GetStartTime());
        }
    }
    run.ticks = service->tickTimes;
    return run;
}

TEST_F(ObserverTest, IntervalServiceTicksOnTheFirstPassThenEveryDeviatedInterval) {
    // The deviations come from the random generator; the seed makes the run repeatable, which the
    // second half of the test relies on.
    Engine::Random::InitState(7);
    const ServiceRun first = RunService(std::make_shared<TimedService>(), {R}, 100);  // 5 s
    // Eight is the guaranteed minimum: a gap is at most 0.6 plus one frame, 0.65 s, and 0.05 + 7 *
    // 0.65 = 4.6 lies within the 5 s.
    ASSERT_GE(first.ticks.size(), 8u);
    EXPECT_FLOAT_EQ(first.ticks[0], 0.05f);
    bool varied = false;
    for (std::size_t i = 0; i < first.intervals.size(); ++i) {
        EXPECT_GE(first.intervals[i], 0.4f - 1e-5f);
        EXPECT_LE(first.intervals[i], 0.6f + 1e-5f);
        // A single interval that differs from the first is enough to show that the deviation is
        // drawn again each time.
        if (i > 0 && first.intervals[i] != first.intervals[0]) varied = true;
    }
    EXPECT_TRUE(varied) << "each interval gets its own deviation";
    for (std::size_t i = 1; i < first.ticks.size(); ++i) {
        const float gap = first.ticks[i] - first.ticks[i - 1];
        // Measured gaps exceed the scheduled length because a tick has to wait for a frame; the
        // upper bound below therefore allows one more frame of 0.05 s.
        EXPECT_GT(gap, 0.4f - 1e-4f);
        EXPECT_LE(gap, 0.6f + 0.05f + 1e-4f) << "due strictly after the schedule, at the next frame";
    }

    // Clock and seed both go back, since the tick times are compared exactly and any offset in
    // either would change them.
    Engine::Time::Driver::Reset();
    Engine::Random::InitState(7);
    EXPECT_EQ(RunService(std::make_shared<TimedService>(), {R}, 100).ticks, first.ticks)
        << "the same seed gives the same schedule";
}

TEST_F(ObserverTest, IntervalServiceEntryOptions) {
    // Entry tick, then the due service update in the same pass.
    auto onEntry = std::make_shared<TimedService>();
    onEntry->CallTickOnEntry(true);
    EXPECT_EQ(RunService(onEntry, {R}, 1).ticks.size(), 2u);

    // A container that finishes every tick is entered every tick: the phase is kept across
    // activations, unless every entry restarts the timer.
    auto keepsPhase = std::make_shared<TimedService>();
    // Without deviation the interval is exactly 0.5 s and the tick times can be worked out by
    // hand.
    keepsPhase->SetRandomDeviation(0.0f);
    // 40 frames make 2 s. After the tick at 0.05 the next is due after 0.55, so the frame at 0.6
    // takes it. The fifth would be due after 2.2, past the end of the run.
    EXPECT_EQ(RunService(keepsPhase, {S}, 40).ticks.size(), 4u);  // 0.05, 0.6, 1.15, 1.7
    // The second service has to start from the same time as the first.
    Engine::Time::Driver::Reset();
    auto restarts = std::make_shared<TimedService>();
    restarts->RestartTimerOnEntry(true);
    // The task is entered in all 40 frames, so the timer starts over each time and never runs out;
    // not even the tick of the first pass happens.
    EXPECT_TRUE(RunService(restarts, {S}, 40).ticks.empty());
}

TEST_F(ObserverTest, IntervalServiceDescriptionAndProgress) {
    auto service = std::make_shared<TimedService>();
    EXPECT_EQ(service->GetDescription(), "Tick every 0.4s..0.6s");
    // With no deviation both ends of the range meet and the text shows one number.
    service->SetRandomDeviation(0.0f);
    service->SetInterval(1.0f);
    EXPECT_EQ(service->GetDescription(), "Tick every 1s");
    service->SetInterval(0.3333f);
    service->SetRandomDeviation(0.5f);
    // The range would be -0.1667 to 0.8333: the lower end stops at 0 and the upper one is shown
    // with two decimals.
    EXPECT_EQ(service->GetDescription(), "Tick every 0s..0.83s");

    service->SetRandomDeviation(0.0f);
    service->SetInterval(0.5f);
    RunService(service, {R}, 6);  // ticked at 0.05, due after 0.55, now 0.3
    // Progress is optional and is dereferenced next, so its absence has to end the test here.
    ASSERT_TRUE(service->GetProgress().has_value());
    // Elapsed over scheduled time, (0.3 - 0.05) / 0.5 = 0.5, with a tolerance for the summed frame
    // times.
    EXPECT_NEAR(*service->GetProgress(), 0.5f, 1e-4f);
}

}  // namespace
}  // namespace Valmora::Ostrel::Testing
