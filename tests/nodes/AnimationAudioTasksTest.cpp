// The animator and audio tasks, checked through the animator's parameters and states and through
// the silent audio backend's record of what was played.

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/scene/SceneManager.h"
#include "nodes/animator/AnimatorTasks.h"
#include "nodes/audio/AudioPlayTask.h"
#include "nodes/audio/AudioSourceTasks.h"
#include "nodes/audio/PlayClipAtPointTask.h"
#include "nodes/audio/PlayRandomSoundTask.h"
#include "nodes/audio/PlaySoundTask.h"
#include "tests/behaviour_tree/TestNodes.h"
#include "tests/nodes/NodeTestSupport.h"

namespace Valmora::Ostrel::Testing {
namespace {

using Engine::AudioPlayKind;

// One parameter of each kind, and two looping states without transitions, so Run is reached only
// when a task asks for it. Idle's length of 2 s is what the cross-fade test measures its duration
// against.
constexpr const char* kController = R"({"type": "AnimatorController",
    "parameters": [{"name": "Speed", "kind": "Float"}, {"name": "Alert", "kind": "Bool"},
                   {"name": "Ammo", "kind": "Int"}, {"name": "Shoot", "kind": "Trigger"}],
    "layers": [{"name": "Base", "states": [
        {"name": "Idle", "clip": {"type": "AnimationClip", "name": "Idle", "length": 2, "loop": true}},
        {"name": "Run", "clip": {"type": "AnimationClip", "name": "Run", "length": 1, "loop": true}}]}]})";

// Keys as bare objects separated by commas, without enclosing brackets, to be placed in the tree
// text that SingleTaskTree builds. Tests look them up by these names to set their values.
constexpr const char* kKeys = R"({"type": "FloatKey", "name": "F"}, {"type": "BoolKey", "name": "B"},
    {"type": "IntKey", "name": "I"}, {"type": "TransformKey", "name": "Speaker"},
    {"type": "Vector3Key", "name": "P"})";

// Runs one task, or a sequence of them, on an agent and offers two set-ups: Animated gives the
// agent itself an animator, while Speaking puts an audio source on a separate object that the task
// reaches through a key.
class AnimationAudioTasksTest : public NodeTest {
protected:
    // The records belong to the audio system and not to the fixture, so plays left by an earlier
    // test must be cleared before this one counts its own.
    void SetUp() override {
        NodeTest::SetUp();
        Engine::AudioSystem::UseSilentBackend();
        Engine::AudioSystem::ClearRecords();
    }

    /// A runner of `task` on an agent that carries an animator with `kController`.
    BehaviourRunner& Animated(const std::string& task) {
        // The cast yields a null pointer if the text loads as another kind of asset.
        auto controller = std::dynamic_pointer_cast<Engine::AnimatorController>(
            Engine::AssetDatabase::LoadFromText(kController, "test.controller.json"));
        return Run(Load(SingleTaskTree(task, kKeys)), "Agent", [&](Engine::GameObject& agent) {
            agent.AddComponent<Engine::Animator>().SetRuntimeAnimatorController(controller);
        });
    }
    // Only for runners made by Animated: the animator is dereferenced without a check.
    static Engine::Animator& AnimatorOf(BehaviourRunner& runner) {
        return *runner.GetGameObject().GetComponent<Engine::Animator>();
    }

    /// A runner of `task` whose "Speaker" key holds an object at (1, 2, 3) with an audio source.
    BehaviourRunner& Speaking(const std::string& task) {
        auto& speaker = Engine::SceneManager::GetActiveScene().CreateGameObject("Speaker");
        speaker.GetTransform().SetPosition({1, 2, 3});
        // Remembers the source of the latest speaker only. A test that calls this twice reads the
        // second source through the member afterwards.
        source = &speaker.AddComponent<Engine::AudioSource>();
        // Keeps the source from starting on its own, so that each recorded play comes from a task.
        source->SetPlayOnAwake(false);
        BehaviourRunner& runner = Run(Load(SingleTaskTree(task, kKeys)));
        // The key is filled after the runner exists but before its first frame, so the task finds
        // the speaker when it first runs.
        KeyOf<TransformKey>(runner, "Speaker")
            ->SetValue(Engine::Handle<Engine::Transform>(speaker.GetTransform()));
        return runner;
    }
    // Copies the three kinds of play in the order they were recorded. Pause and stop records are
    // left out, so the size of the result is the number of sounds started.
    static std::vector<Engine::AudioPlayRecord> Plays() {
        std::vector<Engine::AudioPlayRecord> plays;
        for (const auto& record : Engine::AudioSystem::GetRecords()) {
            if (record.kind == AudioPlayKind::PlayOneShot || record.kind == AudioPlayKind::PlayAtPoint ||
                record.kind == AudioPlayKind::Play) {
                plays.push_back(record);
            }
        }
        return plays;
    }

