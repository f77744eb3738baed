// The runner component: association, update modes, lazy creation and per-runner copies.

#include <gtest/gtest.h>

#include "behaviour_tree/BehaviourRunner.h"
#include "behaviour_tree/DecoratorNode.h"
#include "behaviour_tree/TaskNode.h"
#include "behaviour_tree/composites/SequencerNode.h"
#include "blackboard/Blackboard.h"
#include "blackboard/ISyncKeyReceiver.h"
#include "engine/app/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"
#include "tests/behaviour_tree/TestNodes.h"

namespace Valmora::Ostrel::Testing {
namespace {

using Nodes::SequencerNode;
// A task scripted with {R} never finishes, because ScriptedTask repeats the last entry of its
// script.
constexpr State R = State::Running;

// Keys are unsynced by default, so a runner works on a copy of its own; with `sync` set, the
// runners of an asset share this very object.
template <class K>
std::shared_ptr<K> MakeKey(const std::string& name, bool sync = false) {
    auto key = std::make_shared<K>();
    key->Engine::Object::SetName(name);
    key->IsSync(sync);
    return key;
}

// Adds access to a runner's own nodes, which the tests hook and inspect in place of the asset's
// nodes.
class RunnerTest : public RunnerSceneTest {
protected:
    /// The run-time copy of the node numbered `order`.
    template <class T>
    static T& Copy(BehaviourRunner& runner, int order) {
        // Index 0 of GetNodes() is the root, hence the + 1: order 0 is the root's child at index
        // 1. In a sequencer with two tasks, the sequencer is order 0 and the tasks are 1 and 2; a
        // decorator comes before the task it sits on. A wrong order or type throws from at() or
        // dynamic_cast rather than giving a bad reference.
        return dynamic_cast<T&>(
            *runner.GetBehaviourTree()->GetNodes().at(static_cast<std::size_t>(order) + 1));
    }
};

// The capture is opened before the runner is added, so a warning logged during activation counts
// too. Three frames are run because a warning repeated on every frame would then show as extra
// entries.
TEST_F(RunnerTest, RunnerWithoutTreeWarnsOnceAndStaysDisabled) {
    Engine::ScopedLogCapture capture;
    BehaviourRunner& runner = AddRunner("Guard", nullptr);
    for (int i = 0; i < 3; ++i) Engine::Application::RunFrame(0.02f);

    // Fatal on purpose: the lines below index entry 0.
    ASSERT_EQ(capture.entries.size(), 1u);
    EXPECT_EQ(capture.entries[0].level, Engine::LogLevel::Warning);
    EXPECT_EQ(capture.entries[0].message,
              "BehaviourRunner component of the (<i>Guard</i>) game object does not have a behaviour tree!");
    EXPECT_FALSE(runner.IsEnabled());
    EXPECT_EQ(runner.GetBehaviourTree(), nullptr);
}

// One tick rate with the exact frame numbers on which the task is expected to update.
struct CustomCase {
    int tickRate;
    std::vector<std::int64_t> tickedFrames;  // of frames 1..90
};

class CustomModeTest : public RunnerTest, public ::testing::WithParamInterface<CustomCase> {};

// Compares the whole list of ticked frames, so an extra tick fails the test as surely as a missing
// one. The expected lists rely on the frame count being 1 during the first RunFrame.
TEST_P(CustomModeTest, TicksOnFramesThatAreMultiplesOfTheRate) {
    auto asset = TreeOf(Task("T", {R}));
    asset->SetUpdateMode(UpdateMode::Custom);
    asset->SetTickRate(GetParam().tickRate);
    BehaviourRunner& runner = AddRunner("Agent", asset);
    std::vector<std::int64_t> frames;
    float delta = 0.0f;
    // The hook goes on the runner's copy, which exists once AddRunner has activated the object; a
    // hook on the asset's task would not be called.
    Copy<ScriptedTask>(runner, 0).onUpdate = [&](ScriptedTask& task) {
        frames.push_back(Engine::Time::GetFrameCount());
        delta = task.GetDeltaTime();
    };

    for (int frame = 1; frame <= 90; ++frame) Engine::Application::RunFrame(0.02f);

    EXPECT_EQ(frames, GetParam().tickedFrames);
    // The per-tick time covers the frames between ticks.
    if (!frames.empty()) {
        // `delta` keeps the value of the last tick. At rate 30 that is frame 90, covering frames
        // 61 to 90: 30 * 0.02 = 0.6 s. Rate -30 gives the same 0.6 s, hence the abs. At rate 0
        // nothing ticks, so there is no time to compare.
        EXPECT_FLOAT_EQ(delta, 0.02f * static_cast<float>(std::abs(GetParam().tickRate)));
    }
}

// The expected list for rate 1; its upper bound must match the 90 frames run by the test.
std::vector<std::int64_t> EveryFrame() {
    std::vector<std::int64_t> all;
    for (std::int64_t f = 1; f <= 90; ++f) all.push_back(f);
    return all;
}

INSTANTIATE_TEST_SUITE_P(Rates, CustomModeTest,
                         ::testing::Values(CustomCase{30, {30, 60, 90}}, CustomCase{1, EveryFrame()},
                                           // 0 never divides: only a frame numbered 0 would tick.
                                           CustomCase{0, {}}, CustomCase{-30, {30, 60, 90}}),
                         [](const ::testing::TestParamInfo<CustomCase>& info) {
                             // GoogleTest accepts only letters, digits and underscores in these
                             // names, so the sign is spelled out: -30 becomes "Minus30" and 30
                             // becomes "Rate30".
                             return info.param.tickRate < 0 ? "Minus" + std::to_string(-info.param.tickRate)
                                                            : "Rate" + std::to_string(info.param.tickRate);
                         });

// Drives the runner with uneven frame times and counts the updates of each frame separately, then
// changes the mode on the live tree.
TEST_F(RunnerTest, FixedUpdateTicksOncePerPhysicsStepAndModeChangesApplyAtOnce) {
    auto asset = TreeOf(Task("T", {R}));
    asset->SetUpdateMode(UpdateMode::FixedUpdate);
    BehaviourRunner& runner = AddRunner("Agent", asset);
    auto& task = Copy<ScriptedTask>(runner, 0);
    float delta = 0.0f;
    task.onUpdate = [&](ScriptedTask& t) { delta = t.GetDeltaTime(); };

    // The counts follow from a physics step of 0.02 s with the remainder carried over: an empty
    // frame gives no step, 0.01 s is still too short, the second 0.01 s completes one step, and
    // 0.06 s holds three.
    const std::vector<std::pair<float, int>> frames{
        {0.0f, 0}, {0.01f, 0}, {0.01f, 1}, {0.02f, 1}, {0.06f, 3}};
    for (const auto& [frameTime, steps] : frames) {
        const int before = task.updates;
        Engine::Application::RunFrame(frameTime);
        EXPECT_EQ(task.updates - before, steps) << "frame of " << frameTime << " s";
    }
    // The last frame lasted 0.06 s, so this shows that a tick is given the length of one step, not
    // of the frame.
    EXPECT_FLOAT_EQ(delta, Engine::Time::GetFixedDeltaTime());

    // The run-time tree's mode is read afresh on every callback.
    runner.GetBehaviourTree()->SetUpdateMode(UpdateMode::LateUpdate);
    // The frame time is again 0.06 s on purpose: FixedUpdate would give three updates, LateUpdate
    // gives one.
    const int before = task.updates;
    Engine::Application::RunFrame(0.06f);
    EXPECT_EQ(task.updates - before, 1);
}

// Stores each call's keys as a separate batch, so a test can check both how often it was called
// and what it was given.
class KeyListener final : public Engine::Component, public ISyncKeyReceiver {
    ENGINE_OBJECT(KeyListener, Engine::Component)

public:
    void OnSynchronization(const std::vector<std::shared_ptr<Key>>& keys) override {
        received.push_back(keys);
    }
    std::vector<std::vector<std::shared_ptr<Key>>> received;
};

// The sensor is active itself and inactive only through its parent, so switching the agent on
// activates both. The runner creates its tree during that same activation and has to find the
// listener by then.
TEST_F(RunnerTest, AnAgentSwitchedOnAfterLoadingSynchronisesTheReceiversOnItsChildren) {
    auto blackboard = std::make_shared<Blackboard>();
    blackboard->AddKey(MakeKey<IntKey>("Count"));
    auto asset = TreeOf(Task("T", {R}));
    asset->SetBlackboard(blackboard);
    BehaviourRunner& runner = AddInactiveRunner("Agent", asset);
    Engine::GameObject& sensor = Engine::SceneManager::GetActiveScene().CreateGameObject("Sensor");
    auto& listener = sensor.AddComponent<KeyListener>();
    sensor.GetTransform().SetParent(&runner.GetTransform());
    // Checks the setup: if the sensor were already active here, the test would not cover the late
    // activation.
    ASSERT_FALSE(sensor.IsActiveInHierarchy());

    runner.GetGameObject().SetActive(true);

    ASSERT_EQ(listener.received.size(), 1u) << "the runner's creation must see its active children";
    ASSERT_EQ(listener.received[0].size(), 1u);
    // Compares pointers, so a key of equal name and value taken from the asset's blackboard would
    // fail.
    EXPECT_EQ(listener.received[0][0], runner.GetBlackboard()->GetKeys().at(0)) << "the runner's own key";
}

// Two runners use one asset whose tasks each add 1 to a key: the first task to an unsynced key,
// the second to a synced one. After one frame the values show which keys were copied and which
// were shared.
TEST_F(RunnerTest, RunnersOfOneAssetGetPrivateCopiesAndShareSyncedKeys) {
    auto blackboard = std::make_shared<Blackboard>();
    auto privateCount = MakeKey<IntKey>("Count");
    auto sharedCount = MakeKey<IntKey>("Shared", true);
    blackboard->AddKey(privateCount);
    blackboard->AddKey(sharedCount);
    auto first = std::make_shared<KeyTask>();
    first->counter = privateCount;
    auto second = std::make_shared<KeyTask>();
    second->counter = sharedCount;
    auto asset = TreeOf(Composite<SequencerNode>({first, second}));
    asset->SetBlackboard(blackboard);
    blackboard->Engine::Object::SetName("Squad");

    BehaviourRunner& one = AddRunner("One", asset);
    BehaviourRunner& two = AddRunner("Two", asset);
    Engine::Application::RunFrame(0.02f);

    EXPECT_NE(one.GetBehaviourTree(), two.GetBehaviourTree());
    EXPECT_NE(one.GetBehaviourTree(), asset);
    EXPECT_NE(one.GetBlackboard(), two.GetBlackboard());
    EXPECT_NE(one.GetBlackboard(), blackboard);
    // The run-time tree still names the asset's blackboard, while the keys its tasks use come from
    // the runner's own copy. Code that wants live values must therefore ask the runner, not the
    // tree.
    EXPECT_EQ(one.GetBehaviourTree()->GetBlackboard(), blackboard);
    EXPECT_EQ(one.GetBehaviourTree()->GetRootNode()->GetDescription(), "Squad");
    EXPECT_EQ(asset->GetRootNode()->GetDescription(), "None") << "the asset's root belongs to no tree";
    // Ties Copy's numbering to the node list: root 0, sequencer 1, first task 2.
    EXPECT_EQ(&Copy<KeyTask>(one, 1), one.GetBehaviourTree()->GetNodes()[2].get());
    EXPECT_NE(&Copy<KeyTask>(one, 1), &Copy<KeyTask>(two, 1));

    std::shared_ptr<IntKey> countOne, countTwo, sharedOne, sharedTwo;
    ASSERT_TRUE(one.GetBlackboard()->TryGetKey("Count", countOne));
    ASSERT_TRUE(two.GetBlackboard()->TryGetKey("Count", countTwo));
    ASSERT_TRUE(one.GetBlackboard()->TryGetKey("Shared", sharedOne));
    ASSERT_TRUE(two.GetBlackboard()->TryGetKey("Shared", sharedTwo));
    // The copied task was rebound from the asset's key to the runner's key of the same name.
    EXPECT_EQ(Copy<KeyTask>(one, 1).counter, countOne);
    EXPECT_EQ(countOne->GetValue(), 1);
    EXPECT_EQ(countTwo->GetValue(), 1);
    EXPECT_EQ(sharedOne, sharedCount);
    EXPECT_EQ(sharedTwo, sharedCount);
    // One increment from each runner lands on the same object, so 1 + 1 = 2, while each private
    // count stands at 1.
    EXPECT_EQ(sharedCount->GetValue(), 2);
    // The asset still refers to its own keys and was never run.
    EXPECT_EQ(first->counter, privateCount);
    // Both private counts grew in the copies, so the asset's key keeps its initial 0.
    EXPECT_EQ(privateCount->GetValue(), 0);
    EXPECT_FALSE(asset->GetRootNode()->IsStarted());
}

// GetBlackboard() works before the tree exists by creating the runner's blackboard on demand.
// Creating the tree later must reuse that object, or whoever asked early would hold keys that no
// task changes.
TEST_F(RunnerTest, BlackboardAskedForBeforeCreationIsTheOneTheTreeBindsTo) {
    auto blackboard = std::make_shared<Blackboard>();
    blackboard->AddKey(MakeKey<IntKey>("Count"));
    auto task = std::make_shared<KeyTask>();
    task->counter = std::static_pointer_cast<IntKey>(blackboard->GetKeys()[0]);
    auto asset = TreeOf(task);
    asset->SetBlackboard(blackboard);
    BehaviourRunner& runner = AddInactiveRunner("Agent", asset);
    std::vector<BehaviourTree*> completed;
    // Subscribed while the runner is inactive, because the event is raised during activation.
    runner.OnCloneTreeCompleted.Subscribe([&](BehaviourTree& tree) { completed.push_back(&tree); });

    // Another component, created first, asks for the blackboard.
    const std::shared_ptr<Blackboard> early = runner.GetBlackboard();
    ASSERT_NE(early, nullptr);
    runner.GetGameObject().SetActive(true);

    EXPECT_EQ(runner.GetBlackboard(), early);
    EXPECT_EQ(Copy<KeyTask>(runner, 0).counter, early->GetKeys()[0]);
    // Comparing the whole vector proves one call, carrying the runner's own tree.
    EXPECT_EQ(completed, (std::vector<BehaviourTree*>{runner.GetBehaviourTree().get()}));

    // A subscriber that arrives after creation is not called retroactively, so such code has to
    // take the tree from the runner directly.
    int late = 0;
    runner.OnCloneTreeCompleted.Subscribe([&](BehaviourTree&) { ++late; });
    Engine::Application::RunFrame(0.02f);
    EXPECT_EQ(late, 0);
    // The key read early started at 0 and the bound task added 1 in the single frame.
    EXPECT_EQ(early->GetKeys()[0]->GetValueObject().ToString(), "1");
}

// Covers three ways a task's key is bound: by name to the runner's own blackboard before the
// parent's, by copying a local key, and by keeping a synced key as the same object.
TEST_F(RunnerTest, BindingPrefersOwnKeysCopiesLocalsAndKeepsSyncedKeys) {
    auto parent = std::make_shared<Blackboard>();
    auto parentTarget = MakeKey<FloatKey>("Target");
    auto leader = MakeKey<TransformKey>("Leader", true);
    parent->AddKey(parentTarget);
    parent->AddKey(leader);
    auto child = std::make_shared<Blackboard>();
    child->AddKey(MakeKey<FloatKey>("Target"));
    child->AddKey(MakeKey<SelfKey>("Self"));
    child->SetParent(parent);
    auto constant = std::make_shared<IntKey>();
    // A local key belongs to no blackboard, so it can't be looked up by name and has to be copied
    // along with the task.
    constant->IsLocal(true);
    constant->SetValue(5);
    auto task = std::make_shared<KeyTask>();
    // Refers to the parent's key on purpose, although the child has a key of the same name; the
    // binding must still choose the child's.
    task->amount = parentTarget;
    task->counter = constant;
    task->target = leader;
    auto asset = TreeOf(task);
    asset->SetBlackboard(child);

    BehaviourRunner& runner = AddRunner("Agent", asset);
    Engine::Application::RunFrame(0.02f);

    const auto& blackboard = *runner.GetBlackboard();
    auto& copy = Copy<KeyTask>(runner, 0);
    std::shared_ptr<Key> ownTarget, inheritedTarget, self;
    ASSERT_TRUE(blackboard.TryGetKey("Target", ownTarget));
    ASSERT_TRUE(blackboard.TryFindKey("Target", inheritedTarget));
    // The two lookups must give different keys, or the next check could not tell own from
    // inherited.
    ASSERT_NE(ownTarget, inheritedTarget);
    EXPECT_EQ(copy.amount, ownTarget);
    // The local constant is the runner's own whole copy, value included.
    ASSERT_NE(copy.counter, nullptr);
    EXPECT_NE(copy.counter, constant);
    EXPECT_TRUE(copy.counter->IsLocal());
    // The copy starts from 5 and the one tick adds 1. Had the value not been copied, this would be
    // 1.
    EXPECT_EQ(copy.counter->GetValue(), 6);
    EXPECT_EQ(constant->GetValue(), 5);
    EXPECT_EQ(copy.target, leader);
    ASSERT_TRUE(blackboard.TryGetKey("Self", self));
    // The self key is filled in per runner and holds that runner's transform.
    EXPECT_EQ(std::static_pointer_cast<SelfKey>(self)->GetValue().Get(), &runner.GetTransform());
}

// The script keeps the task running, so three frames give three updates with no exit or second
// start.
TEST_F(RunnerTest, StartRunsOnceForEveryNodeBeforeTheFirstTick) {
    auto task = Task("T", {R});
    BehaviourRunner& runner = AddRunner("Agent", TreeOf(task));
    auto& copy = Copy<ScriptedTask>(runner, 0);
    // Checked inside each update, so a start that came after the first tick would fail here even
    // though the final count is 1.
    copy.onUpdate = [](ScriptedTask& t) { EXPECT_EQ(t.starts, 1); };

    for (int i = 0; i < 3; ++i) Engine::Application::RunFrame(0.02f);

    EXPECT_EQ(copy.starts, 1);
    EXPECT_EQ(copy.updates, 3);
    EXPECT_EQ(task->starts, 0);
    // Holding the tree here keeps it alive past the runner's destruction, so it can still be asked
    // whether it runs.
    const std::shared_ptr<BehaviourTree> tree = runner.GetBehaviourTree();
    EXPECT_TRUE(tree->IsRunning());

    Engine::DestroyImmediate(&runner.GetGameObject());
    EXPECT_FALSE(tree->IsRunning());
    EXPECT_EQ(copy.exits, 0) << "destruction exits nothing";
}

// Game code reached from a runner's call into its tree swaps the runner's tree asset: a task
// messaging its agent, a node's start, a flow hook. The code that swapped returns into the old
// tree, which must still be there; the new tree runs from the next tick on.
enum class SwapFrom { TaskUpdate, NodeStart, FlowHook };

/// A task and a decorator that run `hook` from their start, their update or their flow hook.
class HookedTask final : public TaskNode {
    ENGINE_OBJECT(HookedTask, TaskNode)

public:
    std::function<void()> onStart;
    std::function<void()> onUpdate;
    void OnStart() override {
        if (onStart) onStart();
    }

protected:
    State OnUpdate() override {
        if (onUpdate) onUpdate();
        // Never finishes, so without a swap the same task would be updated again on the next
        // frame.
        return State::Running;
    }
};
class HookedDecorator final : public DecoratorNode {
    ENGINE_OBJECT(HookedDecorator, DecoratorNode)

public:
    std::function<void()> onFlowUpdate;
    void OnFlowUpdate() override {
        if (onFlowUpdate) onFlowUpdate();
    }

protected:
    // Passes the child's state through unchanged; blocking here would keep the task's own hook
    // from running.
    State OnUpdate() override { return UpdateChild(); }
};

class TreeSwapTest : public RunnerTest, public ::testing::WithParamInterface<SwapFrom> {};

// Each case starts the swap from a different depth of the runner's call. The hooks are set after
// AddRunner, on nodes that have not been started yet.
TEST_P(TreeSwapTest, SwappingTheTreeFromInsideItsCallIsSafe) {
    auto task = std::make_shared<HookedTask>();
    task->AddDecorator(std::make_shared<HookedDecorator>());
    auto next = Task("N", {R});
    auto nextAsset = TreeOf(next);
    BehaviourRunner& runner = AddRunner("Agent", TreeOf(task));
    // Weak, so that the test itself doesn't keep the old tree alive; a shared pointer would make
    // the expiry check below fail.
    const std::weak_ptr<BehaviourTree> dropped = runner.GetBehaviourTree();
    int swaps = 0;
    // Counts each call but swaps only on the first, so a further run of the old tree shows up in
    // `swaps`.
    const auto swap = [&] {
        if (swaps++ == 0) runner.SetSharedBehaviourTree(nextAsset);
    };
    switch (GetParam()) {
        case SwapFrom::TaskUpdate:
            Copy<HookedTask>(runner, 1).onUpdate = swap;
            break;
        case SwapFrom::NodeStart:
            Copy<HookedTask>(runner, 1).onStart = swap;
            break;
        case SwapFrom::FlowHook:
            Copy<HookedDecorator>(runner, 0).onFlowUpdate = swap;
            break;
    }

    for (int i = 0; i < 3; ++i) Engine::Application::RunFrame(0.02f);

    EXPECT_EQ(swaps, 1) << "the old tree never runs again";
    EXPECT_TRUE(dropped.expired()) << "the dropped tree is released once the call has returned";
    EXPECT_EQ(runner.GetSharedBehaviourTree(), nextAsset);
    // The swap happens in frame 1, so the new tree ticks at least in frames 2 and 3. A lower bound
    // is used because the cases swap at different points of frame 1.
    EXPECT_GE(Copy<ScriptedTask>(runner, 0).updates, 2);
    EXPECT_EQ(next->updates, 0) << "the asset itself never runs";
}

INSTANTIATE_TEST_SUITE_P(Runner, TreeSwapTest,
                         ::testing::Values(SwapFrom::TaskUpdate, SwapFrom::NodeStart, SwapFrom::FlowHook),
                         [](const ::testing::TestParamInfo<SwapFrom>& info) {
                             switch (info.param) {
                                 case SwapFrom::TaskUpdate:
                                     return std::string("FromATask");
                                 case SwapFrom::NodeStart:
                                     return std::string("FromANodesStart");
                                 case SwapFrom::FlowHook:
                                     return std::string("FromAFlowHook");
                             }
                             // Reached only for a value outside the enum; it gives such a value a
                             // return too.
                             return std::string();
                         });

}  // namespace
}  // namespace Valmora::Ostrel::Testing
