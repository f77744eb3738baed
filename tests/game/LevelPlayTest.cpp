/*
 * Plays a single level through its GameManager: totals at start, coins, completion, death and
 * revival, the exit door, the step to the next level and the chosen character. The fixture builds
 * the manager by hand with the labels, slider and panels it drives, so a test seeds PlayerPrefs,
 * steps the game, and reads back labels, fields and stored values. Completion and death share the
 * is_GameOver flag, which decides whether a completion may book a score, so several tests clear it
 * by hand. Earned scores are random, so expectations come from ranges or from the value shown or
 * stored.
 */
#include <limits>
#include <string>

#include <gtest/gtest.h>

#include "engine/animation/AnimationClip.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/core/Random.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/gameplay/EnemyAI.h"
#include "game/gameplay/PlayerManager.h"
#include "game/gameplay/weapon.h"
#include "game/shared/SaveKeys.h"
#include "tests/game/GameplayTestSupport.h"

namespace {

using Engine::PlayerPrefs;

/// A level with its manager, labels, slider and both end panels (off screen, transparent).
class LevelPlayTest : public GameTest::LevelFixture {
protected:
    void SetUp() override {
        LevelFixture::SetUp();
        level = &Make("GameManager").AddComponent<GameManager>();
        level->MonyText = Label("MonyText");
        level->Scoretext = Label("Scoretext");
        level->MonyPlustext = Label("MonyPlustext");
        level->levelFrom = Label("levelFrom");
        level->LevelTo = Label("LevelTo");
        level->LevelUPSlider =
            Engine::Handle<Engine::Slider>(&Make("LevelUPSlider").AddComponent<Engine::Slider>());
        // The backdrop starts inactive, so a test that finds it active knows the end of the level
        // switched it on.
        Engine::GameObject& backdrop = Make("EndGame");
        backdrop.SetActive(false);
        level->_EndGameObj = Engine::Handle<Engine::Transform>(&backdrop.GetTransform());
        level->_GameComplateObj = Panel("Complete");
        level->GameOverObj = Panel("GameOver");
    }

    Engine::Handle<Engine::Text> Label(const std::string& name) {
        return Engine::Handle<Engine::Text>(&Make(name).AddComponent<Engine::Text>());
    }
    // The panel starts as the opposite of all three conditions in Shown(): inactive, 900 units
    // below its resting place and fully transparent. No part of the check can therefore pass by
    // default.
    Engine::Handle<Engine::RectTransform> Panel(const std::string& name) {
        Engine::GameObject& panel = Make(name);
        auto& rect = panel.AddComponent<Engine::RectTransform>();
        rect.SetAnchoredPosition({0.0f, -900.0f});
        panel.AddComponent<Engine::CanvasGroup>().SetAlpha(0.0f);
        panel.SetActive(false);
        return Engine::Handle<Engine::RectTransform>(&rect);
    }
    // The comparisons are exact on purpose: a panel still sliding or fading does not count, so
    // callers must step long enough for both movements to land on 0 and 1.
    static bool Shown(const Engine::Handle<Engine::RectTransform>& panel) {
        return panel->GetGameObject().IsActiveInHierarchy() && panel->GetAnchoredPosition().y == 0.0f &&
               panel->GetComponent<Engine::CanvasGroup>()->GetAlpha() == 1.0f;
    }
    /// A started enemy listed by the level (no tree: it never dies by itself).
    EnemyAI& Enemy(const std::string& name) { return Make(name, {}, "Enemy").AddComponent<EnemyAI>(); }

