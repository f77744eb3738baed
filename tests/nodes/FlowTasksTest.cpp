// The flow and blackboard tasks: waits, finishing with a result, writing a key.

#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "blackboard/KeyReceivers.h"
#include "blackboard/KeyTypeMismatchError.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "nodes/common/FinishWithResultTask.h"
#include "nodes/common/SetKeyTask.h"
#include "nodes/common/WaitBlackboardTimeTask.h"
#include "nodes/common/WaitTask.h"
#include "tests/nodes/NodeTestSupport.h"
#include "tests/support/CaseNames.h"

namespace Valmora::Ostrel::Testing {
namespace {

using Nodes::SetKeyTask;
using Nodes::WaitTask;

/// A tree whose only node is `task` (the JSON of one node), over a blackboard with `keys`.
std::string TreeText(const std::string& task, const std::string& keys = "") {
    return R"({"type": "BehaviourTree", "name": "Flow",
               "blackboard": {"type": "Blackboard", "name": "Flow", "keys": [)" +
           keys + R"(]}, "root": )" + task + "}";
}

// Makes a constant: a key without a name, marked as local, whose value is what a description
// prints.
template <class K>
std::shared_ptr<K> Local(typename K::ValueType value) {
    auto key = std::make_shared<K>();
    key->SetValue(value);
    key->IsLocal(true);
    return key;
}

// Makes a key that has a name and is not marked local, so a description prints the name instead of
// the value.
template <class K>
std::shared_ptr<K> Named(const std::string& name) {
    auto key = std::make_shared<K>();
    key->SetName(name);
    return key;
}

class FlowTasksTest : public NodeTest {};

// ---- WaitTask --------------------------------------------------------------------------------

struct WaitCase {
    // The rest of the task's JSON object after its type, without the closing brace; it also
    // supplies the name of the test case.
    const char* fields;
    int framesToFinish;  // counting the frame of entry as 1; frames are 0.25 s apart
};

class WaitTaskTimingTest : public NodeTest, public ::testing::WithParamInterface<WaitCase> {};

TEST_P(WaitTaskTimingTest, SucceedsOnTheFirstTickAfterTheWaitHasPassed) {
    BehaviourRunner& runner =
        Run(Load(TreeText(std::string(R"({"type": "WaitTask", )") + GetParam().fields + "}")));
    EXPECT_EQ(FramesUntilFinished(runner), GetParam().framesToFinish);
    // The count alone would also end on a failure, so the final state is checked as well.
    EXPECT_EQ(runner.GetBehaviourTree()->GetState(), State::Success);
}

// All rows follow from one strict comparison, elapsed > wait. In the frame of entry elapsed is 0,
// so a wait of -1 ends there (0 > -1) while a wait of 0 does not (0 > 0); that one ends a frame
// later, when 0.25 > 0.
INSTANTIATE_TEST_SUITE_P(Waits, WaitTaskTimingTest,
                         ::testing::Values(
                             // Entered at 0.25 s: still running at 1.25 s (elapsed exactly 1), done at 1.5 s.
                             WaitCase{R"("waitTime": {"value": 1})", 6},
                             // A deviation of 0 is no deviation.
                             WaitCase{R"("waitTime": {"value": 1}, "randomDeviation": {"value": 0})", 6},
                             // No time passes within the frame of entry, so even a zero wait lasts one frame.
                             WaitCase{R"("waitTime": {"value": 0})", 2},
                             // A negative wait is over at once.
                             WaitCase{R"("waitTime": {"value": -1})", 1}),
                         ::CaseNames::NamedBy([](const WaitCase& c) { return c.fields; }));

TEST_F(FlowTasksTest, WaitDeviationShiftsTheWaitByOneSeededDraw) {
    // Finer than the usual 0.25 s, so that the length of the wait can be pinned down to one short
    // step. As a power of two it is exact in floating point.
    constexpr float kStep = 1.0f / 64.0f;
    for (std::uint32_t seed : {3u, 11u, 2024u}) {
        // The draw the task will make on entry, replayed from the same seed.
        Engine::Random::InitState(seed);
        // The bounds match the deviation of 0.5 given to the task, which shifts the wait to either
        // side of 1 s.
        const float offset = Engine::Random::Range(-0.5f, 0.5f);
        // An offset above four steps, 0.0625 s, is wider than the window checked below. A task
        // that ignored the deviation would wait about 1 s and fall outside it.
        ASSERT_GT(std::abs(offset), 4 * kStep) << "pick seeds whose offset a wrong wait would miss";
        // The draw above has moved the generator on. Seeding it again makes the task's draw the
        // same one, as long as nothing else draws in between.
        Engine::Random::InitState(seed);

        BehaviourRunner& runner = Run(Load(TreeText(
            R"({"type": "WaitTask", "waitTime": {"value": 1}, "randomDeviation": {"value": 0.5}})")));
        ASSERT_EQ(Frame(runner, kStep), State::Running);
        // Read after the first frame, so it is the time at which the task was entered and from
        // which its wait counts.
        const float entered = Engine::Time::GetTime();
        State state = State::Running;
        // The longest possible wait is 1.5 s, so the limit of 3 s ends the loop even if the task
        // never finishes.
        while (state == State::Running && Engine::Time::GetTime() < entered + 3.0f)
            state = Frame(runner, kStep);

        const float waited = Engine::Time::GetTime() - entered;
        EXPECT_EQ(state, State::Success) << "seed " << seed;
        // The wait must have passed at the last frame but not at the one before. With an offset of
        // 0.25 the wait is 1.25 s, or 80 steps. Step 80 only equals it, so the task ends on step
        // 81 at 1.265625 s, and one step less is 1.25 again. The 1e-4 absorbs rounding.
        EXPECT_GT(waited, 1.0f + offset - 1e-4f) << "seed " << seed;
        EXPECT_LE(waited - kStep, 1.0f + offset + 1e-4f) << "seed " << seed;
        // Gone before the next seed: a restarted wait would draw again.
        Engine::DestroyImmediate(&runner.GetGameObject());
    }
}

TEST_F(FlowTasksTest, WaitReadsItsKeyOnEveryTick) {
    BehaviourRunner& runner = Run(Load(TreeText(R"({"type": "WaitTask", "waitTime": "Delay"})",
                                                R"({"type": "FloatKey", "name": "Delay"})")));
    KeyOf<FloatKey>(runner, "Delay")->SetValue(5.0f);
    for (int frame = 0; frame < 9; ++frame) ASSERT_EQ(Frame(runner), State::Running);  // 2 s waited

    // At the next frame 2.25 s have passed, more than the new 1 s, so the task ends at once. Had
    // it kept the 5 s read on entry it would still be running, and had the change restarted the
    // wait it would be too.
    KeyOf<FloatKey>(runner, "Delay")->SetValue(1.0f);
    EXPECT_EQ(Frame(runner), State::Success);
}

TEST_F(FlowTasksTest, WaitWithoutWaitTimeFailsEveryTick) {
    BehaviourRunner& runner = Run(Load(TreeText(R"({"type": "WaitTask"})")));
    // A tree that has failed starts again on the next frame. The missing wait time fails each new
    // start instead of counting as a wait of zero.
    for (int frame = 0; frame < 3; ++frame) EXPECT_EQ(Frame(runner), State::Failure);
}

TEST_F(FlowTasksTest, WaitDescriptionNamesKeysOrShowsConstants) {
    struct Case {
        std::shared_ptr<FloatKey> waitTime;
        std::shared_ptr<FloatKey> deviation;
        std::string expected;
    };
    const Case cases[] = {
        {Local<FloatKey>(2.0f), Local<FloatKey>(0.5f), "Wait: 2\u00B10.5s"},
        {Named<FloatKey>("Delay"), nullptr, "Wait: Delays"},
        // A deviation key is shown whatever it holds.
        {Local<FloatKey>(1.0f), Local<FloatKey>(0.0f), "Wait: 1\u00B10s"},
        {Local<FloatKey>(1.5f), Named<FloatKey>("Spread"), "Wait: 1.5\u00B1Spreads"},
        {nullptr, Local<FloatKey>(0.5f), "Wait: None"},
    };
    // A bare task is enough here: the description needs neither a tree nor a runner.
    for (const Case& c : cases) {
        WaitTask task;
        task.SetWaitTime(c.waitTime);
        task.SetRandomDeviation(c.deviation);
        EXPECT_EQ(task.GetDescription(), c.expected);
    }
}

// ---- WaitBlackboardTimeTask --------------------------------------------------------------------

TEST_F(FlowTasksTest, WaitBlackboardTimeReadsItsKeyOnceOnEntry) {
    // Differs from WaitTask in when the key is read: the length is fixed on entry, and later
    // writes to the key do not reach a wait under way.
    BehaviourRunner& runner = Run(Load(TreeText(R"({"type": "WaitBlackboardTimeTask", "key": "Time"})",
                                                R"({"type": "FloatKey", "name": "Time"})")));
    KeyOf<FloatKey>(runner, "Time")->SetValue(3.0f);
    for (int frame = 0; frame < 5; ++frame) ASSERT_EQ(Frame(runner), State::Running);  // 1 s waited
    // If this were read, the wait would end only after 10.25 s, on frame 42 instead of frame 14.
    KeyOf<FloatKey>(runner, "Time")->SetValue(10.0f);

    // 3 s after entry at 0.25 s is 3.25 s, the 13th frame; strictly more is the 14th.
    int frames = 5;
    while (Frame(runner) == State::Running) ++frames;
    // `frames` counts the frames that were still Running, 13 in the end. The frame that finished
    // the wait is not among them, hence the 1.
    EXPECT_EQ(frames + 1, 14);
    EXPECT_EQ(runner.GetBehaviourTree()->GetState(), State::Success);
}

TEST_F(FlowTasksTest, WaitBlackboardTimeTakesIntegersAndTreatsOtherKeysAsNoWait) {
    struct Case {
        const char* key;
        const char* keys;
        int framesToFinish;
    };
    // Two seconds from entry at 0.25 s end at 2.25 s, the 9th frame, and strictly more is the
    // 10th. A key that is no number, or no key at all, means a wait of zero, which as in WaitTask
    // still takes a second frame.
    const Case cases[] = {
        {R"("Seconds")", R"({"type": "IntKey", "name": "Seconds", "value": 2, "sync": true})", 10},
        {R"("Flag")", R"({"type": "BoolKey", "name": "Flag", "value": true, "sync": true})", 2},
        {"null", "", 2},
    };
    for (const Case& c : cases) {
        BehaviourRunner& runner = Run(Load(
            TreeText(std::string(R"({"type": "WaitBlackboardTimeTask", "key": )") + c.key + "}", c.keys)));
        EXPECT_EQ(FramesUntilFinished(runner), c.framesToFinish) << c.keys;
        Engine::DestroyImmediate(&runner.GetGameObject());
    }
    Nodes::WaitBlackboardTimeTask unset;
    EXPECT_EQ(unset.GetDescription(), "Wait Blackboard Time: None");
    unset.SetKey(Named<IntKey>("Seconds"));
    EXPECT_EQ(unset.GetDescription(), "Wait Blackboard Time: Seconds");
}

// ---- FinishWithResultTask ----------------------------------------------------------------------

TEST_F(FlowTasksTest, FinishWithResultReturnsItsResultOnTheFirstTick) {
    // The same word serves as the JSON value and as the expected name of the state, so each round
    // checks both ways of the conversion.
    for (const char* result : {"Success", "Failure"}) {
        BehaviourRunner& runner = Run(
            Load(TreeText(std::string(R"({"type": "FinishWithResultTask", "result": ")") + result + "\"}")));
        EXPECT_EQ(Engine::EnumName(Frame(runner)), result);
        Engine::DestroyImmediate(&runner.GetGameObject());
    }
    // With Running as its result the task never finishes and holds the tree for as long as it is
    // ticked.
    BehaviourRunner& running =
        Run(Load(TreeText(R"({"type": "FinishWithResultTask", "result": "Running"})")));
    for (int frame = 0; frame < 5; ++frame) EXPECT_EQ(Frame(running), State::Running);
}

// ---- SetKeyTask --------------------------------------------------------------------------------

TEST_F(FlowTasksTest, SetKeyWritesTheReceiversValueIntoTheRunnersKey) {
    // The asset is kept so that its own key can be compared with the runner's after the write.
    auto asset = Load(TreeText(R"({"type": "SetKeyTask", "blackboardKey": "Ammo",
                                   "keyReceiver": {"type": "IntReceiver", "value": 30}})",
                               R"({"type": "IntKey", "name": "Ammo"})"));
    BehaviourRunner& runner = Run(asset);
    int changes = 0;
    // Subscribed before the first tick, so the very first write is counted: 0 to 30 is one change.
    KeyOf<IntKey>(runner, "Ammo")->SubscribeValueChanged([&] { ++changes; });

