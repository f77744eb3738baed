/*
 * Checks the game's real templates and levels, first as data and then by playing them. The data
 * tests load each template or level and compare its values and links with what the game relies on.
 * The play tests go through `PlayLevel`, which on every step picks a goal, asks `Towards` for a
 * direction along the navigation mesh and lets `Steer` turn it into held keys. Game state is read
 * from the level manager, and buttons are pressed by simulated taps.
 */
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "behaviour_tree/BehaviourRunner.h"
#include "engine/animation/Animator.h"
#include "engine/app/ProjectSettings.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/assets/Template.h"
#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/scene/Transform.h"
#include "engine/ui/RectTransform.h"
#include "game/gameplay/EnemyAI.h"
#include "game/gameplay/GameManager.h"
#include "game/gameplay/HealthManager.h"
#include "game/gameplay/PlayerManager.h"
#include "game/gameplay/PlayerMove.h"
#include "game/gameplay/weapon.h"
#include "game/shared/SaveKeys.h"
#include "tests/game/GameTestSupport.h"

namespace {

using Valmora::Ostrel::BehaviourRunner;

/// The shipped levels and templates, read with the project's settings as the game reads them.
class LevelContentTest : public GameTest::GameFixture {
protected:
    // The base set-up has to come first, since it starts the game whose settings and build list
    // are loaded here. No level is open yet when a test body begins.
    void SetUp() override {
        GameFixture::SetUp();
        ASSERT_TRUE(Engine::ProjectSettings::Load());
        ASSERT_TRUE(Engine::SceneManager::LoadBuildList());
    }

    // Gives an empty string when no error was logged. The log covers the whole test, so an error
    // from one loop round is reported again in the later ones; the first trace that fails names
    // the culprit.
    std::string FirstError() const {
        for (const auto& entry : log.entries)
            if (entry.level == Engine::LogLevel::Error) return entry.message;
        return {};
    }

    /// The playable character the level manager switched on.
    static PlayerManager* Hero() {
        // The search has to leave out inactive objects, because the other playable characters are
        // in the level too, switched off.
        std::vector<PlayerManager*> found;
        Engine::SceneManager::GetActiveScene().FindObjectsOfType(found);
        return found.empty() ? nullptr : found.front();
    }

    /// Holds the stick keys that point nearest to `direction` (x right, z up the screen).
    static void Steer(Engine::Vector3 direction) {
        // A direction shorter than a thousandth counts as none and gives octant -1. That matches
        // no key, as -1 % 2 is -1 in C++, so `Steer({})` releases everything.
        const bool any = std::hypot(direction.x, direction.z) > 1e-3f;
        const float angle = std::atan2(direction.z, direction.x);
        // Rounds the angle to eighths of a turn. Straight down is -90 degrees, which gives -2, and
        // adding 8 before the remainder makes it 6; without the 8, negative angles would give
        // negative octants.
        const int octant = any ? static_cast<int>(std::lround(angle / (3.14159265f / 4.0f)) + 8) % 8 : -1;
        // Octant 0 is +x (D), 2 is +z (W), 4 is -x (A), 6 is -z (S); odd octants hold both neighbours.
        const auto held = [octant](int a) {
            // An odd octant lies between two keys and holds both: 7 holds 6 (S) and, wrapping
            // round, 0 (D).
            return octant == a || (octant % 2 == 1 && (octant - 1 == a || (octant + 1) % 8 == a));
        };
        const std::pair<Engine::Key, int> keys[] = {
            {Engine::Key::D, 0}, {Engine::Key::W, 2}, {Engine::Key::A, 4}, {Engine::Key::S, 6}};
        for (const auto& [key, at] : keys) {
            if (held(at)) {
                // Events are sent only when a key's state changes, so a key that stays held over
                // many steps is pressed once.
                if (!Engine::UIInput::IsKeyHeld(key)) Engine::UIInput::KeyDown(key);
            } else if (Engine::UIInput::IsKeyHeld(key)) {
                Engine::UIInput::KeyUp(key);
            }
        }
    }