    /// A closed exit door whose animator can play the opening state.
    Engine::GameObject& Door() {
        Engine::GameObject& door = Make("Door", {0.0f, 0.0f, 10.0f}, "Door");
        door.AddComponent<Engine::BoxCollider>();
        auto controller = std::make_shared<Engine::AnimatorController>();
        controller->AddLayer("Base");
        // The clips are empty because only the state names matter here; "DoorSpaicOpen" must match
        // the name IsOpen() looks for.
        controller->AddState(0, "DoorClosed", std::make_shared<Engine::AnimationClip>());
        controller->AddState(0, "DoorSpaicOpen", std::make_shared<Engine::AnimationClip>());
        auto& animator = door.AddComponent<Engine::Animator>();
        animator.SetRuntimeAnimatorController(controller);
        level->Door = Engine::Handle<Engine::Animator>(&animator);
        return door;
    }
    // Both halves are needed: the collider lets the hero through and the animator shows the
    // opening state. A door that does only one of these counts as closed.
    static bool IsOpen(Engine::GameObject& door) {
        return door.GetComponent<Engine::BoxCollider>()->isTrigger &&
               door.GetComponent<Engine::Animator>()->GetCurrentAnimatorStateInfo(0).IsName("DoorSpaicOpen");
    }

    // Not owned by the fixture: the component belongs to the GameObject created in SetUp().
    GameManager* level = nullptr;
};

TEST_F(LevelPlayTest, StartShowsTheStoredTotalsAndLevels) {
    PlayerPrefs::SetInt(SaveKeys::MonyKey, 40);
    PlayerPrefs::SetInt(SaveKeys::MaxScoreKey, 260);
    PlayerPrefs::SetInt(SaveKeys::LevelKey, 4);
    // The keys are written before the first step because the manager reads them when it starts.
    Step();
    EXPECT_EQ(GameManager::instance(), level);
    EXPECT_EQ(level->All_Mony, 40);
    EXPECT_EQ(level->MonyText->GetText(), "+40");
    EXPECT_FLOAT_EQ(level->LevelUPSlider->GetMaxValue(), 260.0f);
    EXPECT_EQ(level->levelFrom->GetText(), "4");
    // The right-hand label is the stored level plus one, 4 + 1 = 5, and is not stored itself.
    EXPECT_EQ(level->LevelTo->GetText(), "5");
}

TEST_F(LevelPlayTest, CoinsAreBookedTheMomentTheyArePickedUp) {
    PlayerPrefs::SetInt(SaveKeys::MonyKey, 80);
    auto& player = Make("Player").AddComponent<PlayerManager>();
    Step();
    // Each coin is worth 2, so three touches give 6 for this level and 80 + 6 = 86 in all.
    for (int i = 0; i < 3; ++i) {
        Engine::GameObject& coin = Make("Coin", {}, "coins");
        coin.AddComponent<Engine::SphereCollider>().isTrigger = true;
        Touch(player, coin);
    }
    EXPECT_EQ(level->MonyGame, 6);
    EXPECT_EQ(level->All_Mony, 86);
    EXPECT_EQ(level->MonyText->GetText(), "+86");
    // Read before any further step, so a total written only at a later frame or at the end of the
    // level would fail here.
    EXPECT_EQ(PlayerPrefs::GetInt(SaveKeys::MonyKey, -1), 86)
        << "stored at once, not at the end of the level";
    // The coins are counted after one more step, so they need not vanish within the touch itself.
    Step();
    EXPECT_EQ(Tagged("coins"), 0u);
}

TEST_F(LevelPlayTest, CompletionBooksTheScoreAndLevelsUpWithTheClamp) {
    struct Case {
        int score;
        int threshold;
        bool levelUp;
        int carried;  // score left after a level-up; -1: the total less the new threshold
    };
    // 0 + [30, 49] stays under 200; 180 + [30, 49] passes it and 210..229 minus the new threshold
    // (240..278) clamps to 0; 500 carries what is over the new threshold; 20000 leaves far more
    // than 9999 over.
    for (const Case& c : {Case{0, 200, false, 0}, Case{180, 200, true, 0}, Case{500, 200, true, -1},
                          Case{20000, 200, true, 9999}}) {
        // All three keys are seeded again in each round because the previous completion has
        // overwritten them.
        PlayerPrefs::SetInt(SaveKeys::ScoreKey, c.score);
        PlayerPrefs::SetInt(SaveKeys::MaxScoreKey, c.threshold);
        PlayerPrefs::SetInt(SaveKeys::LevelKey, 3);
        // The previous round left this flag set, and a completion that finds it set books nothing.
        level->is_GameOver = false;
        level->GameComplate();

        // The label holds only the points earned now, not the total, which makes it the way to
        // learn the random amount.
        const int earned = std::stoi(level->Scoretext->GetText());
        ASSERT_GE(earned, 30);
        ASSERT_LT(earned, 50);
        const int total = c.score + earned;
        const int newMax = PlayerPrefs::GetInt(SaveKeys::MaxScoreKey, -1);
        if (!c.levelUp) {
            EXPECT_EQ(PlayerPrefs::GetInt(SaveKeys::ScoreKey, -1), total);
            EXPECT_EQ(newMax, c.threshold);
            EXPECT_EQ(PlayerPrefs::GetInt(SaveKeys::LevelKey, -1), 3);
        } else {
            // The threshold grows by 40 to 78. With 180 stored and 35 earned, the total is 215 and
            // the new threshold at least 240, so the remainder is negative and 0 is stored. With
            // 500 and 40, a new threshold of 250 leaves 290.
            EXPECT_GE(newMax, c.threshold + 40);
            EXPECT_LE(newMax, c.threshold + 78);
            EXPECT_EQ(PlayerPrefs::GetInt(SaveKeys::ScoreKey, -1), c.carried < 0 ? total - newMax : c.carried)
                << c.score;
            // One completion raises the level by exactly one, even when 20000 points would cover
            // many thresholds.
            EXPECT_EQ(PlayerPrefs::GetInt(SaveKeys::LevelKey, -1), 4);
        }
        EXPECT_TRUE(level->is_GameOver);
    }
}

TEST_F(LevelPlayTest, TotalsAtTheStoredLimitStayThereInsteadOfWrapping) {
    // A repaired preferences file clamps an oversized value to the integer's limit; a coin, a
    // completion or a level-up on top of it must not wrap round to a negative total.
    constexpr int kMax = std::numeric_limits<int>::max();
    // One below the limit, so the first coin's 2 would already overflow; the second coin then
    // checks that a total resting on the limit stays there.
    PlayerPrefs::SetInt(SaveKeys::MonyKey, kMax - 1);
    PlayerPrefs::SetInt(SaveKeys::ScoreKey, kMax);
    PlayerPrefs::SetInt(SaveKeys::MaxScoreKey, kMax);
    PlayerPrefs::SetInt(SaveKeys::LevelKey, kMax);
    auto& player = Make("Player").AddComponent<PlayerManager>();
    Step();
    // The next level's label is stored level plus one, so it needs the same clamp even though
    // nothing is booked yet.
    EXPECT_EQ(level->LevelTo->GetText(), std::to_string(kMax));
    for (int i = 0; i < 2; ++i) {
        Engine::GameObject& coin = Make("Coin", {}, "coins");
        coin.AddComponent<Engine::SphereCollider>().isTrigger = true;
        Touch(player, coin);
    }
    EXPECT_EQ(PlayerPrefs::GetInt(SaveKeys::MonyKey, -1), kMax);

    level->GameComplate();
    EXPECT_EQ(PlayerPrefs::GetInt(SaveKeys::LevelKey, -1), kMax);
    EXPECT_EQ(PlayerPrefs::GetInt(SaveKeys::MaxScoreKey, -1), kMax);
    // Score and new threshold both stop at the limit, so the remainder is kMax - kMax = 0. A
    // level-up still takes place; only the level number cannot rise.
    EXPECT_EQ(PlayerPrefs::GetInt(SaveKeys::ScoreKey, -1), 0);
}

TEST_F(LevelPlayTest, TheCompletionPanelSlidesInAndTheSliderCountsUpToTheTotal) {
    PlayerPrefs::SetInt(SaveKeys::ScoreKey, 100);
    Step();
    level->MonyGame = 12;
    level->GameComplate();
    EXPECT_EQ(level->MonyPlustext->GetText(), "+12");
    // The score is booked inside GameComplate(), before any animation, so the slider's final value
    // can be read from the store at once.
    const int total = PlayerPrefs::GetInt(SaveKeys::ScoreKey, -1);
    Step(7);
    EXPECT_TRUE(Shown(level->_GameComplateObj));
    EXPECT_TRUE(level->_EndGameObj->GetGameObject().IsActiveSelf());
    EXPECT_FLOAT_EQ(level->LevelUPSlider->GetValue(), static_cast<float>(total));
}

TEST_F(LevelPlayTest, ACompletionAfterDeathOrASecondOneBooksNothing) {
    PlayerPrefs::SetInt(SaveKeys::ScoreKey, 100);
    Step();
    // Dying first sets the flag. The completion that follows still shows the level's coins, but
    // leaves the score label empty and the stored score at 100.
    level->GameOver();
    level->MonyGame = 4;
    level->GameComplate();
    EXPECT_EQ(PlayerPrefs::GetInt(SaveKeys::ScoreKey, -1), 100);
    EXPECT_EQ(level->MonyPlustext->GetText(), "+4");
    EXPECT_EQ(level->Scoretext->GetText(), "");

    // With the flag cleared the next completion books normally and sets the flag again itself,
    // which is what stops the one after it.
    level->is_GameOver = false;
    level->GameComplate();
    const int booked = PlayerPrefs::GetInt(SaveKeys::ScoreKey, -1);
    EXPECT_GT(booked, 100);
    level->GameComplate();
    EXPECT_EQ(PlayerPrefs::GetInt(SaveKeys::ScoreKey, -1), booked)
        << "touching the door again books nothing more";
}

TEST_F(LevelPlayTest, TheDoorOpensOnlyWhenTheLastEnemyIsRemoved) {
    Engine::GameObject& door = Door();
    EnemyAI& first = Enemy("First");
    EnemyAI& second = Enemy("Second");
    Engine::GameObject& inactive = Make("Inactive", {}, "Enemy");
    inactive.AddComponent<EnemyAI>();
    inactive.SetActive(false);
    // The manager gathers its enemies when it starts, so door and enemies have to exist before
    // this step.
    Step();
    ASSERT_EQ(level->All_Enemys.size(), 2u) << "only active enemies are the level's";

    level->RemoveEnemy(&first);
    // The same enemy is reported twice. The duplicate must not use up the second enemy's place, or
    // the door would open with one still alive.
    level->RemoveEnemy(&first);
    Step();
    EXPECT_FALSE(IsOpen(door));
    EXPECT_EQ(level->All_Enemys.size(), 1u);

    // A destroyed enemy still listed counts as gone: the next removal of anything opens the door.
    Engine::DestroyImmediate(&second.GetGameObject());
    EXPECT_FALSE(IsOpen(door)) << "only a removal tests the door";
    EXPECT_EQ(Engine::AudioSystem::CountRecords(Engine::AudioPlayKind::PlayOneShot, "Door"), 0u);
    // Null removes no entry but still runs the door test, which skips the destroyed enemy left in
    // the list and finds nobody remaining.
    level->RemoveEnemy(nullptr);
    Step();
    EXPECT_TRUE(IsOpen(door));
    level->RemoveEnemy(nullptr);  // a second death event replays the opening state
    EXPECT_EQ(Engine::AudioSystem::CountRecords(Engine::AudioPlayKind::PlayOneShot, "Door"), 1u)
        << "the door is heard once, when it opens";
}

// An empty list is not enough to open the door, since the test for it runs on a removal and here
// none ever happens.
TEST_F(LevelPlayTest, ALevelWithoutEnemiesKeepsItsDoorClosed) {
    Engine::GameObject& door = Door();
    Step(3);
    EXPECT_FALSE(door.GetComponent<Engine::BoxCollider>()->isTrigger);
}

TEST_F(LevelPlayTest, TheHeroDyingRaisesTheGameOverPanelAndRevivalRestoresHealth) {
    Engine::GameObject& hero = Make("Hero");
    auto& health = hero.AddComponent<HealthManager>();
    auto& player = hero.AddComponent<PlayerManager>();
    // Set before the first step, because the health component takes its starting value from the
    // player then.
    player.PlayerHealth = 120;
    auto& gun = Make("Gun").AddComponent<weapon>();
    gun.PP = ProjectileTemplate(10);
    Step();
    ASSERT_FLOAT_EQ(health.health, 120.0f);

    // Twelve hits of 10 use up the 120 points exactly, so death has to trigger at zero, not only
    // below it.
    for (int i = 0; i < 12; ++i) Hit(health, 10);
    EXPECT_TRUE(level->is_GameOver);
    Step(5);
    EXPECT_TRUE(Shown(level->GameOverObj));
    gun.InputShoot();
    EXPECT_EQ(Tagged("Bollet"), 0u) << "weapons do not fire while the panel is up";

    // Revival clears the flag, refills health to the player's 120 and hides the panel and its
    // backdrop without another step.
    level->RestartUi();
    EXPECT_FALSE(level->is_GameOver);
    EXPECT_FLOAT_EQ(health.health, 120.0f);
    EXPECT_FALSE(level->GameOverObj->GetGameObject().IsActiveSelf());
    EXPECT_FALSE(level->_EndGameObj->GetGameObject().IsActiveSelf());
    // The same call that fired nothing before now leaves eight projectiles, which proves the flag
    // held the weapon back and not a missing setup.
    gun.InputShoot();
    EXPECT_EQ(Tagged("Bollet"), 8u);

    // A health pickup heals fully too.
    Hit(health, 30);
    Engine::GameObject& pickup = Make("Pickup", {}, "GetHealth");
    pickup.AddComponent<Engine::SphereCollider>().isTrigger = true;
    Touch(player, pickup);
    EXPECT_FLOAT_EQ(health.health, 120.0f);
}

TEST_F(LevelPlayTest, ClimpButtonRecordsTheNextLevelAndLoadsTheMenu) {
    Engine::SceneManager::SetBuildList({"Scenes/MainMenu.scene.json", "Scenes/L1.json", "Scenes/L2.json",
                                        "Scenes/L3.json", "Scenes/L4.json", "Scenes/L5.json"});
    struct Case {
        int activeIndex;
        int stored;
    };
    // The stored value is the active index plus one. From the last scene, 5, it wraps to 1 and not
    // to 0, because index 0 is the menu.
    for (const Case& c : {Case{2, 3}, Case{5, 1}, Case{1, 2}}) {
        Engine::Scene& played =
            Engine::SceneManager::SetActiveScene(std::make_unique<Engine::Scene>("Level", c.activeIndex));
        // This manager has no labels or panels assigned, so ClimpButton() has to work without
        // them.
        auto& manager = played.CreateGameObject("GameManager").AddComponent<GameManager>();
        manager.ClimpButton();
        EXPECT_EQ(PlayerPrefs::GetInt(SaveKeys::PlayerLevelGet, -1), c.stored)
            << "from scene " << c.activeIndex;
    }
    // The menu is looked for after a frame has run; the last round played scene 1, so index 0 can
    // only come from the button.
    Frame();
    EXPECT_EQ(Engine::SceneManager::GetActiveSceneIndex(), 0);
}

TEST_F(LevelPlayTest, TheStoredCharacterIsActivated) {
    Engine::GameObject& characters = Make("Characters");
    for (int i = 0; i < 3; ++i) {
        Engine::GameObject& character = Make("Character" + std::to_string(i));
        character.GetTransform().SetParent(&characters.GetTransform());
        character.SetActive(false);
    }
    level->Charactets = Engine::Handle<Engine::Transform>(&characters.GetTransform());
    // The index counts from zero in child order, so 2 selects the third character. All start
    // inactive, and the first must stay so.
    PlayerPrefs::SetInt(SaveKeys::PlayerIndex, 2);
    Step();
    EXPECT_FALSE(characters.GetTransform().GetChild(0)->GetGameObject().IsActiveSelf());
    EXPECT_TRUE(characters.GetTransform().GetChild(2)->GetGameObject().IsActiveSelf());
}

}  // namespace