    // Points into the scene and is not owned here; it is null until Speaking has been called.
    Engine::AudioSource* source = nullptr;
    // The two clips carry different names because CountRecords tells them apart by name.
    std::shared_ptr<Engine::AudioClip> step = Engine::AudioClip::CreateSilent("Step", 0.1f);
    std::shared_ptr<Engine::AudioClip> shot = Engine::AudioClip::CreateSilent("Shot", 0.1f);
};

// ---- animator ----------------------------------------------------------------------------------

TEST_F(AnimationAudioTasksTest, ParameterTasksSetTheAnimatorFromTheirKeys) {
    BehaviourRunner& runner = Animated(R"({"type": "SequencerNode", "children": [
        {"type": "SetFloatTask", "parameterName": "Speed", "value": "F"},
        {"type": "SetBoolTask", "parameterName": "Alert", "value": "B"},
        {"type": "SetIntegerTask", "parameterName": "Ammo", "value": "I"},
        {"type": "SetTriggerTask", "parameterName": "Shoot"}]})");
    // The values differ from 0 and false, so a task that did not read its key would be noticed.
    KeyOf<FloatKey>(runner, "F")->SetValue(2.5f);
    KeyOf<BoolKey>(runner, "B")->SetValue(true);
    KeyOf<IntKey>(runner, "I")->SetValue(30);
    // One frame runs the whole sequence, and its success means that all four tasks succeeded.
    ASSERT_EQ(Frame(runner), State::Success);
    const Engine::Animator& animator = AnimatorOf(runner);
    EXPECT_EQ(animator.GetFloat("Speed"), 2.5f);
    EXPECT_TRUE(animator.GetBool("Alert"));
    EXPECT_EQ(animator.GetInteger("Ammo"), 30);
    // The trigger is still set when it is read, as the controller has no transition that could use
    // it up.
    EXPECT_TRUE(animator.IsTriggerSet(Engine::Animator::StringToHash("Shoot")));
    EXPECT_EQ(NodeOf<Nodes::SetFloatTask>(runner).GetDescription(), "Set Float: Speed set F");
}

TEST_F(AnimationAudioTasksTest, AnimatorTasksFailWithoutAnAnimatorOrAKey) {
    // This agent has an animator, but the task names no value key, and that alone makes it fail.
    EXPECT_EQ(Frame(Animated(R"({"type": "SetFloatTask", "parameterName": "Speed"})")), State::Failure);
    // A plain Run gives the agent no animator, so this task and the cross fade below fail although
    // their own fields are filled in.
    EXPECT_EQ(Frame(Run(Load(SingleTaskTree(R"({"type": "SetTriggerTask", "parameterName": "Shoot"})")))),
              State::Failure);
    EXPECT_EQ(Frame(Run(Load(SingleTaskTree(R"({"type": "CrossFadeTask", "animation": "Run"})")))),
              State::Failure);
}