    EXPECT_EQ(Frame(runner), State::Success);
    EXPECT_EQ(KeyOf<IntKey>(runner, "Ammo")->GetValue(), 30);
    EXPECT_EQ(NodeOf<SetKeyTask>(runner).GetDescription(), "Set Key: Set 30 to Ammo");
    // The asset's own key is untouched, and writing the same value again notifies nobody.
    std::shared_ptr<IntKey> assetKey;
    // The lookup must succeed before the key is dereferenced on the next line. Its value is still
    // 0 because the task writes to the runner's copy of the blackboard, which keeps runners of the
    // same asset apart.
    ASSERT_TRUE(asset->GetBlackboard()->TryGetKey("Ammo", assetKey));
    EXPECT_EQ(assetKey->GetValue(), 0);
    // A second run writes 30 over 30. The task still succeeds, but since the value does not change
    // the subscriber is not called and the count stays at 1.
    EXPECT_EQ(Frame(runner), State::Success);
    EXPECT_EQ(changes, 1);
}

TEST_F(FlowTasksTest, SetKeyWithoutReceiverFailsAndDescribesNothing) {
    BehaviourRunner& runner = Run(Load(TreeText(R"({"type": "SetKeyTask", "blackboardKey": "Ammo"})",
                                                R"({"type": "IntKey", "name": "Ammo"})")));
    // The target key exists, so the Failure comes from the missing receiver: there is no value to
    // write.
    EXPECT_EQ(Frame(runner), State::Failure);
    EXPECT_EQ(NodeOf<SetKeyTask>(runner).GetDescription(), "");
}

TEST_F(FlowTasksTest, AReceiverForAnotherKeyClassIsRefusedAtLoadAndNamedAtRunTime) {
    // The receiver holds a float while "Ammo" is an integer key. The two do not fit, even though
    // the value 1 could be written as either.
    const std::string wrong =
        TreeText(R"({"type": "SetKeyTask", "nodeName": "Reload", "blackboardKey": "Ammo",
                                            "keyReceiver": {"type": "FloatReceiver", "value": 1}})",
                 R"({"type": "IntKey", "name": "Ammo"})");
    // Caught by hand because the error's path and text are examined too. If nothing is thrown,
    // ADD_FAILURE marks the test as failed and it goes on to the second half.
    try {
        (void)Load(wrong);
        ADD_FAILURE() << "a FloatReceiver cannot write an IntKey";
    } catch (const Engine::AssetError& error) {
        // The path points at the key field, not at the receiver; the text then names the receiver
        // and the key classes that would fit it.
        EXPECT_EQ(error.JsonPath(), "$.root.blackboardKey");
        EXPECT_NE(error.Problem().find(
                      "the key \"Ammo\" is a IntKey, which the FloatReceiver in \"keyReceiver\" of "
                      "this SetKeyTask cannot use (key classes that fit: FloatKey)"),
                  std::string::npos)
            << error.what();
    }

    // Wired wrongly after loading, the tick's error still says which node and key it is about.
    BehaviourRunner& runner =
        Run(Load(TreeText(R"({"type": "SetKeyTask", "nodeName": "Reload", "blackboardKey": "Ammo",
                                                    "keyReceiver": {"type": "IntReceiver", "value": 1}})",
                          R"({"type": "IntKey", "name": "Ammo"})")));
    // The tree was loaded with a receiver that fits and so passed the check at load. Swapping it
    // on the runner's node gets past that check, which leaves the mismatch to be found by the
    // tick.
    NodeOf<SetKeyTask>(runner).SetKeyReceiver(std::make_shared<FloatReceiver>());
    // The tree is updated directly, not through `Frame`, so the exception comes straight to the
    // handler below.
    try {
        (void)runner.GetBehaviourTree()->OnUpdate();
        ADD_FAILURE() << "expected a key class mismatch";
    } catch (const KeyTypeMismatchError& error) {
        // Compared as a whole: node class and name, field, key and key class come first, followed
        // by the receiver's own message.
        EXPECT_STREQ(
            error.what(),
            "SetKeyTask \"Reload\", field \"blackboardKey\", key \"Ammo\" (IntKey): The specified key type "
            "does not match the type of this KeyReceiver type.");
    }
}

}  // namespace
}  // namespace Valmora::Ostrel::Testing