    /// The direction to walk along the navigation mesh from `from` towards `to`.
    Engine::Vector3 Towards(const Engine::Vector3& from, const Engine::Vector3& to) {
        // The goal itself is the fallback: the hero heads straight for it when there is no path,
        // or when every corner is already close.
        Engine::Vector3 next = to;
        if (Engine::NavMesh::CalculatePath(from, to, Engine::NavMesh::kAllAreas, path) &&
            path.GetCorners().size() >= 2) {
            for (const Engine::Vector3& corner : path.GetCorners()) {
                // Corners within 0.3 units on the floor count as reached, which also passes over a
                // path's starting corner. Without this the direction could be almost zero and the
                // hero would stop.
                if (std::hypot(corner.x - from.x, corner.z - from.z) > 0.3f) {
                    next = corner;
                    break;
                }
            }
        }
        return {next.x - from.x, 0.0f, next.z - from.z};
    }

    // `seconds` counts only the steps spent playing; the frames waited on the game-over panel are
    // not added.
    struct Play {
        float seconds = 0.0f;
        int revivals = 0;
        bool completed = false;
    };

    /// Plays level `index` from its start: towards the nearest living enemy until within five
    /// units and the hero fires (it aims by itself), then into the open door; a fallen hero is revived
    /// through the game-over panel's button after its slide.
    Play PlayLevel(int index) {
        Play play;
        if (!Engine::SceneManager::LoadSceneImmediate(index)) {
            ADD_FAILURE() << "no level " << index;
            return play;
        }
        constexpr float kStep = 1.0f / 30.0f;
        // The first frame runs the starts, so the level manager is looked up only after it.
        Frame(kStep);
        GameManager* level = GameManager::instance();
        if (!level) return play;
        const Engine::Vector3 door = level->Door->GetTransform().GetPosition();
        // `is_GameOver` is set both when the level is completed and when the hero falls, so the
        // completion panel has to tell them apart. The loop tests this first, and `is_GameOver`
        // inside it therefore means a fallen hero.
        const auto completed = [level] {
            return level->is_GameOver && level->_GameComplateObj->GetGameObject().IsActiveInHierarchy();
        };
        while (play.seconds < 300.0f && !completed()) {
            if (level->is_GameOver) {
                // Keys are let go before the wait, so that the revived hero does not walk on in
                // the old direction.
                Steer({});
                // 70 frames at the default sixtieth of a second are about 1.2 seconds, time for
                // the panel to slide in before its button is tapped.
                Frames(70);
                Engine::UIInput::Tap(
                    *Object("UI/EndGame/GameOverPanel/ReviveButton").GetComponent<Engine::RectTransform>());
                // This branch adds nothing to `seconds`, so the time limit alone would not end a
                // run of endless falls; the twentieth revival does.
                if (++play.revivals >= 20) break;
                continue;
            }
            const Engine::Vector3 at = Hero()->GetTransform().GetPosition();
            const EnemyAI* nearest = nullptr;
            float nearestDistance = 1e9f;
            for (const auto& listed : level->All_Enemys) {
                // An entry whose handle gives no object is skipped.
                if (const EnemyAI* enemy = listed.Get()) {
                    const float d = Engine::Vector3::Distance(at, enemy->GetTransform().GetPosition());
                    if (d < nearestDistance) nearest = enemy, nearestDistance = d;
                }
            }
            if (nearest) {
                // Close enough and the hero is firing: stand. A hero that holds fire (its target
                // is behind a pillar) is walked on, round the cover, as a person would.
                const PlayerMove* mover = Hero()->GetComponent<PlayerMove>();
                // The hero counts as firing only with both a target and `can_shoot`. At 4 units
                // from an enemy but without a clear shot, the hero keeps walking.
                const bool firing = mover && mover->EnemyAttack.Get() && mover->can_shoot;
                Steer(nearestDistance > 5.0f || !firing ? Towards(at, nearest->GetTransform().GetPosition())
                                                        : Engine::Vector3{});
            } else {
                // With no enemy left, the goal lies one unit past the door in z, at floor height,
                // so the hero walks into the doorway and does not stop in front of it.
                Steer(Towards(at, {door.x, 0.0f, door.z + 1.0f}));
            }
            Frame(kStep);
            play.seconds += kStep;
        }
        // The loop can end with keys still held, and a test may play several levels in a row, so
        // they are released here.
        Steer({});
        // Asked again because the loop also ends on the time limit or on too many revivals.
        play.completed = completed();
        std::printf("level %d: %.1f s, %d revivals, %d coins, %s\n", index, play.seconds, play.revivals,
                    level->MonyGame, play.completed ? "completed" : "not completed");
        return play;
    }

