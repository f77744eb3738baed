/*
 * Drives an Animator through small hand-written controllers and two asset files, and checks which
 * state each layer is in, how far a fade has gone and what gets logged. Parameter changes and play
 * or fade requests are stored first and take effect in the next Advance, so tests set, advance,
 * then read. Layer 0 of the shared character controller carries most of the timing checks, with
 * steps that are exact in binary so times add up without rounding. Override controllers swap clips
 * under a running animator, while an unrelated controller resets it. The last part loads broken
 * controller text and checks the file, JSON path and message of the error.
 */
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/animation/AnimationTypes.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/core/Debug.h"
#include "engine/scene/GameObject.h"
#include "tests/engine/EngineTestSupport.h"
#include "tests/support/CaseNames.h"

namespace {

using Engine::Animator;

// Idle <-> Run on "speed"; any state -> Shoot on the "shoot" trigger, back to Idle at the end of
// the shot; any state -> Death while "dead" holds. Idle lasts 2 s, Run 1 s, Shoot 0.5 s.
constexpr const char* kCharacter = R"({
  "type": "AnimatorController",
  "parameters": [
    {"name": "speed", "kind": "Float"},
    {"name": "shoot", "kind": "Trigger"},
    {"name": "dead", "kind": "Bool"},
    {"name": "weapon", "kind": "Int", "defaultValue": 2}
  ],
  "layers": [
    {"name": "Base", "states": [
      {"name": "Idle",
       "clip": {"type": "AnimationClip", "name": "IdleBattle01_AR", "length": 2, "loop": true},
       "transitions": [{"to": "Run", "duration": 0.25,
                        "conditions": [{"parameter": "speed", "mode": "Greater", "threshold": 0.1}]}]},
      {"name": "Run", "clip": {"type": "AnimationClip", "name": "RunFWD_AR", "length": 1, "loop": true},
       "transitions": [{"to": "Idle", "duration": 0.25,
                        "conditions": [{"parameter": "speed", "mode": "Less", "threshold": 0.1}]}]},
      {"name": "Shoot", "clip": {"type": "AnimationClip", "name": "ShootSingleshot_RF01", "length": 0.5},
       "transitions": [{"to": "Idle", "hasExitTime": true, "exitTime": 1, "duration": 0}]},
      {"name": "Death", "clip": {"type": "AnimationClip", "name": "Death", "length": 1}}
    ],
    "anyStateTransitions": [
      {"to": "Death", "duration": 0, "conditions": [{"parameter": "dead", "mode": "If"}]},
      {"to": "Shoot", "duration": 0, "canTransitionToSelf": true,
       "conditions": [{"parameter": "shoot", "mode": "If"}]}
    ]},
    {"name": "Upper", "defaultWeight": 0.5, "states": [{"name": "Aim"}]},
    {"name": "Dying", "states": [{"name": "Alive"}, {"name": "Run"}]}
  ]
})";

// The loader returns a general asset pointer, so a text that describes another asset type comes
// back as null here instead of as a controller.
std::shared_ptr<Engine::AnimatorController> LoadController(const std::string& text) {
    return std::dynamic_pointer_cast<Engine::AnimatorController>(
        Engine::AssetDatabase::LoadFromText(text, "test.controller.json"));
}

// Gives each test a fresh scene with one animator on the character controller, resting in Idle at
// time 0 with default parameters.
class AnimatorTest : public EngineTest::SceneTest {
protected:
    // The base set-up comes first because it provides the scene used below, and the animation
    // types are registered before any text naming them is loaded. A failed assertion here makes
    // GoogleTest skip the test body, so tests can use the animator without a null check.
    void SetUp() override {
        SceneTest::SetUp();
        Engine::RegisterAnimationTypes();
        controller = LoadController(kCharacter);
        ASSERT_NE(controller, nullptr);
        animator = &scene->CreateGameObject("Hero").AddComponent<Animator>();
        animator->SetRuntimeAnimatorController(controller);
    }

    // Returns a snapshot by value, so call it again after an Advance; a kept copy would show the
    // old state.
    Engine::AnimatorLayerInfo Base() const { return animator->GetLayerInfo(0); }