TEST_F(AnimationAudioTasksTest, CrossFadeStartsTheTransitionAndDescribesOnlyWhatIsSet) {
    // The normalized duration is a share of the current state's length, not a time in seconds: 0.5
    // of Idle's 2 s makes 1 s.
    BehaviourRunner& runner = Animated(R"({"type": "CrossFadeTask", "animation": "Run",
        "normalizedTransitionDuration": 0.5})");
    ASSERT_EQ(Frame(runner), State::Success);
    Frame(runner);
    const Engine::Animator& animator = AnimatorOf(runner);
    // Half of Idle's 2 s is a 1 s fade: half a second in, it is still under way.
    EXPECT_TRUE(animator.IsInTransition(0));
    // While the fade is under way, Idle is still the current state and Run is only the next one.
    EXPECT_TRUE(animator.GetCurrentAnimatorStateInfo(0).IsName("Idle"));
    EXPECT_TRUE(animator.GetNextAnimatorStateInfo(0).IsName("Run"));

    // A description needs only a loaded tree, not a running one. The task is the last node in the
    // list, and the fields left out of the text add no lines.
    EXPECT_EQ(Load(SingleTaskTree(R"({"type": "CrossFadeTask", "animation": "Run"})"))
                  ->GetNodes()
                  .back()
                  ->GetDescription(),
              "Cross Fade: Run");
    // The layer is listed although it is 0: what counts is whether a field was given, not whether
    // its value differs from zero.
    EXPECT_EQ(
        Load(SingleTaskTree(R"({"type": "CrossFadeInFixedTimeTask", "animation": "Run",
                                      "fixedTransitionDuration": 0.25, "layer": 0, "fixedTimeOffset": 1.5,
                                      "normalizedTransitionTime": 0.5})"))
            ->GetNodes()
            .back()
            ->GetDescription(),
        "Cross Fade In Fixed Time: Run\nFixed Transition Duration: 0.25\nLayer: 0\nFixed Time Offset: 1.5"
        "\nNormalized Transition Time : 0.5");
}

// ---- audio sources -----------------------------------------------------------------------------

TEST_F(AnimationAudioTasksTest, SourceTasksActOnTheSourceOfTheirObject) {
    // The order matters for the checks below: the volume task sets 0.25 before the play task
    // applies its own 0.5, and the play comes before the pause and the stop so that there is a
    // sound to act on.
    BehaviourRunner& runner = Speaking(R"({"type": "SequencerNode", "children": [
        {"type": "AudioMuteTask", "transform": "Speaker", "mute": true},
        {"type": "SetAudioLoopTask", "transform": "Speaker", "loop": true},
        {"type": "SetAudioPitchTask", "transform": "Speaker"},
        {"type": "SetAudioVolumeTask", "transform": "Speaker", "volume": 0.25},
        {"type": "SetAudioClipTask", "transform": "Speaker"},
        {"type": "AudioPlayTask", "transform": "Speaker", "volume": {"value": 0.5}},
        {"type": "AudioPauseTask", "transform": "Speaker"},
        {"type": "AudioStopTask", "transform": "Speaker"}]})");
    // The clip exists only in memory, so it is put into the task's field directly instead of being
    // named in the tree's text.
    SetObjectField(NodeOf<Nodes::SetAudioClipTask>(runner), "audioClip", step);
    ASSERT_EQ(Frame(runner), State::Success);
    EXPECT_TRUE(source->GetMute());
    EXPECT_TRUE(source->GetLoop());
    EXPECT_EQ(source->GetPitch(), 0.0f) << "placed without editing, the pitch is 0";
    EXPECT_EQ(source->GetVolume(), 0.5f) << "the play task's volume key comes last";
    EXPECT_EQ(source->GetClip(), step);
    // The pause and the stop are recorded too, but Plays leaves them out, so one play is expected
    // here and the other two are counted by kind.
    ASSERT_EQ(Plays().size(), 1u);
    EXPECT_EQ(Plays()[0].kind, AudioPlayKind::Play) << "without a one-shot clip the source plays its own";
    EXPECT_EQ(Engine::AudioSystem::CountRecords(AudioPlayKind::Pause), 1u);
    EXPECT_EQ(Engine::AudioSystem::CountRecords(AudioPlayKind::Stop), 1u);
}

