/*
 * Drives a health component through projectile touches and checks the health left, the bars, the
 * death event, the floating number and the sounds. `Character` builds the component with its
 * widgets and runs its first frame; the tests then set `health` directly to pick a starting point
 * and call the fixture's `Hit`. Touches are reported by direct calls, so most checks need no
 * further frame.
 */
#include <gtest/gtest.h>

#include "engine/audio/AudioSystem.h"
#include "engine/effects/FloatingText.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/gameplay/SoundManager.h"
#include "tests/game/GameplayTestSupport.h"

namespace {

// The scene owns the widgets; the pointers here refer to those made by the latest `Character`
// call. `deaths` keeps counting for the whole test.
class HealthManagerTest : public GameTest::LevelFixture {
protected:
    /// A started health component with an image bar, a slider bar and its label.
    HealthManager& Character(float maxHealth) {
        Engine::GameObject& character = Make("Character", {2.0f, 0.0f, 3.0f});
        auto& health = character.AddComponent<HealthManager>();
        // Set before the first frame because health starts out equal to `MaxHealth`. For the same
        // reason the tests write `health` only after `Character` returns.
        health.MaxHealth = maxHealth;
        image = &Make("Bar").AddComponent<Engine::Image>();
        slider = &Make("Slider").AddComponent<Engine::Slider>();
        label = &Make("Label").AddComponent<Engine::Text>();
        health.HealthImage = Engine::Handle<Engine::Image>(image);
        health.HealthSlider = Engine::Handle<Engine::Slider>(slider);
        health.TextHealth = Engine::Handle<Engine::Text>(label);
        // The callback counts each raise of the event, so repeated deaths of one character show up
        // in the number.
        health.Death.Subscribe([this] { ++deaths; });
        Step();
        return health;
    }