    // Filled by `Towards` and reused from call to call; its corners are read only after a
    // successful calculation.
    Engine::NavMeshPath path;
};

TEST_F(LevelContentTest, EveryTemplateReadsWithoutErrors) {
    for (const char* name : {"Hero", "Scout", "Soldier", "Tank", "Grunt", "Gunner", "Heavy", "PlayerShot",
                             "EnemyShot", "Coin", "HealthPickup", "FloatingText", "Door"}) {
        SCOPED_TRACE(name);
        std::string error;
        const auto made = Engine::AssetDatabase::Load<Engine::Template>(
            std::string("Templates/") + name + ".template.json", &error);
        // Two channels are checked: the error text handed back when loading fails, and errors that
        // were only logged while a template still came out.
        EXPECT_TRUE(made) << error;
        EXPECT_EQ(FirstError(), "");
    }
}

TEST_F(LevelContentTest, TheVariantsChangeWhatTheirDesignSays) {
    struct Case {
        const char* name;
        float health;
        int damage;
        float speed;
        float fireRate;
        int burst;
    };
    const Case cases[] = {
        {"Grunt", 50, 7, 3.0f, 0.8f, 0}, {"Gunner", 80, 6, 3.5f, 1.0f, 2}, {"Heavy", 180, 8, 2.2f, 1.4f, 4}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto made = Engine::AssetDatabase::Load<Engine::Template>(std::string("Templates/") + c.name +
                                                                        ".template.json");
        ASSERT_TRUE(made && made->GetPrototype());
        // The values are read from the prototype itself, with no copy made and no frame run, so
        // they are the file's own and not yet touched by any start code.
        Engine::GameObject& enemy = *made->GetPrototype();
        EXPECT_FLOAT_EQ(enemy.GetComponent<HealthManager>()->MaxHealth, c.health);
        EXPECT_EQ(enemy.GetComponent<EnemyAI>()->damage, c.damage);
        EXPECT_FLOAT_EQ(enemy.GetComponent<Engine::NavMeshAgent>()->speed, c.speed);
        const weapon* gun = enemy.GetComponentInChildren<weapon>(true);
        ASSERT_NE(gun, nullptr);
        EXPECT_FLOAT_EQ(gun->FireRate, c.fireRate);
        EXPECT_EQ(gun->MaxPoliteParShoote, c.burst);
    }
    const float healths[] = {100, 150, 250};
    const char* heroes[] = {"Scout", "Soldier", "Tank"};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(heroes[i]);
        const auto made = Engine::AssetDatabase::Load<Engine::Template>(std::string("Templates/") +
                                                                        heroes[i] + ".template.json");
        ASSERT_TRUE(made && made->GetPrototype());
        EXPECT_FLOAT_EQ(made->GetPrototype()->GetComponent<PlayerManager>()->PlayerHealth, healths[i]);
        std::vector<weapon*> carried;
        made->GetPrototype()->GetComponentsInChildren(carried, true);
        // Stops the test here if the count is wrong, since `carried[2]` below relies on it.
        ASSERT_EQ(carried.size(), 4u) << "every catalogue weapon";
        EXPECT_FLOAT_EQ(carried[2]->FireRate, 0.8f) << "the Shotgun, third in the catalogue";
        EXPECT_EQ(carried[2]->MaxPoliteParShoote, 5);
    }
}