    std::shared_ptr<Engine::AnimatorController> controller;
    Animator* animator = nullptr;
};

TEST(AnimatorHashTest, IsTheCrc32OfTheNameAndStable) {
    // This is the standard CRC-32 check value. It exceeds the largest int, so the signed hash is
    // negative, and the static_assert also proves that names can be hashed at compile time.
    static_assert(Animator::StringToHash("123456789") == static_cast<int>(0xCBF43926u));
    EXPECT_EQ(Animator::StringToHash("hello"), static_cast<int>(0x3610A686u));
    EXPECT_EQ(Animator::StringToHash(""), 0);
    EXPECT_NE(Animator::StringToHash("inputX"), Animator::StringToHash("inputY"));
}

TEST_F(AnimatorTest, ParametersStartAtTheirDefaultsAndAreSetByNameOrHash) {
    EXPECT_EQ(animator->GetParameterCount(), 4);
    EXPECT_EQ(animator->GetInteger("weapon"), 2);
    EXPECT_FALSE(animator->GetBool("dead"));

    // Writes by hash are read back by name and the reverse, so both forms must reach the same
    // stored value.
    animator->SetFloat(Animator::StringToHash("speed"), 0.75f);
    animator->SetInteger("weapon", 5);
    animator->SetBool("dead", true);
    animator->SetTrigger("shoot");
    EXPECT_FLOAT_EQ(animator->GetFloat("speed"), 0.75f);
    EXPECT_EQ(animator->GetInteger(Animator::StringToHash("weapon")), 5);
    EXPECT_TRUE(animator->GetBool("dead"));
    EXPECT_TRUE(animator->IsTriggerSet(Animator::StringToHash("shoot")));
    animator->ResetTrigger("shoot");
    EXPECT_FALSE(animator->IsTriggerSet(Animator::StringToHash("shoot")));

    // Rebind drops the values set above: speed goes from 0.75 to 0 and weapon from 5 to its
    // declared default of 2, not to zero.
    animator->Rebind();
    EXPECT_FLOAT_EQ(animator->GetFloat("speed"), 0.0f);
    EXPECT_EQ(animator->GetInteger("weapon"), 2);
}

TEST_F(AnimatorTest, UnknownOrMistypedParametersWarnOnceAndChangeNothing) {
    // The capture has to exist before the calls whose warnings it counts. Six bad calls produce
    // two warnings, one for each parameter name, so a mistake repeated in every frame does not
    // flood the log.
    Engine::ScopedLogCapture capture;
    for (int frame = 0; frame < 3; ++frame) {
        animator->SetFloat("inputX", 1.0f);  // no such parameter
        animator->SetFloat("weapon", 1.0f);  // an Int
    }
    EXPECT_EQ(capture.Count(Engine::LogLevel::Warning), 2u);
    EXPECT_TRUE(capture.Contains("\"inputX\""));
    EXPECT_TRUE(capture.Contains("is a Int, not a Float"));
    EXPECT_EQ(animator->GetInteger("weapon"), 2);
}

TEST_F(AnimatorTest, ParameterDrivenTransitionsCrossFadeForTheirDuration) {
    EXPECT_EQ(animator->GetCurrentStateName(0), "Idle");
    animator->SetFloat("speed", 1.0f);

    // The advance that meets the condition spends none of its step on the fade. Progress therefore
    // reaches 0.125 / 0.25 = 0.5 on the second advance and 1 on the third.
    animator->Advance(0.125f);  // condition holds: the fade to Run starts
    EXPECT_EQ(Base().stateName, "Idle");
    EXPECT_TRUE(animator->IsInTransition(0));
    EXPECT_EQ(Base().nextStateName, "Run");
    EXPECT_FLOAT_EQ(animator->GetAnimatorTransitionInfo(0).duration, 0.25f);

    animator->Advance(0.125f);
    EXPECT_FLOAT_EQ(Base().transitionProgress, 0.5f);
    // A state also answers to its name qualified by the layer.
    EXPECT_TRUE(animator->GetNextAnimatorStateInfo(0).IsName("Base.Run"));

    animator->Advance(0.125f);  // fade done: Run has played through the fade
    EXPECT_FALSE(animator->IsInTransition(0));
    EXPECT_EQ(Base().stateName, "Run");
    // The target runs from the start of the fade, so at its end Run has played 0.25 s of its 1 s
    // clip rather than starting from 0.
    EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.25f);

    animator->SetFloat("speed", 0.0f);
    // The first step starts the fade back and the second, longer than the 0.25 s fade, finishes
    // it.
    animator->Advance(0.5f);
    animator->Advance(0.5f);
    EXPECT_EQ(Base().stateName, "Idle");
}

