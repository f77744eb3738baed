/*
 * Checks the easing curves by themselves, then tweens advanced frame by frame with chosen time
 * steps. The curve tests are pure calculations that need no scene. The frame tests create a tween,
 * call Frame() with a duration and compare the written value with one worked out from the ease,
 * OutQuad unless another is set. Most of these step lengths are exact in binary, which keeps the
 * expected values simple. Callbacks capture locals by reference, so those locals have to outlive
 * the tween's last call.
 */
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "tests/engine/EngineTestSupport.h"
#include "tests/support/CaseNames.h"

namespace {

using Engine::Ease;
using Engine::LoopType;
using Engine::Tween;

// ---- eases ------------------------------------------------------------------------------------

struct EaseCase {
    // Here t is the elapsed fraction from 0 to 1, and the expected value is the fraction of the
    // way covered, which may leave that range.
    Ease ease;
    float t;
    float expected;
};

class TweenEaseValueTest : public ::testing::TestWithParam<EaseCase> {};

TEST_P(TweenEaseValueTest, HasTheExpectedValue) {
    EXPECT_NEAR(Engine::EvaluateEase(GetParam().ease, GetParam().t), GetParam().expected, 1e-5f)
        << Engine::EnumName(GetParam().ease) << " at " << GetParam().t;
}

// Points that can be worked out by hand. InOutCubic at 0.25 is 4 * 0.25^3 = 0.0625, and by
// symmetry 1 - 0.0625 = 0.9375 at 0.75. OutBounce at 0.2 is 7.5625 * 0.04 = 0.3025, still on its
// first arc; 0.5 and 0.9 lie on later ones. InBounce mirrors OutBounce: 1 - 0.765625 = 0.234375.
// InBack at 0.5 is below zero because it first pulls back.
INSTANTIATE_TEST_SUITE_P(
    TweenEases, TweenEaseValueTest,
    ::testing::Values(EaseCase{Ease::Linear, 0.25f, 0.25f}, EaseCase{Ease::InQuad, 0.5f, 0.25f},
                      EaseCase{Ease::OutQuad, 0.5f, 0.75f}, EaseCase{Ease::InOutCubic, 0.25f, 0.0625f},
                      EaseCase{Ease::InOutCubic, 0.75f, 0.9375f}, EaseCase{Ease::InSine, 0.5f, 0.29289322f},
                      EaseCase{Ease::InOutExpo, 0.5f, 0.5f}, EaseCase{Ease::InBack, 0.5f, -0.0876975f},
                      EaseCase{Ease::OutElastic, 0.1f, 1.25f},  // overshoots the end
                      EaseCase{Ease::OutBounce, 0.2f, 0.3025f}, EaseCase{Ease::OutBounce, 0.5f, 0.765625f},
                      EaseCase{Ease::OutBounce, 0.9f, 0.988125f}, EaseCase{Ease::InBounce, 0.5f, 0.234375f},
                      // Flash: end at 1/3, back at the start at 2/3, end again at 1.
                      EaseCase{Ease::Flash, 1.0f / 6.0f, 0.5f}, EaseCase{Ease::Flash, 1.0f / 3.0f, 1.0f},
                      EaseCase{Ease::Flash, 2.0f / 3.0f, 0.0f}, EaseCase{Ease::Flash, 1.0f, 1.0f}),
    ::CaseNames::NamedBy([](const EaseCase& c) {
        return fmt::format("{} at {}", Engine::EnumName(c.ease), c.t);
    }));

TEST(TweenEaseTest, EveryEaseStartsAtZeroAndEndsAtOne) {
    // The list comes from the enum's own description, so a newly described ease is checked without
    // touching this test.
    for (const auto& [name, value] : Engine::EnumTraits<Ease>::Info().members) {
        const auto ease = static_cast<Ease>(value);
        EXPECT_NEAR(Engine::EvaluateEase(ease, 0.0f), 0.0f, 1e-5f) << name;
        EXPECT_NEAR(Engine::EvaluateEase(ease, 1.0f), 1.0f, 1e-5f) << name;
        EXPECT_NEAR(Engine::EvaluateEase(ease, 2.0f), 1.0f, 1e-5f) << name << " clamps its input";
    }
}

TEST(TweenEaseTest, FlashCountComesFromTheParameters) {
    Engine::EaseParameters three;
    // Three flashes make five equal legs of 0.2: there at 0.2, back at 0.4, there again at 0.6.
    // The default in the table above has three legs, hence two flashes.
    three.flashes = 3;
    EXPECT_NEAR(Engine::EvaluateEase(Ease::Flash, 0.2f, three), 1.0f, 1e-5f);
    EXPECT_NEAR(Engine::EvaluateEase(Ease::Flash, 0.4f, three), 0.0f, 1e-5f);
    EXPECT_NEAR(Engine::EvaluateEase(Ease::Flash, 0.6f, three), 1.0f, 1e-5f);
}

// ---- tweens over frames -----------------------------------------------------------------------

class TweenTest : public EngineTest::SceneTest {
protected:
    Engine::Transform& MakeTransform(const char* name, const Engine::Vector3& position) {
        Engine::Transform& transform = scene->CreateGameObject(name).GetTransform();
        transform.SetPosition(position);
        return transform;
    }