TEST_F(AnimationAudioTasksTest, AnAudioTaskWhoseKeyWasClearedReusesTheSourceItFound) {
    BehaviourRunner& runner = Speaking(R"({"type": "AudioPlayTask", "transform": "Speaker"})");
    SetObjectField(NodeOf<Nodes::AudioPlayTask>(runner), "oneShotClip", shot);
    ASSERT_EQ(Frame(runner), State::Success);
    // An empty handle clears the key. The task then falls back on the source it found in the first
    // frame and plays a second time.
    KeyOf<TransformKey>(runner, "Speaker")->SetValue(Engine::Handle<Engine::Transform>());
    ASSERT_EQ(Frame(runner), State::Success);
    ASSERT_EQ(Plays().size(), 2u);
    EXPECT_EQ(Plays()[1].kind, AudioPlayKind::PlayOneShot);
    // Compares the source itself, since a play on some other source would give a record of the
    // same kind.
    EXPECT_EQ(Plays()[1].source.Get(), source);

    // An object without a source, and no source found before: failure.
    auto& mute = Engine::SceneManager::GetActiveScene().CreateGameObject("Mute");
    // A new runner is needed because its task has not yet found a source. The earlier one would
    // reuse the speaker's and succeed.
    BehaviourRunner& silent =
        Run(Load(SingleTaskTree(R"({"type": "AudioStopTask", "transform": "Speaker"})", kKeys)));
    KeyOf<TransformKey>(silent, "Speaker")->SetValue(Engine::Handle<Engine::Transform>(mute.GetTransform()));
    EXPECT_EQ(Frame(silent), State::Failure);
}

// ---- sounds ------------------------------------------------------------------------------------

TEST_F(AnimationAudioTasksTest, PlaySoundPlaysAtThePositionKeyOrTheObjectWithTheVolumeKey) {
    // One way of filling the task's optional fields. The text is either empty or starts with a
    // comma, because it is added after the transform field.
    struct Case {
        const char* fields;
        Engine::Vector3 at;
        float volume;
    };
    // Without a position key the sound plays where the speaker stands, at (1, 2, 3), with volume
    // 1. In the second case the keys replace both, although the speaker has not moved.
    const Case cases[] = {
        {"", {1, 2, 3}, 1.0f},
        {R"(, "position": {"value": [4, 5, 6]}, "volume": {"value": 0.5})", {4, 5, 6}, 0.5f},
    };
    for (const Case& c : cases) {
        // Each case expects exactly one play, so the record of the case before must be forgotten.
        Engine::AudioSystem::ClearRecords();
        BehaviourRunner& runner =
            Speaking(std::string(R"({"type": "PlaySoundTask", "transform": "Speaker")") + c.fields + "}");
        SetObjectField(NodeOf<Nodes::PlaySoundTask>(runner), "audioClip", step);
        ASSERT_EQ(Frame(runner), State::Success) << c.fields;
        ASSERT_EQ(Plays().size(), 1u) << c.fields;
        EXPECT_EQ(Plays()[0].kind, AudioPlayKind::PlayAtPoint);
        EXPECT_EQ(Plays()[0].position, c.at) << c.fields;
        EXPECT_EQ(Plays()[0].volume, c.volume) << c.fields;
        // Removes this case's runner before the next case creates another.
        Engine::DestroyImmediate(&runner.GetGameObject());
    }
}

TEST_F(AnimationAudioTasksTest, RandomSoundPicksByWeightAtTheEdges) {
    // One list of weights with the number of plays expected of each clip over 20 runs.
    struct Case {
        const char* label;
        std::vector<float> weights;  // for the clips step, shot
        std::size_t stepPlays;
        std::size_t shotPlays;
    };
    // The weights are chosen so that no pick depends on chance: with 0 and 0.7 all 20 runs must
    // give the shot. Exact counts can therefore be expected without fixing a random seed.
    const Case cases[] = {
        {"a weight of zero is never picked", {0.0f, 0.7f}, 0, 20},
        {"all weights zero pick the first", {0.0f, 0.0f}, 20, 0},
        {"an empty list plays nothing", {}, 0, 0},
    };
    for (const Case& c : cases) {
        Engine::AudioSystem::ClearRecords();
        BehaviourRunner& runner = Speaking(R"({"type": "PlayRandomSoundTask", "transform": "Speaker"})");
        // The list is taken by reference, so the entries added below are the ones the task picks
        // from.
        auto& clips = NodeOf<Nodes::PlayRandomSoundTask>(runner).GetAudioClips();
        // The first weight goes to the step and the second to the shot; an empty list of weights
        // leaves the task without clips.
        for (std::size_t i = 0; i < c.weights.size(); ++i)
            clips.push_back({i == 0 ? step : shot, c.weights[i]});
        // The task finishes within a frame, so each frame makes a fresh pick. An empty list must
        // also report success, although nothing is played.
        for (int i = 0; i < 20; ++i) ASSERT_EQ(Frame(runner), State::Success) << c.label;
        EXPECT_EQ(Engine::AudioSystem::CountRecords(AudioPlayKind::PlayOneShot, "Step"), c.stepPlays)
            << c.label;
        EXPECT_EQ(Engine::AudioSystem::CountRecords(AudioPlayKind::PlayOneShot, "Shot"), c.shotPlays)
            << c.label;
        Engine::DestroyImmediate(&runner.GetGameObject());
    }
}