TEST_F(AnimatorTest, TriggerIsUsedUpAndExitTimeReturnsFromAOneShotState) {
    animator->SetTrigger("shoot");
    // With a duration of 0 there is no fade: the switch is complete within the advance that sees
    // the trigger, and taking the transition clears it.
    animator->Advance(0.125f);
    EXPECT_EQ(Base().stateName, "Shoot");
    EXPECT_FALSE(animator->IsTriggerSet(Animator::StringToHash("shoot")));

    animator->Advance(0.25f);
    EXPECT_EQ(Base().stateName, "Shoot");
    animator->SetTrigger("shoot");  // a shot during a shot restarts it
    animator->Advance(0.125f);
    EXPECT_EQ(Base().stateName, "Shoot");
    // Before the restart the shot stood at 0.25 / 0.5 = 0.5. The new run starts at 0 because the
    // step that enters a state is not added to it.
    EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.0f);

    // One full clip length brings the normalised time to 1, the exit time, and the return to Idle
    // happens in the same advance.
    animator->Advance(0.5f);  // reaches its exit time
    EXPECT_EQ(Base().stateName, "Idle");
}

TEST_F(AnimatorTest, AnyStateTransitionDoesNotRestartItsOwnTarget) {
    animator->SetBool("dead", true);
    animator->Advance(0.25f);
    EXPECT_EQ(Base().stateName, "Death");
    // "dead" still holds during these steps, but the transition lacks canTransitionToSelf, so
    // Death keeps running: 0.25 + 0.25 s of a 1 s clip is 0.5. Re-entering it would keep the time
    // at 0.
    animator->Advance(0.25f);
    animator->Advance(0.25f);
    EXPECT_EQ(Base().stateName, "Death");
    EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.5f);
}

TEST_F(AnimatorTest, CrossFadeInNormalisedTimeScalesByTheSourceStateAndOffsetsTheTarget) {
    // Idle lasts 2 s: a duration of 0.5 is 1 s; Run (1 s) starts at 0.25 s; half the fade is skipped.
    animator->CrossFade("Run", 0.5f, -1, 0.25f, 0.5f);
    EXPECT_EQ(Base().stateName, "Idle");  // requests apply at the next advance
    EXPECT_FALSE(animator->IsInTransition(0));

    animator->Advance(0.125f);
    ASSERT_TRUE(animator->IsInTransition(0));
    // Unlike a fade started by a condition, a requested one uses the whole step in which it is
    // applied. Progress is 0.5 + 0.125 / 1 = 0.625, and Run stands at 0.25 + 0.125 = 0.375.
    EXPECT_FLOAT_EQ(animator->GetAnimatorTransitionInfo(0).duration, 1.0f);
    EXPECT_FLOAT_EQ(Base().transitionProgress, 0.625f);
    EXPECT_FLOAT_EQ(animator->GetNextAnimatorStateInfo(0).normalizedTime, 0.375f);

    // The remaining 0.375 of progress takes exactly this step, so the fade ends with Run at 0.375
    // + 0.375 = 0.75.
    animator->Advance(0.375f);
    EXPECT_EQ(Base().stateName, "Run");
    EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.75f);
}