TEST_F(LevelContentTest, EveryLevelHoldsWhatTheGameNeeds) {
    // Scene 0 is the menu, so the levels are the build scenes from 1 up to this count.
    const int levels = Engine::SceneManager::GetSceneCountInBuildSettings() - 1;
    ASSERT_GE(levels, 1);
    // The least number of enemies for each level, level 1 at index 0. The list has to have an
    // entry for every level in the build.
    const std::size_t enemies[] = {3, 5, 7, 9, 12};
    for (int index = 1; index <= levels; ++index) {
        SCOPED_TRACE("level " + std::to_string(index));
        // Stored before the load so that the level starts with this character. Levels 1 to 3 use
        // characters 0, 1 and 2, and level 4 begins again at 0.
        Engine::PlayerPrefs::SetInt(SaveKeys::PlayerIndex, (index - 1) % 3);
        ASSERT_TRUE(Engine::SceneManager::LoadSceneImmediate(index));
        Frame();
        EXPECT_EQ(FirstError(), "");
        GameManager* level = GameManager::instance();
        ASSERT_NE(level, nullptr);
        ASSERT_GE(level->All_Enemys.size(), enemies[index - 1]);
        for (const auto& listed : level->All_Enemys) {
            const EnemyAI* enemy = listed.Get();
            ASSERT_NE(enemy, nullptr);
            EXPECT_NE(enemy->GetComponent<BehaviourRunner>(), nullptr);
            EXPECT_FALSE(enemy->MovePoints.empty()) << enemy->GetGameObject().GetName();
            // Enemies may stand up to half a unit off the mesh.
            EXPECT_TRUE(Engine::NavMesh::IsOnNavMesh(enemy->GetTransform().GetPosition(), 0.5f))
                << enemy->GetGameObject().GetName() << " stands off the walkable floor";
        }
        ASSERT_NE(level->Door.Get(), nullptr);
        // Only asks whether the state exists in layer 0; the play-through of level 1 checks that
        // the door really enters it.
        EXPECT_TRUE(level->Door->HasState(0, Engine::Animator::StringToHash("DoorSpaicOpen")));
        const PlayerManager* hero = Hero();
        ASSERT_NE(hero, nullptr) << "the stored character is switched on";
        EXPECT_EQ(hero->GetTransform().GetParent(), level->Charactets.Get());
        // The stored character index is the child's position under `Charactets`, so reordering
        // those children changes which hero a saved choice brings up.
        EXPECT_EQ(hero->GetTransform().GetSiblingIndex(), (index - 1) % 3);
    }
}

// The whole road of level 1, driven as a player drives it: the stick walks the hero along the
// floor towards the nearest living enemy (it aims and fires by itself), then to the open door;
// the completion panel's button returns to the menu with the progress stored.
TEST_F(LevelContentTest, LevelOneIsPlayedToTheEndWithTheStickAlone) {
    const Play play = PlayLevel(1);
    GameManager* level = GameManager::instance();
    ASSERT_NE(level, nullptr);
    // Checked before the panel, so a failure tells whether the run got stuck while fighting or on
    // the way to the door.
    ASSERT_TRUE(level->All_Enemys.empty()) << "enemies left after " << play.seconds << " s";
    ASSERT_TRUE(level->_GameComplateObj->GetGameObject().IsActiveInHierarchy())
        << "not completed in " << play.seconds << " s";
    EXPECT_EQ(play.revivals, 0) << "the first level is the gentle one";
    EXPECT_GT(level->MonyGame, 0) << "coins were picked up on the way";
    EXPECT_EQ(level->Door->GetCurrentStateName(0), "DoorSpaicOpen");

    Frames(90);  // the panel slides in
    Engine::UIInput::Tap(
        *Object("UI/EndGame/GameComplatePanel/ContinueButton").GetComponent<Engine::RectTransform>());
    Frames(2);
    EXPECT_EQ(Engine::SceneManager::GetActiveScene().GetBuildIndex(), 0) << "back at the menu";
    // With more than two build scenes there is a level 2 to go on to; with only the menu and one
    // level, the stored progress stays at 1. The default of 0 below matches neither, so missing
    // progress fails.
    const int next = Engine::SceneManager::GetSceneCountInBuildSettings() > 2 ? 2 : 1;
    EXPECT_EQ(Engine::PlayerPrefs::GetInt(SaveKeys::PlayerLevelGet, 0), next);
}

// The later levels are harder, not closed: the same stick-only play finishes each, reviving
// through the game-over panel when the hero falls.
TEST_F(LevelContentTest, EveryLaterLevelCanBeFinishedWithTheStick) {
    for (int index = 2; index < Engine::SceneManager::GetSceneCountInBuildSettings(); ++index) {
        SCOPED_TRACE("level " + std::to_string(index));
        const Play play = PlayLevel(index);
        // A level that is not finished does not stop the loop, so one run reports on all the later
        // levels.
        EXPECT_TRUE(play.completed) << "not completed in " << play.seconds << " s";
    }
}

}  // namespace