    Engine::Image* image = nullptr;
    Engine::Slider* slider = nullptr;
    Engine::Text* label = nullptr;
    int deaths = 0;
};

TEST_F(HealthManagerTest, HitsLowerHealthAndDrawTheBars) {
    // The colour follows the share of full health, while the fill does not: 90 left of 200 is red
    // at fill 0.9, yet 70 left of 100 is not red at fill 0.7. The third case leaves 150, which
    // gives 1.5 and is clipped to 1.
    struct Case {
        float maxHealth;
        float healthBefore;
        int damage;
        float fill;  // of the image, scaled for 100 whatever the full health
        bool red;
    };
    const Engine::Color red(1.0f, 0.0f, 0.0f, 1.0f);
    for (const Case& c : {Case{100, 55, 10, 0.45f, true}, Case{100, 80, 10, 0.7f, false},
                          Case{200, 160, 10, 1.5f, false}, Case{200, 100, 10, 0.9f, true}}) {
        // Each case needs new widgets, because a bar that has turned red stays red and the first
        // case already ends red.
        HealthManager& health = Character(c.maxHealth);
        health.health = c.healthBefore;
        Hit(health, c.damage);
        const float left = c.healthBefore - static_cast<float>(c.damage);
        EXPECT_FLOAT_EQ(health.health, left);
        EXPECT_EQ(image->GetColor() == red, c.red) << c.maxHealth << "/" << c.healthBefore;
        EXPECT_FLOAT_EQ(image->GetFillAmount(), std::min(c.fill, 1.0f)) << "the image clips the amount";
        EXPECT_FLOAT_EQ(slider->GetValue(), left);
        EXPECT_EQ(label->GetText(), fmt::format("{}", left));
        EXPECT_EQ(deaths, 0);
        Engine::DestroyImmediate(&health.GetGameObject());
    }
}

TEST_F(HealthManagerTest, SetHealthShowsAFullSliderAndKeepsTheRedBar) {
    HealthManager& health = Character(100);
    EXPECT_FLOAT_EQ(health.health, 100.0f) << "full at start";
    // 40 less 5 leaves 35 of 100, low enough to turn the bar red, which the last check of this
    // test needs.
    health.health = 40;
    Hit(health, 5);
    ASSERT_EQ(image->GetColor(), Engine::Color(1.0f, 0.0f, 0.0f, 1.0f));

    health.SetHealth(50);
    EXPECT_FLOAT_EQ(health.health, 50.0f);
    // Slider and label show the full 100 although health itself is now 50; the argument reaches
    // only `health`.
    EXPECT_FLOAT_EQ(slider->GetMaxValue(), 100.0f);
    EXPECT_FLOAT_EQ(slider->GetValue(), 100.0f);
    EXPECT_EQ(label->GetText(), "100");
    EXPECT_EQ(image->GetColor(), Engine::Color(1.0f, 0.0f, 0.0f, 1.0f))
        << "the red colour is never taken back";
}

TEST_F(HealthManagerTest, DeathIsRaisedOnEveryHitAtOrBelowZero) {
    HealthManager& health = Character(100);
    // The hits run 20, 10, 0, -10: the first leaves the character alive, the second raises the
    // first death and the third raises another, since health is not held at zero.
    health.health = 20;
    Hit(health, 10);
    EXPECT_EQ(deaths, 0);
    Hit(health, 10);
    EXPECT_EQ(deaths, 1) << "exactly 0 is dead";
    Hit(health, 10);
    EXPECT_EQ(deaths, 2) << "a dead character hit again dies again";

    // A projectile without damage is still removed and still runs the death test.
    Hit(health, std::nullopt);
    EXPECT_FLOAT_EQ(health.health, -10.0f);
    EXPECT_EQ(deaths, 3);
    // Destroyed projectiles keep counting until the frame ends, so the tag can be counted only
    // after this step.
    Step();
    EXPECT_EQ(Tagged("Bollet"), 0u) << "every projectile that touched is gone";
}

TEST_F(HealthManagerTest, OnlyProjectilesHurtAndEachDamagingHitShowsItsNumber) {
    HealthManager& health = Character(100);
    Engine::GameObject& number = Make("Number");
    number.AddComponent<Engine::FloatingText>();
    health.FlotingText = Engine::Template::FromObject(number);
    // The model must go before the search below, which would otherwise find it next to the number
    // that the hit creates.
    Engine::DestroyImmediate(&number);

    // The crate goes through the same trigger call as a projectile but has neither the "Bollet"
    // tag nor a damage component.
    Engine::GameObject& crate = Make("Crate", {}, "Untagged");
    crate.AddComponent<Engine::BoxCollider>();
    Touch(health, crate);
    EXPECT_FLOAT_EQ(health.health, 100.0f);

    Hit(health, 25);
    EXPECT_FLOAT_EQ(health.health, 75.0f);
    std::vector<Engine::FloatingText*> shown;
    scene->FindObjectsOfType(shown);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown.front()->GetText(), "25");
    // The number appears exactly at the character's position; `Character` places it off the origin
    // so that a default position would fail here.
    EXPECT_TRUE(shown.front()->GetTransform().GetPosition().ExactlyEquals({2.0f, 0.0f, 3.0f}));
    // No frame runs between the two hits, so the first number is still in the scene and a count of
    // 1 means that no second one was added.
    Hit(health, std::nullopt);
    shown.clear();
    scene->FindObjectsOfType(shown);
    EXPECT_EQ(shown.size(), 1u) << "no number without damage";
}

TEST_F(HealthManagerTest, HitsAndTheKillingBlowAreHeardThroughTheSoundManager) {
    // Counts the one-shot plays of a clip recorded so far. The counts are never reset, so later
    // expectations include the earlier sounds.
    const auto heard = [](const char* clip) {
        return Engine::AudioSystem::CountRecords(Engine::AudioPlayKind::PlayOneShot, clip);
    };
    HealthManager& health = Character(100);
    // Health goes 30, 20, 0, -10: one "Hit", then one "Death", then silence, which makes the total
    // of 2 that holds to the end.
    health.health = 30;
    Hit(health, 10);
    EXPECT_EQ(heard("Hit"), 1u);
    EXPECT_EQ(heard("Death"), 0u);
    Hit(health, 20);
    EXPECT_EQ(heard("Death"), 1u) << "the blow that reaches zero";
    EXPECT_EQ(heard("Hit"), 1u) << "and not as a hit too";
    Hit(health, 10);
    EXPECT_EQ(heard("Hit") + heard("Death"), 2u) << "a body already at zero stays silent";
    Hit(health, std::nullopt);
    EXPECT_EQ(heard("Hit") + heard("Death"), 2u);

    // Back to 100, so that the next two hits would be a hit and a killing blow if sound were on:
    // 100 to 90, then 90 to -5.
    health.SetHealth(100);
    Ob_Lark::SoundManager::instance().CanPlaySound = false;
    Hit(health, 10);
    Hit(health, 95);
    EXPECT_EQ(heard("Hit") + heard("Death"), 2u) << "effects switched off";
    // The four are the blow to 0, the hit to -10, the touch without damage and the blow to -5.
    EXPECT_EQ(deaths, 4) << "the sound switch changes nothing else";
}

}  // namespace