TEST_F(AnimatorTest, CrossFadeInFixedTimeUsesSecondsAndLayerMinusOneFindsTheFirstLayerWithTheState) {
    animator->CrossFadeInFixedTime("Run", 0.5f, -1, 0.25f);
    animator->Advance(0.125f);
    EXPECT_TRUE(animator->IsInTransition(0));  // "Run" exists in layers 0 and 2: layer 0 is taken
    EXPECT_FALSE(animator->IsInTransition(2));
    // Here 0.5 is taken as seconds and not multiplied by Idle's 2 s length, so one step of 0.125 s
    // is a quarter of the fade.
    EXPECT_FLOAT_EQ(animator->GetAnimatorTransitionInfo(0).duration, 0.5f);
    EXPECT_FLOAT_EQ(Base().transitionProgress, 0.25f);
    EXPECT_FLOAT_EQ(animator->GetNextAnimatorStateInfo(0).normalizedTime, 0.375f);

    // Naming the layer reaches the other "Run", which a search from layer 0 would not pick. The
    // zero duration makes it a direct switch, so the current state is already the new one after
    // one advance.
    animator->CrossFadeInFixedTime(Animator::StringToHash("Run"), 0.0f, 2);
    animator->Advance(0.125f);
    EXPECT_EQ(animator->GetCurrentStateName(2), "Run");
}

TEST_F(AnimatorTest, CrossFadeDuringACrossFadeFadesFromTheInterruptedTarget) {
    animator->CrossFadeInFixedTime("Run", 1.0f);
    animator->Advance(0.25f);
    animator->CrossFadeInFixedTime("Run", 1.0f);  // already the target: nothing changes
    animator->Advance(0.25f);
    // Two steps of 0.25 s over a 1 s fade give 0.5; had the repeated request restarted the fade,
    // this would be 0.25.
    EXPECT_FLOAT_EQ(Base().transitionProgress, 0.5f);

    animator->CrossFadeInFixedTime("Shoot", 0.5f);
    // Run was only the target until now. It becomes the source with its clock intact, 0.5 + 0.25 =
    // 0.75, and Idle drops out of the blend.
    animator->Advance(0.25f);
    EXPECT_EQ(Base().stateName, "Run");
    EXPECT_EQ(Base().nextStateName, "Shoot");
    EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.75f);
}

TEST_F(AnimatorTest, PlayJumpsAndKeepTimeLeavesTheCurrentStateRunning) {
    animator->Advance(0.5f);
    animator->Play("Idle");  // already playing: keeps its time
    animator->Advance(0.5f);
    // 1 s of Idle's 2 s has passed. A Play that restarted the state would leave 0.25 here.
    EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.5f);

    animator->CrossFadeInFixedTime("Run", 1.0f);
    animator->Advance(0.25f);
    // An explicit start time overrides the keep-time rule: Death starts at 0.5 and the next 0.25 s
    // of its 1 s clip takes it to 0.75.
    animator->Play("Death", 0, 0.5f);  // cancels the fade
    animator->Advance(0.25f);
    EXPECT_FALSE(animator->IsInTransition(0));
    EXPECT_EQ(Base().stateName, "Death");
    EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.75f);
}

TEST_F(AnimatorTest, UnknownStatesAndLayersWarnAndChangeNothing) {
    Engine::ScopedLogCapture capture;
    animator->Play("Jump");
    // An explicit layer limits the search, so a state found elsewhere still counts as unknown.
    animator->CrossFade("Aim", 0.1f, 0);  // Aim is in layer 1 only
    animator->Play("Idle", 7);
    // Advancing before the checks proves that none of the three rejected requests was left waiting
    // to be applied.
    animator->Advance(0.125f);
    EXPECT_EQ(capture.Count(Engine::LogLevel::Warning), 3u);
    EXPECT_TRUE(capture.Contains("no state \"Jump\""));
    EXPECT_EQ(Base().stateName, "Idle");
    EXPECT_FALSE(animator->IsInTransition(0));
}

TEST_F(AnimatorTest, LayerWeightsStartAtTheirDefaultsAndAreClamped) {
    EXPECT_EQ(animator->GetLayerCount(), 3);
    // Layer 0 declares no weight and starts at 1, while layer 2 declares none either and starts at
    // 0. An upper layer is therefore silent until its weight is raised or a default is given.
    EXPECT_FLOAT_EQ(animator->GetLayerWeight(0), 1.0f);
    EXPECT_FLOAT_EQ(animator->GetLayerWeight(1), 0.5f);
    EXPECT_FLOAT_EQ(animator->GetLayerWeight(2), 0.0f);
    EXPECT_EQ(animator->GetLayerIndex("Dying"), 2);

    animator->SetLayerWeight(2, 1.0f);
    EXPECT_FLOAT_EQ(animator->GetLayerInfo(2).weight, 1.0f);
    animator->SetLayerWeight(1, 3.0f);
    EXPECT_FLOAT_EQ(animator->GetLayerWeight(1), 1.0f);

    Engine::ScopedLogCapture capture;
    // Valid indices are 0 to 2, so 3 is the first one out of range.
    animator->SetLayerWeight(3, 1.0f);
    EXPECT_EQ(capture.Count(Engine::LogLevel::Warning), 1u);
}