    // Both lambdas reach x through the fixture, so the tween must not be advanced after the
    // fixture is gone. No start value is given; it is read from x when the tween starts.
    Tween TweenX(float end, float duration) {
        return Tween::To([this] { return x; }, [this](float value) { x = value; }, end, duration);
    }

    float x = 0.0f;
};

TEST_F(TweenTest, FollowsTheDefaultOutQuadOnScaledTimeAndEndsExactly) {
    Tween tween = TweenX(10.0f, 1.0f);
    float unscaled = 0.0f;
    // The returned handle is dropped on purpose: the tween runs on without it. SetUpdate(true)
    // makes it ignore the time scale.
    Tween::Float(0.0f, 1.0f, 1.0f, [&](float v) { unscaled = v; }).SetEase(Ease::Linear).SetUpdate(true);

    Frame(0.25f);
    // OutQuad is 1 - (1 - t)^2: 0.4375 at a quarter of the time and 0.75 at half.
    EXPECT_FLOAT_EQ(x, 4.375f);
    Frame(0.25f);
    EXPECT_FLOAT_EQ(x, 7.5f);
    Engine::Time::SetTimeScale(0.5f);
    Frame(0.5f);
    // Half speed turns this 0.5 s frame into 0.25 s, so t is 0.75 and the value 9.375. The
    // unscaled tween has seen 0.25 + 0.25 + 0.5 = 1 s and is done.
    EXPECT_FLOAT_EQ(x, 9.375f);
    EXPECT_FLOAT_EQ(unscaled, 1.0f);
    EXPECT_TRUE(tween.IsActive());
    Frame(0.5f);
    // Compared exactly, without tolerance: the last write has to be the end value itself.
    EXPECT_EQ(x, 10.0f);
    EXPECT_FALSE(tween.IsActive());
    EXPECT_EQ(Tween::ActiveCount(), 0);
}

TEST_F(TweenTest, DelayHoldsTheStartAndTheStartValueIsReadWhenItEnds) {
    int starts = 0;
    int writes = 0;
    Tween::To([this] { return x; },
              [&](float value) {
                  x = value;
                  ++writes;
              },
              10.0f, 1.0f)
        .SetEase(Ease::Linear)
        .SetDelay(0.5f)
        .OnStart([&] { ++starts; });

    Frame(0.25f);
    EXPECT_EQ(writes, 0);
    x = 2.0f;  // moved by something else during the delay
    Frame(0.25f);
    EXPECT_EQ(starts, 1);
    // The delay ends exactly with this frame, so the tween starts at t = 0 and writes the 2 it has
    // just read.
    EXPECT_FLOAT_EQ(x, 2.0f);
    Frame(0.5f);
    // Halfway from 2 to 10. A start value read at creation would have given 5.
    EXPECT_FLOAT_EQ(x, 6.0f);
    Frame(0.25f);
    EXPECT_EQ(starts, 1);
}

TEST_F(TweenTest, EndlessYoyoRunsBackAndForthForEver) {
    Engine::Transform& pickup = MakeTransform("Coin", {0.0f, 1.0f, 0.0f});
    int steps = 0;
    Tween bob = Tween::MoveY(pickup, 1.5f, 0.8f)
                    .SetEase(Ease::Linear)
                    .SetLoops(-1, LoopType::Yoyo)
                    .OnStepComplete([&] { ++steps; });
    // Each frame is half of a 0.8 s run, so the height moves by 0.25, turning at 1.5 and at 1.0.
    const float expected[] = {1.25f, 1.5f, 1.25f, 1.0f, 1.25f, 1.5f};
    for (float y : expected) {
        Frame(0.4f);
        EXPECT_NEAR(pickup.GetPosition().y, y, 1e-5f);
    }
    EXPECT_EQ(steps, 3);  // at 0.8, 1.6 and 2.4 s
    for (int i = 0; i < 50; ++i) Frame(0.4f);
    EXPECT_TRUE(bob.IsActive());
}

TEST_F(TweenTest, FiniteLoopsEndOnTheRightSide) {
    struct Case {
        int loops;
        LoopType type;
        float end;
    };
    // An even number of yoyo runs ends at the start and an odd one at the far side; a restarting
    // loop ends at the far side for any count.
    for (const Case& c :
         {Case{2, LoopType::Yoyo, 0.0f}, Case{3, LoopType::Yoyo, 10.0f}, Case{2, LoopType::Restart, 10.0f}}) {
        x = 0.0f;
        int completions = 0;
        TweenX(10.0f, 0.5f).SetLoops(c.loops, c.type).OnComplete([&] { ++completions; });
        Frame(0.375f);
        if (c.type == LoopType::Restart) {
            Frame(0.25f);  // 0.125 s into the second run: back near the start
            // A quarter into the second run gives 4.375, well under the 9.375 reached in the frame
            // before.
            EXPECT_LT(x, 5.0f);
        }
        // Two more seconds outlast the longest case, three runs of 0.5 s. The tween must end
        // within this pass because its callback refers to the pass's own counter.
        for (int i = 0; i < 8; ++i) Frame(0.25f);
        EXPECT_EQ(x, c.end) << c.loops;
        EXPECT_EQ(completions, 1);
    }
}

TEST_F(TweenTest, CompletionsFollowCreationOrderAfterTheFinalWrite) {
    std::vector<std::string> log;
    Tween later;
    TweenX(10.0f, 0.5f)
        .OnUpdate([&] {
            // The update callback already sees the final value, which places it after the write
            // and before the completion.
            if (x == 10.0f) log.push_back("A at end");
        })
        .OnComplete([&] {
            log.push_back("A");
            // Created during a frame's completions, this tween takes its first step in the next
            // frame; otherwise its entry would show up in the list checked after the second frame.
            later = Tween::Float(0.0f, 1.0f, 1.0f, [&](float) { log.push_back("made in A moves"); });
        });
    Tween::Float(0.0f, 1.0f, 0.25f, [](float) {}).OnComplete([&] { log.push_back("B"); });
    Tween::DelayedCall(0.5f, [&] { log.push_back("C"); });

    Frame(0.25f);
    EXPECT_EQ(log, (std::vector<std::string>{"B"}));
    Frame(0.25f);
    // A and C end in the same frame and report in the order they were created. B was created
    // between them but is shorter and came a frame earlier.
    EXPECT_EQ(log, (std::vector<std::string>{"B", "A at end", "A", "C"}));
    EXPECT_TRUE(later.IsActive());
    Frame(0.25f);
    EXPECT_EQ(log.back(), "made in A moves");
}

TEST_F(TweenTest, JumpHopsOverTheLineAndLandsOnItsEnd) {
    Engine::Transform& coin = MakeTransform("Coin", {0.0f, 0.0f, 0.0f});
    // The hop height is added to the straight line. At 0.25 s the line is at y = 0.25 and the
    // first of two hops is at its full height of 2.
    Tween::Jump(coin, {2.0f, 1.0f, 0.0f}, 2.0f, 2, 1.0f).SetEase(Ease::Linear);
    Frame(0.25f);  // top of the first hop
    EXPECT_NEAR(coin.GetPosition().x, 0.5f, 1e-5f);
    EXPECT_NEAR(coin.GetPosition().y, 0.25f + 2.0f, 1e-5f);
    Frame(0.25f);  // between the hops: on the line
    EXPECT_NEAR(coin.GetPosition().y, 0.5f, 1e-5f);
    Frame(0.5f);
    EXPECT_EQ(coin.GetPosition(), (Engine::Vector3{2.0f, 1.0f, 0.0f}));
}

TEST_F(TweenTest, ADroppedPickupBouncesDownThenBobs) {
    Engine::Transform& coin = MakeTransform("Coin", {3.0f, 2.0f, 3.0f});
    Tween bob;
    Tween::Jump(coin, {4.0f, 1.0f, 1.0f}, 2.0f, 1, 1.0f).SetEase(Ease::OutBounce).OnComplete([&] {
        bob = Tween::MoveY(coin, 1.5f, 0.8f).SetLoops(-1, LoopType::Yoyo);
    });
    for (int i = 0; i < 4; ++i) Frame(0.25f);
    EXPECT_EQ(coin.GetPosition(), (Engine::Vector3{4.0f, 1.0f, 1.0f}));
    // The bob was made by the jump's completion in the last frame and has not moved the coin yet.
    ASSERT_TRUE(bob.IsActive());
    Frame(0.4f);
    // Half of the 0.8 s run under the default OutQuad gives 1 + 0.5 * 0.75 = 1.375.
    EXPECT_GT(coin.GetPosition().y, 1.0f);
    EXPECT_LT(coin.GetPosition().y, 1.5f);
}

TEST_F(TweenTest, ATweenOfADestroyedTargetStopsSilently) {
    Engine::Transform& coin = MakeTransform("Coin", {0.0f, 0.0f, 0.0f});
    int updates = 0;
    int completions = 0;
    Tween fall =
        Tween::MoveY(coin, 5.0f, 1.0f).OnUpdate([&] { ++updates; }).OnComplete([&] { ++completions; });
    Frame(0.25f);
    Engine::Destroy(&coin.GetGameObject());  // takes effect at the end of the frame
    // The coin still exists while tweens advance, which gives the second update; it is destroyed
    // afterwards and takes the tween with it.
    Frame(0.25f);
    EXPECT_EQ(updates, 2);
    EXPECT_FALSE(fall.IsActive());
    // Runs past the tween's full second, so a completion that was merely late would show up.
    for (int i = 0; i < 4; ++i) Frame(0.25f);
    EXPECT_EQ(updates, 2);
    EXPECT_EQ(completions, 0);
    EXPECT_EQ(Tween::ActiveCount(), 0);
    fall.Kill(true);  // harmless on an ended tween
    EXPECT_EQ(completions, 0);
}

TEST_F(TweenTest, KillEndsWithoutCompletingAndCompleteJumpsToTheEnd) {
    Engine::Transform& door = MakeTransform("Door", {0.0f, 0.0f, 0.0f});
    int completions = 0;
    Tween a = TweenX(10.0f, 1.0f).OnComplete([&] { ++completions; });
    Frame(0.25f);
    a.Kill();
    Frame(0.25f);
    // A kill leaves the value where the last frame put it.
    EXPECT_FLOAT_EQ(x, 4.375f);
    EXPECT_EQ(completions, 0);

    Tween b = TweenX(20.0f, 1.0f).SetLoops(-1, LoopType::Yoyo).OnComplete([&] { ++completions; });
    b.Complete();
    // No frame is needed: Complete writes the end value at once and reports completion, even for
    // an endless yoyo.
    EXPECT_EQ(x, 20.0f);
    EXPECT_EQ(completions, 1);

    Tween::MoveY(door, 3.0f, 1.0f);
    Tween::MoveY(door, 4.0f, 1.0f);
    // Two tweens on the same target live side by side, and the result counts those killed. The
    // empty total below also shows that neither a nor b is left over.
    EXPECT_EQ(Tween::KillTweensOf(door), 2);
    EXPECT_EQ(Tween::ActiveCount(), 0);
}

TEST_F(TweenTest, IntegerFromToStartsAfterItsDelayAndHandsRoundedValues) {
    std::vector<int> values;
    Tween::Int(0, 37, 1.0f, [&](int v) { values.push_back(v); }).SetDelay(0.5f).SetEase(Ease::Linear);
    Frame(0.25f);
    EXPECT_TRUE(values.empty());
    for (int i = 0; i < 6; ++i) Frame(0.25f);
    // The delay ends with the second frame, which hands 0. Then steps of 9.25 give 9.25, 18.5,
    // 27.75 and 37; the half rounds up to 19. The seventh frame adds nothing because the tween has
    // ended.
    EXPECT_EQ(values, (std::vector<int>{0, 9, 19, 28, 37}));
}

TEST_F(TweenTest, PanelsSlideWithFlashAndFadeTheirCanvasGroup) {
    auto& panel = scene->CreateGameObject("GameOver");
    auto& rect = panel.AddComponent<Engine::RectTransform>();
    auto& group = panel.AddComponent<Engine::CanvasGroup>();
    rect.SetAnchoredPosition({20.0f, -891.0f});
    group.SetAlpha(0.0f);

    Tween::AnchorPosY(rect, 0.0f, 1.0f).SetEase(Ease::Flash);
    Tween::Fade(group, 1.0f, 1.0f);
    // Lands on the turning points of the default flash: at the target after one step, back at the
    // start after two.
    const float step = 1.0f / 3.0f;
    Frame(step);
    EXPECT_NEAR(rect.GetAnchoredPosition().y, 0.0f, 1e-3f);
    EXPECT_FLOAT_EQ(rect.GetAnchoredPosition().x, 20.0f);
    Frame(step);
    // The tolerance is wider here because a tiny error in time is multiplied by a distance of 891.
    EXPECT_NEAR(rect.GetAnchoredPosition().y, -891.0f, 1e-2f);
    Frame(step);
    // Three float thirds need not add up to exactly 1, so one more frame makes sure that both
    // tweens have written their exact ends.
    Frame(step);
    EXPECT_EQ(rect.GetAnchoredPosition().y, 0.0f);
    EXPECT_EQ(group.GetAlpha(), 1.0f);
}

TEST_F(TweenTest, TweensWithoutATargetEndWithTheSceneTheyWereMadeIn) {
    int updates = 0;
    Tween counter = Tween::Float(0.0f, 1.0f, 2.0f, [&](float) { ++updates; });
    Frame(0.25f);
    // The fixture's pointer is moved to the new scene as well; it would otherwise keep referring
    // to the replaced one.
    scene = &Engine::SceneManager::SetActiveScene(std::make_unique<Engine::Scene>("Next"));
    Frame(0.25f);
    // Only 0.5 s of the 2 s have passed, so it was the scene change that ended the tween.
    EXPECT_EQ(updates, 1);
    EXPECT_FALSE(counter.IsActive());
}

}  // namespace
