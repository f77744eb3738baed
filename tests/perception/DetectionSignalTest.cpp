// The detection level, the task that ramps it, and the voice that reacts to it.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "behaviour_tree/BehaviourRunner.h"
#include "behaviour_tree/BehaviourTree.h"
#include "behaviour_tree/BehaviourTreeFile.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Random.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "perception/AIImageSignal.h"
#include "perception/AIVoice.h"
#include "perception/DetectionSignalTask.h"
#include "tests/behaviour_tree/TestNodes.h"
#include "tests/perception/PerceptionTestSupport.h"

namespace Valmora::Ostrel::Testing {
namespace {

using PerceptionSystem::AIImageSignal;
using PerceptionSystem::AIVoice;
using PerceptionSystem::DetectionSignalTask;
using PerceptionSystem::SignalType;

/// Records the signal's events as letters: D full, L empty, S fading before full.
void Record(AIImageSignal& signal, std::string& events) {
    // Each handler holds a reference to the caller's string, so the string must outlive every
    // later SetValue call. Letters are appended as the events fire, so "LS" also fixes that
    // emptying is announced before fading.
    signal.OnDetectCompletely.Subscribe([&events] { events += 'D'; });
    signal.OnLostCompletely.Subscribe([&events] { events += 'L'; });
    signal.OnLostSightOf.Subscribe([&events] { events += 'S'; });
}

// One SetValue call and what it must leave behind. The signal isn't reset between rows, so each
// row starts from the level and detected flag of the row before, and moving a row changes what the
// later ones should expect.
struct SignalStep {
    float value;
    SignalType type;
    float stored;
    const char* events;  // raised by this step
    bool detected;
};

// Detection switches on at 1 and off only at 0. That is why the rows at 0.5 and 0.8 stay detected
// and the return to 1.0 after them raises nothing, while the 1.0 after the emptying raises D
// again.
TEST_F(PerceptionTest, TheLevelClampsAndAnnouncesFullEmptyAndFadingWithHysteresis) {
    Engine::GameObject& bar = scene->CreateGameObject("Bar");
    Engine::Image& image = bar.AddComponent<Engine::Image>();
    auto& signal = scene->CreateGameObject("Agent").AddComponent<AIImageSignal>();
    signal.image = &image;
    std::string events;
    Record(signal, events);
    const auto alert = SignalType::Alert;
    const auto neutral = SignalType::Neutral;
    const SignalStep steps[] = {
        {0.4f, alert, 0.4f, "", false},
        {0.3f, neutral, 0.3f, "S", false},  // fades before ever being full
        {0.2f, neutral, 0.2f, "", false},   // only the first falling call announces it
        {1.5f, alert, 1.0f, "D", true},
        {1.0f, alert, 1.0f, "", true},    // already detected: display only
        {0.5f, neutral, 0.5f, "", true},  // a full detection does not fade
        {0.8f, alert, 0.8f, "", true},
        {1.0f, alert, 1.0f, "", true},        // still detected: no second announcement
        {-0.5f, neutral, 0.0f, "LS", false},  // emptied, and falling while no longer detected
        {1.0f, alert, 1.0f, "D", true},
    };
    for (const SignalStep& step : steps) {
        // Cleared before each call so that the comparison sees this step's letters alone.
        events.clear();
        signal.SetValue(step.value, step.type);
        EXPECT_EQ(signal.GetValue(), step.stored) << step.value;
        EXPECT_EQ(events, step.events) << step.value;
        EXPECT_EQ(signal.IsDetected(), step.detected) << step.value;
    }
    // The bar shows the last level in the end colour.
    EXPECT_FLOAT_EQ(image.GetFillAmount(), 1.0f);
    EXPECT_TRUE(image.GetColor().ExactlyEquals(signal.endColor));
    signal.SetValue(0.5f, alert);
    // Level 0.5 lies halfway between the two end colours, so with the default colours the green
    // channel is expected at about 0.46.
    EXPECT_FLOAT_EQ(image.GetColor().g, 0.92156863f * 0.5f);
}

struct RampCase {
    const char* name;
    const char* task;  // the task's fields
    float startLevel;
    int frames;  // frames of 0.25 s until the task finishes
    float endLevel;
};

class DetectionTaskTest : public PerceptionTest, public ::testing::WithParamInterface<RampCase> {
protected:
    // Splices `fields` unquoted into the JSON after a comma, so it must hold at least one member
    // and no trailing comma. With `withSignal` false the `signal` member stays null and the test
    // must not use it.
    BehaviourRunner& RunTask(const std::string& fields, bool withSignal = true) {
        auto tree = LoadBehaviourTreeFromText(
            R"({"type": "BehaviourTree", "root": {"type": "DetectionSignalTask", )" + fields + "}}",
            "detection.tree.json");
        Engine::GameObject& agent = scene->CreateGameObject("Agent");
        // The agent stays inactive until the runner has its tree, so that the components start
        // with their fields already set.
        agent.SetActive(false);
        if (withSignal) signal = &agent.AddComponent<AIImageSignal>();
        auto& runner = agent.AddComponent<BehaviourRunner>();
        SetObjectField(runner, "sharedBehaviourTree", tree);
        agent.SetActive(true);
        return runner;
    }
    // Returns the 1-based number of the frame on which the tree finished, or -1 after 40 frames
    // (10 s), a value that no case expects.
    static int FramesUntilFinished(BehaviourRunner& runner) {
        for (int frame = 1; frame <= 40; ++frame) {
            Engine::Application::RunFrame(0.25f);
            if (IsFinished(runner.GetBehaviourTree()->GetState())) return frame;
        }
        return -1;
    }
    AIImageSignal* signal = nullptr;
};

TEST_P(DetectionTaskTest, TheRampContinuesFromTheCurrentLevel) {
    const RampCase& c = GetParam();
    BehaviourRunner& runner = RunTask(c.task);
    // The level is set before the first frame runs, so the task finds it on entry. Alert is used
    // for the Neutral case too, since here only the stored level matters.
    signal->SetValue(c.startLevel, SignalType::Alert);
    EXPECT_EQ(FramesUntilFinished(runner), c.frames);
    EXPECT_EQ(runner.GetBehaviourTree()->GetState(), State::Success);
    EXPECT_EQ(signal->GetValue(), c.endLevel);
}

// The entry frame leaves the level where it is. From 0.5 with a 2 s ramp each later frame adds
// 0.25 / 2 = 0.125, giving 0.625, 0.75, 0.875 and 1.0, so the fifth frame finishes; a full 1 s
// ramp from zero also needs four frames after entry. A duration of zero finishes on the entry
// frame itself.
INSTANTIATE_TEST_SUITE_P(
    Ramps, DetectionTaskTest,
    ::testing::Values(
        // Entry at 0.5 of a 2 s ramp: one more second, the entry frame included, then done.
        RampCase{"AlertFromHalf", R"("signalType": "Alert", "detectionTime": 2)", 0.5f, 5, 1.0f},
        RampCase{"NeutralFromHalf", R"("signalType": "Neutral", "lossTime": 2)", 0.5f, 5, 0.0f},
        RampCase{"AlertFromZero", R"("signalType": "Alert", "detectionTime": 1)", 0.0f, 5, 1.0f},
        RampCase{"AlertOfNoTime", R"("signalType": "Alert", "detectionTime": 0)", 0.0f, 1, 1.0f}),
    [](const auto& info) { return info.param.name; });

// Dropping the height from the target (4, 3, 0) leaves the direction (1, 0, 0). If the height were
// kept, forward would be (0.8, 0.6, 0) and the agent would tilt.
TEST_F(DetectionTaskTest, AlertTurnsTowardsTheLookTargetOnlyAboutTheVerticalAxis) {
    BehaviourRunner& runner = RunTask(
        R"("signalType": "Alert", "detectionTime": 1, "lookTarget": {"type": "Vector3Key", "value": [4, 3, 0]})");
    // Only one frame is run, so the turn has to be complete on the entry tick and not spread over
    // the ramp.
    Engine::Application::RunFrame(0.25f);
    const Engine::Vector3 forward = runner.GetTransform().GetForward();
    EXPECT_NEAR(forward.x, 1.0f, 1e-5f);
    EXPECT_NEAR(forward.y, 0.0f, 1e-5f);
    EXPECT_NEAR(forward.z, 0.0f, 1e-5f);
    EXPECT_FLOAT_EQ(signal->GetValue(), 0.0f);  // the entry tick is at the start of the ramp
}

TEST_F(DetectionTaskTest, WithoutASignalTheTaskFailsAndItsDescriptionNamesTypeAndDuration) {
    BehaviourRunner& runner = RunTask(R"("signalType": "Neutral", "lossTime": 0.5)", false);
    Engine::Application::RunFrame(0.25f);
    EXPECT_EQ(runner.GetBehaviourTree()->GetState(), State::Failure);
    // The task is the only node the JSON describes, and the test relies on it being last in the
    // tree's node list.
    const auto& task = *runner.GetBehaviourTree()->GetNodes().back();
    // The duration shown goes with the signal type: the Neutral task prints its lossTime of 0.5,
    // and the default task below prints Alert with 1.
    EXPECT_EQ(task.GetDescription(), "Detection Signal: Neutral\nDuration: 0.5");
    DetectionSignalTask alert;
    EXPECT_EQ(alert.GetDescription(), "Detection Signal: Alert\nDuration: 1");
}

// With no clip or one clip there is nothing to alternate with, so index 0 comes back even when it
// was also the last. With two clips the only index left is 1 - last.
TEST(AIVoiceTest, UniqueRandomNeverRepeatsTheLastClipAndAlternatesBetweenTwo) {
    // A fixed seed makes the draws below repeatable from run to run.
    Engine::Random::InitState(7);
    EXPECT_EQ(AIVoice::UniqueRandom(0, 0), 0);
    EXPECT_EQ(AIVoice::UniqueRandom(0, 1), 0);
    int last = 0;
    for (int i = 0; i < 6; ++i) {
        const int next = AIVoice::UniqueRandom(last, 2);
        EXPECT_EQ(next, 1 - last);
        last = next;
    }
    std::vector<int> seen(3, 0);
    for (int i = 0; i < 60; ++i) {
        const int next = AIVoice::UniqueRandom(last, 3);
        ASSERT_NE(next, last);
        ++seen[static_cast<std::size_t>(next)];
        last = next;
    }
    // Sixty draws must reach all three indices, which rules out a picker that avoids repeats by
    // swapping between just two of them.
    for (int count : seen) EXPECT_GT(count, 0);
}

TEST_F(PerceptionTest, TheVoiceFollowsTheSignalNoMoreOftenThanItsRefreshTime) {
    Engine::AudioSystem::UseSilentBackend();
    Engine::GameObject& agent = scene->CreateGameObject("Agent");
    agent.SetActive(false);
    agent.AddComponent<PerceptionSystem::AIPerception>();
    agent.AddComponent<Engine::AudioSource>();
    auto& signal = agent.AddComponent<AIImageSignal>();
    auto& voice = agent.AddComponent<AIVoice>();
    voice.minRefreshTime = 1.0f;
    voice.detectionClips = {Engine::AudioClip::CreateSilent("Spotted", 0.5f)};
    voice.lossClips = {Engine::AudioClip::CreateSilent("Gone", 0.5f)};
    agent.SetActive(true);
    // Counts run over the whole test, so each expectation is a total so far and not the number of
    // plays since the previous check.
    const auto spotted = [] {
        return Engine::AudioSystem::CountRecords(Engine::AudioPlayKind::PlayOneShot, "Spotted");
    };

    const auto gone = [] {
        return Engine::AudioSystem::CountRecords(Engine::AudioPlayKind::PlayOneShot, "Gone");
    };

    // Within the first refresh time of the game nothing is said.
    signal.SetValue(1.0f, SignalType::Alert);
    EXPECT_EQ(spotted(), 0u);
    // Six frames of 0.25 s make 1.5 s, past the 1 s refresh time.
    for (int i = 0; i < 6; ++i) Engine::Application::RunFrame(0.25f);
    // The earlier rise to 1 was silent but still made the signal detected, so this drop to 0
    // counts as a complete loss and is spoken.
    signal.SetValue(0.0f, SignalType::Neutral);
    EXPECT_EQ(gone(), 1u);
    // Too soon after the last line, whichever list.
    signal.SetValue(1.0f, SignalType::Alert);
    signal.SetValue(0.0f, SignalType::Neutral);
    EXPECT_EQ(spotted(), 0u);
    EXPECT_EQ(gone(), 1u);
    for (int i = 0; i < 6; ++i) Engine::Application::RunFrame(0.25f);
    signal.SetValue(1.0f, SignalType::Alert);
    EXPECT_EQ(spotted(), 1u);
    Engine::AudioSystem::UseSilentBackend();
}

}  // namespace
}  // namespace Valmora::Ostrel::Testing