TEST_F(AnimatorTest, OverrideReplacesClipsByNameAndKeepsTheAnimatorsState) {
    animator->SetFloat("speed", 1.0f);
    animator->Advance(0.125f);
    // The first advance started the fade, and this one completes it with Run at 0.25 s, the time
    // the override check below relies on.
    animator->Advance(0.25f);
    ASSERT_EQ(Base().stateName, "Run");

    auto pistolRun = std::make_shared<Engine::AnimationClip>("RunFWD_Pistol", 2.0f, true);
    auto layer =
        std::make_shared<Engine::AnimatorOverrideController>(animator->GetRuntimeAnimatorController());
    // Clips are matched by the name they have in the wrapped controller, and the result tells
    // whether such a clip exists.
    EXPECT_TRUE(layer->SetOverride("RunFWD_AR", pistolRun));
    EXPECT_FALSE(layer->SetOverride("IdleBattle01_RF01", pistolRun));  // not a clip of this controller
    animator->SetRuntimeAnimatorController(layer);

    // Same states and parameters, the run now lasts 2 s.
    EXPECT_EQ(Base().stateName, "Run");
    EXPECT_FLOAT_EQ(animator->GetFloat("speed"), 1.0f);
    EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo(0).length, 2.0f);
    // The state keeps its time in seconds across the swap: 0.25 s of a 2 s clip is 0.125. Keeping
    // the normalised time would give 0.25.
    EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.125f);

    // Replacing a clip of a controller already in use reaches the animator.
    layer->SetOverride("RunFWD_AR", nullptr);
    EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo(0).length, 1.0f);

    std::vector<std::shared_ptr<Engine::AnimationClip>> clips;
    layer->SetOverride("IdleBattle01_AR", pistolRun);
    layer->GetAnimationClips(clips);
    // The list follows the order of the states, with overrides applied. The states of the two
    // upper layers have no clips and add nothing, hence four entries.
    ASSERT_EQ(clips.size(), 4u);
    EXPECT_EQ(clips[0], pistolRun);
    EXPECT_EQ(clips[1]->GetName(), "RunFWD_AR");
}

TEST_F(AnimatorTest, WrappingAnOverrideAgainNeverBuildsAChain) {
    auto idle = std::make_shared<Engine::AnimationClip>("Idle_Pistol", 4.0f, true);
    auto shot = std::make_shared<Engine::AnimationClip>("Shot_Pistol", 0.25f, false);
    // Each pass wraps whatever the animator uses now, which from the second pass on is itself an
    // override. The idle clip is set in the first pass alone, so finding it at the end shows that
    // earlier overrides are carried into the new wrapper.
    for (int activation = 0; activation < 3; ++activation) {
        auto layer =
            std::make_shared<Engine::AnimatorOverrideController>(animator->GetRuntimeAnimatorController());
        layer->SetOverride(activation == 0 ? "IdleBattle01_AR" : "ShootSingleshot_RF01",
                           activation == 0 ? idle : shot);
        animator->SetRuntimeAnimatorController(layer);
    }
    auto outer = std::dynamic_pointer_cast<Engine::AnimatorOverrideController>(
        animator->GetRuntimeAnimatorController());
    ASSERT_NE(outer, nullptr);
    EXPECT_EQ(outer->GetController(), controller);  // one layer deep, over the original
    EXPECT_EQ(outer->GetOverride("IdleBattle01_AR"), idle);
    EXPECT_EQ(outer->GetOverride("ShootSingleshot_RF01"), shot);
    // The animator never left Idle, so the current length comes from the replacement clip of 4 s.
    EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo(0).length, 4.0f);
}

