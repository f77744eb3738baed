#include <cstdint>
#include <vector>

#include <gtest/gtest.h>

#include "engine/app/EngineTypes.h"
#include "engine/core/Random.h"
#include "engine/effects/FloatingText.h"
#include "engine/effects/ParticleEffect.h"
#include "engine/scene/GameObject.h"
#include "tests/engine/EngineTestSupport.h"

using namespace Engine;

namespace {

class PresentEffectsTest : public EngineTest::SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        RegisterEngineTypes();
    }
};

TEST_F(PresentEffectsTest, ABurstStartsWhereTheEffectIsAndFadesAway) {
    GameObject& object = scene->CreateGameObject("DeathEffect");
    auto& effect = object.AddComponent<ParticleEffect>();
    effect.SetCount(12);
    effect.SetLifetime(0.5f);
    object.GetTransform().SetPosition({4, 0, -2});
    // The game moves the effect to where an enemy died and plays it by name.
    object.SendMessage("Play");
    ASSERT_EQ(effect.GetParticles().size(), 12u);
    for (const Particle& p : effect.GetParticles()) EXPECT_EQ(p.position, (Vector3{4, 0, -2}));

    object.GetTransform().SetPosition({-10, 0, 0});
    Frame(0.1f);
    float nearest = 1e9f;
    for (const Particle& p : effect.GetParticles()) {
        nearest = std::min(nearest, Vector3::Distance(p.position, {4, 0, -2}));
        EXPECT_FLOAT_EQ(p.position.y, 0.0f);  // flat, in the ground plane
    }
    EXPECT_GT(nearest, 0.0f);
    EXPECT_LT(nearest, 1.0f);  // they fly from where they were thrown, not from the moved object
    EXPECT_LT(effect.ColorOf(effect.GetParticles()[0]).a, 1.0f);

    for (int i = 0; i < 5; ++i) Frame(0.1f);
    EXPECT_FALSE(effect.IsPlaying());
}

TEST_F(PresentEffectsTest, EffectsLeaveTheGamesRandomSequenceAlone) {
    Random::InitState(7);
    const std::uint32_t expected = Random::NextUInt();
    Random::InitState(7);
    auto& effect = scene->CreateGameObject("Fx").AddComponent<ParticleEffect>();
    effect.Play();
    Frame(0.02f);
    EXPECT_EQ(Random::NextUInt(), expected);
}

TEST_F(PresentEffectsTest, FloatingNumberRisesFadesAndRemovesItself) {
    GameObject& object = scene->CreateGameObject("Damage");
    object.GetTransform().SetPosition({1, 0, 1});
    auto& text = object.AddComponent<FloatingText>();
    text.SetText("10");
    text.SetLifetime(1.0f);
    text.SetRiseSpeed(2.0f);
    Handle<GameObject> handle(&object);

    for (int i = 0; i < 5; ++i) Frame(0.1f);
    EXPECT_NEAR(object.GetTransform().GetPosition().z, 2.0f, 1e-4f);  // up the screen: world +z
    EXPECT_FLOAT_EQ(text.GetOpacity(), 1.0f);
    for (int i = 0; i < 3; ++i) Frame(0.1f);
    EXPECT_NEAR(text.GetOpacity(), 0.5f, 1e-4f);  // fading over the last 40 %
    Frame(0.1f);
    EXPECT_FALSE(handle.IsDestroyed());
    for (int i = 0; i < 2; ++i) Frame(0.1f);
    EXPECT_TRUE(handle.IsDestroyed());
}

// A shotgun's pellets hit together: their numbers fan out around the spot instead of printing over
// each other, while a number elsewhere, or one after the others have risen away, keeps its spot.
TEST_F(PresentEffectsTest, NumbersPoppingUpAtOneSpotFanOutAroundIt) {
    const auto pop = [this](Vector3 at) -> FloatingText& {
        GameObject& object = scene->CreateGameObject("Damage");
        object.GetTransform().SetPosition(at);
        auto& text = object.AddComponent<FloatingText>();
        text.SetText("12");
        text.SetRiseSpeed(0.0f);
        return text;
    };
    std::vector<FloatingText*> burst;
    for (int i = 0; i < 3; ++i) burst.push_back(&pop({1, 0, 1}));
    FloatingText& elsewhere = pop({9, 0, 9});
    Frame(0.02f);
    for (std::size_t i = 0; i < burst.size(); ++i) {
        for (std::size_t j = i + 1; j < burst.size(); ++j) {
            const Vector3 a = burst[i]->GetTransform().GetPosition();
            const Vector3 b = burst[j]->GetTransform().GetPosition();
            EXPECT_GT((a - b).Magnitude(), 0.9f) << i << " and " << j << " overlap";
        }
    }
    EXPECT_TRUE(burst[0]->GetTransform().GetPosition().ExactlyEquals({1, 0, 1}));
    EXPECT_TRUE(elsewhere.GetTransform().GetPosition().ExactlyEquals({9, 0, 9}));
    for (int i = 0; i < 25; ++i) Frame(0.02f);  // half a second: the burst is no longer young
    FloatingText& later = pop({1, 0, 1});
    Frame(0.02f);
    EXPECT_TRUE(later.GetTransform().GetPosition().ExactlyEquals({1, 0, 1}));
}

}  // namespace