TEST_F(AnimationAudioTasksTest, RandomSoundPlaysOverTheSourceOrAtThePosition) {
    // No position is given, so the clip is played as a one-shot on the speaker's own source.
    BehaviourRunner& over = Speaking(R"({"type": "PlayRandomSoundTask", "transform": "Speaker",
                                         "volume": {"value": 0.25}})");
    NodeOf<Nodes::PlayRandomSoundTask>(over).GetAudioClips().push_back({shot, 1.0f});
    ASSERT_EQ(Frame(over), State::Success);
    ASSERT_EQ(Plays().size(), 1u);
    EXPECT_EQ(Plays()[0].kind, AudioPlayKind::PlayOneShot);
    EXPECT_EQ(source->GetVolume(), 0.25f) << "the volume key sets the source's volume";
    Engine::DestroyImmediate(&over.GetGameObject());

    // Drops the one-shot recorded above, so that the single play expected next is the one at the
    // position.
    Engine::AudioSystem::ClearRecords();
    // Speaking creates a new speaker, so from here on the member points to a source whose volume
    // has not been changed by the first half of the test.
    BehaviourRunner& at = Speaking(R"({"type": "PlayRandomSoundTask", "transform": "Speaker",
                                       "position": {"value": [0, 0, 9]}, "volume": {"value": 0.75}})");
    NodeOf<Nodes::PlayRandomSoundTask>(at).GetAudioClips().push_back({shot, 1.0f});
    ASSERT_EQ(Frame(at), State::Success);
    ASSERT_EQ(Plays().size(), 1u);
    EXPECT_EQ(Plays()[0].kind, AudioPlayKind::PlayAtPoint);
    EXPECT_EQ(Plays()[0].position, Engine::Vector3(0, 0, 9));
    // The volume of 0.75 goes into the play itself, whereas the one-shot took its volume from the
    // source.
    EXPECT_EQ(Plays()[0].volume, 0.75f);
    EXPECT_EQ(source->GetVolume(), 1.0f) << "a free-standing sound leaves the source alone";

    // A picked element without a clip plays nothing and still succeeds.
    NodeOf<Nodes::PlayRandomSoundTask>(at).GetAudioClips() = {{nullptr, 1.0f}};
    Engine::AudioSystem::ClearRecords();
    ASSERT_EQ(Frame(at), State::Success);
    EXPECT_TRUE(Plays().empty());
}

// Naming the task's type raises a deprecation warning, so the warning is switched off just around
// the line that names it. The reference taken there can be used afterwards without naming the type
// again.
TEST_F(AnimationAudioTasksTest, PlayClipAtPointNeedsAClip) {
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
    BehaviourRunner& runner =
        Run(Load(SingleTaskTree(R"({"type": "PlayClipAtPointTask", "position": "P"})", kKeys)));
    auto& task = NodeOf<Nodes::PlayClipAtPointTask>(runner);
#pragma GCC diagnostic pop
    // A missing clip is written as "null", while the position is described by the name of its key
    // and not by its value.
    EXPECT_EQ(task.GetDescription(), "Play Clip At Point: null\nPosition: P");
    // A missing clip is a failure here, unlike in the random sound task, which succeeds without
    // playing anything.
    EXPECT_EQ(Frame(runner), State::Failure);
    SetObjectField(task, "clip", step);
    // The position is read from the key when the task runs, so a value set after the failed frame
    // is used by the next one.
    KeyOf<Vector3Key>(runner, "P")->SetValue({7, 0, 0});
    ASSERT_EQ(Frame(runner), State::Success);
    ASSERT_EQ(Plays().size(), 1u);
    EXPECT_EQ(Plays()[0].position, Engine::Vector3(7, 0, 0));
}

}  // namespace
}  // namespace Valmora::Ostrel::Testing