TEST_F(AnimatorTest, SwitchingToAnotherControllerRestartsInItsDefaults) {
    animator->SetFloat("speed", 1.0f);
    animator->Advance(0.5f);
    // The default is deliberately not the first state in the list, so a fallback to index 0 would
    // be noticed.
    auto door = LoadController(R"({"type": "AnimatorController", "layers": [
        {"name": "Base", "defaultState": "Closed", "states": [{"name": "Open"}, {"name": "Closed"}]}]})");
    animator->SetRuntimeAnimatorController(door);
    EXPECT_EQ(animator->GetCurrentStateName(), "Closed");
    EXPECT_EQ(animator->GetParameterCount(), 0);
    EXPECT_EQ(animator->GetLayerCount(), 1);
}

TEST_F(AnimatorTest, TheFrameLoopAdvancesOnlyActiveEnabledAnimators) {
    auto& other = scene->CreateGameObject("Other").AddComponent<Animator>();
    other.SetRuntimeAnimatorController(controller);
    // A frame of 0.25 s moves Idle by 0.25 / 2 = 0.125.
    Frame(0.25f);
    EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.125f);

    // The two animators are stopped in different ways, one by disabling the component and one by
    // deactivating its object, and both must keep their time.
    other.SetEnabled(false);
    animator->GetGameObject().SetActive(false);
    Frame(0.25f);
    EXPECT_FLOAT_EQ(other.GetCurrentAnimatorStateInfo(0).normalizedTime, 0.125f);
    EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.125f);

    animator->GetGameObject().SetActive(true);
    Frame(0.25f);
    // Reactivation continues from 0.125 and adds one frame. The time spent inactive is neither
    // caught up nor does it reset the state.
    EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.25f);
}

TEST_F(AnimatorTest, TheDoorAssetOpensWhenItsStateIsPlayed) {
    auto door =
        Engine::AssetDatabase::Load<Engine::RuntimeAnimatorController>("Animators/Door.controller.json");
    ASSERT_NE(door, nullptr);
    auto& doorAnimator = scene->CreateGameObject("Door").AddComponent<Animator>();
    doorAnimator.SetRuntimeAnimatorController(door);
    Frame(0.5f);
    EXPECT_EQ(doorAnimator.GetCurrentStateName(), "Closed");

    doorAnimator.Play("DoorSpaicOpen");
    Frame(0.5f);
    EXPECT_EQ(doorAnimator.GetCurrentStateName(), "DoorSpaicOpen");
    // The frame that applied Play and these four add up to at most 2.5 s, within which the opening
    // clip must have reached its end.
    for (int i = 0; i < 4; ++i) Frame(0.5f);
    EXPECT_GE(doorAnimator.GetCurrentAnimatorStateInfo(0).normalizedTime, 1.0f);
}

TEST_F(AnimatorTest, TheCharacterAssetDrivesLocomotionShootingAndDeathLayers) {
    auto character =
        Engine::AssetDatabase::Load<Engine::RuntimeAnimatorController>("Animators/Character.controller.json");
    ASSERT_NE(character, nullptr);
    animator->SetRuntimeAnimatorController(character);
    // Half a second in small steps, so a fade can start in one advance and finish in a later one
    // before the state is read.
    const auto settle = [&] {
        for (int i = 0; i < 4; ++i) animator->Advance(0.125f);
    };
    // The rows run in sequence on one animator, so each direction is entered from the previous
    // one. An exact diagonal counts as forward, and a small input in both axes counts as standing
    // still.
    const struct {
        float x, y;
        const char* state;
    } moves[] = {{0.0f, 16.7f, "RunForward"}, {16.7f, 16.7f, "RunForward"}, {16.7f, 0.0f, "RunRight"},
                 {-16.7f, 0.5f, "RunLeft"},   {0.0f, -16.7f, "RunBack"},    {0.2f, -0.3f, "Idle"}};
    for (const auto& move : moves) {
        animator->SetFloat("inputX", move.x);
        animator->SetFloat("inputY", move.y);
        settle();
        EXPECT_EQ(animator->GetCurrentStateName(0), move.state) << move.x << ", " << move.y;
        // If the conditions of two directions held at once, the layer would keep fading between
        // them and could still be in transition here.
        EXPECT_FALSE(animator->IsInTransition(0)) << "regions must not overlap";
    }

    animator->SetTrigger("shoot");
    animator->Advance(0.125f);
    // The shot plays on layer 1, separate from the locomotion on layer 0, and falls back to Aim by
    // itself once it is over.
    EXPECT_EQ(animator->GetCurrentStateName(1), "Shoot");
    settle();
    EXPECT_EQ(animator->GetCurrentStateName(1), "Aim");

    const int death = animator->GetLayerIndex("Death");
    EXPECT_EQ(death, 2);
    EXPECT_FLOAT_EQ(animator->GetLayerWeight(death), 0.0f);
    animator->SetLayerWeight(death, 1.0f);
    // The state is read with no advance after the weight change: raising the weight is all it
    // takes to bring this layer in.
    EXPECT_EQ(animator->GetLayerInfo(death).stateName, "Dead");
}

// ---- controller files -------------------------------------------------------------------------

struct BadController {
    const char* layers;
    const char* jsonPath;
    const char* problem;
};

class AnimatorControllerFileTest : public ::testing::TestWithParam<BadController> {
protected:
    void SetUp() override { Engine::RegisterAnimationTypes(); }
};

TEST_P(AnimatorControllerFileTest, ReportsTheFirstProblemWithItsJsonPath) {
    // The case supplies just the layers; the parameters around them are fixed, so conditions can
    // refer to "speed" as a declared Float.
    const std::string text = std::string(R"({"type": "AnimatorController", "parameters": [
        {"name": "speed", "kind": "Float"}, {"name": "go", "kind": "Trigger"}], "layers": )") +
                             GetParam().layers + "}";
    try {
        (void)Engine::AssetDatabase::LoadFromText(text, "bad.controller.json");
        FAIL() << "expected an error";
    } catch (const Engine::AssetError& error) {
        EXPECT_EQ(error.File(), "bad.controller.json");
        EXPECT_EQ(error.JsonPath(), GetParam().jsonPath);
        // Matching a fragment leaves the rest of the wording free to change, whereas the file and
        // path above must match exactly.
        EXPECT_NE(error.Problem().find(GetParam().problem), std::string::npos) << error.Problem();
    }
}

// The paths point at the offending field, or at the whole transition when something is absent from
// it. A transition needs a condition or an exit time: the first case has an exit time and fails on
// its target alone, while the fifth has neither and is rejected for that.
INSTANTIATE_TEST_SUITE_P(
    AnimatorFiles, AnimatorControllerFileTest,
    ::testing::Values(
        BadController{
            R"([{"name": "Base", "states": [{"name": "A",
                 "transitions": [{"to": "B", "hasExitTime": true}]}]}])",
            "$.layers[0].states[0].transitions[0].to", "no state named \"B\""},
        BadController{R"([{"name": "Base", "states": [{"name": "A"}, {"name": "A"}]}])",
                      "$.layers[0].states[1].name", "used twice"},
        BadController{R"([{"name": "Base", "states": [{"name": "A"}],
                           "anyStateTransitions": [{"to": "A", "conditions": [{"parameter": "jump"}]}]}])",
                      "$.layers[0].anyStateTransitions[0].conditions[0].parameter",
                      "no parameter named \"jump\""},
        BadController{R"([{"name": "Base", "states": [{"name": "A", "transitions": [{"to": "A",
                           "conditions": [{"parameter": "speed", "mode": "If"}]}]}]}])",
                      "$.layers[0].states[0].transitions[0].conditions[0].mode", "cannot test the Float"},
        BadController{R"([{"name": "Base", "states": [{"name": "A", "transitions": [{"to": "A"}]}]}])",
                      "$.layers[0].states[0].transitions[0]", "needs at least one condition"},
        BadController{R"([{"name": "Base", "defaultState": "Z", "states": [{"name": "A"}]}])",
                      "$.layers[0].defaultState", "no state named \"Z\""}),
    ::CaseNames::NamedBy([](const BadController& c) { return c.jsonPath; }));

}  // namespace
