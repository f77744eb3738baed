// Scripted scenes with the game's real enemy templates and trees: one enemy (or a caller and a
// listener), a hero the test places and moves, a room with walls, run through the real frame loop.

#include <cmath>
#include <filesystem>
#include <string>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "behaviour_tree/BehaviourRunner.h"
#include "blackboard/Blackboard.h"
#include "blackboard/Keys.h"
#include "engine/app/ProjectSettings.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/gameplay/EnemyAI.h"
#include "game/gameplay/HealthManager.h"
#include "game/gameplay/Projectile.h"
#include "game/gameplay/weapon.h"
#include "perception/AIDetectionSignal.h"
#include "tests/game/GameTestSupport.h"

namespace {

namespace fs = std::filesystem;
using Engine::Vector3;
using Valmora::Ostrel::BoolKey;
using Valmora::Ostrel::TransformKey;
using Valmora::Ostrel::Vector3Key;

constexpr float kDt = 1.0f / 60.0f;
// Walls and crates are on the "Obstacle" layer (8), which blocks sight and the queries' traces.
constexpr int kObstacleMask = 1 << 8;
// Far outside the room: a hero put here is out of every enemy's sight.
const Vector3 kAway{0.0f, 0.0f, -60.0f};

/// A walled 40 × 40 room, a wall segment at `@WALL@` (x, z, width), the hero, and `@ENEMIES@`.
constexpr const char* kRoom = R"({"type": "Scene", "name": "Room", "objects": [
  {"name": "Navigation", "components": [{"type": "NavMeshSettings", "agentRadius": 0.45, "agentHeight": 2, "cellSize": 0.2}]},
  {"name": "Floor", "layer": "Ignore Raycast", "transform": {"position": [0, -0.5, 0]},
   "components": [{"type": "BoxCollider", "size": [40, 1, 40]}]},
  {"name": "WallN", "layer": "Obstacle", "transform": {"position": [0, 1.5, 20]}, "components": [{"type": "BoxCollider", "size": [40, 3, 1]}]},
  {"name": "WallS", "layer": "Obstacle", "transform": {"position": [0, 1.5, -20]}, "components": [{"type": "BoxCollider", "size": [40, 3, 1]}]},
  {"name": "WallE", "layer": "Obstacle", "transform": {"position": [20, 1.5, 0]}, "components": [{"type": "BoxCollider", "size": [1, 3, 40]}]},
  {"name": "WallW", "layer": "Obstacle", "transform": {"position": [-20, 1.5, 0]}, "components": [{"type": "BoxCollider", "size": [1, 3, 40]}]},
  {"name": "Crate", "layer": "Obstacle", "transform": {"position": [@WALL@]}, "components": [{"type": "BoxCollider", "size": [@WALLSIZE@, 3, 1]}]},
  {"name": "Hero", "tag": "Player", "layer": "Player", "transform": {"position": [@HERO@]}, "components": [
    {"type": "CapsuleCollider", "radius": 0.4, "height": 2, "center": [0, 1, 0]},
    {"type": "Rigidbody", "isKinematic": true, "useGravity": false},
    {"type": "AIPerceptionSource"}]},
  @ENEMIES@
]})";

/// An enemy of `kind` at (x, z) turned by `yaw` degrees, patrolling one point at (px, pz).
std::string EnemyJson(const std::string& name, const std::string& kind, float x, float z, float yaw, float px,
                      float pz, int pointId) {
    return fmt::format(
        R"({{"id": {5}, "name": "{0}P", "transform": {{"position": [{6}, 0, {7}]}}}},
  {{"name": "{0}", "template": "Templates/{1}.template.json",
   "transform": {{"position": [{2}, 0, {3}], "rotation": {{"euler": [0, {4}, 0]}}}},
   "components": [{{"type": "EnemyAI", "MovePoints": [{{"ref": {5}}}]}}]}})",
        name, kind, x, z, yaw, pointId, px, pz);
}

std::string Replace(std::string text, const std::string& what, const std::string& with) {
    text.replace(text.find(what), what.size(), with);
    return text;
}

float Flat(const Vector3& a, const Vector3& b) {
    return std::hypot(a.x - b.x, a.z - b.z);
}

class EnemyBehaviourTest : public GameTest::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        // The game's layers and collision matrix: sight, shots and queries depend on them.
        ASSERT_TRUE(Engine::ProjectSettings::Load());
    }
    void TearDown() override {
        GameFixture::TearDown();
        Engine::ProjectSettings::ApplyDefaults();
        fs::remove_all(folder.string() + "-scene");
    }

    /// Loads the room with the hero at `hero`, a wall segment (x, z, width) and the enemies.
    void Load(const Vector3& hero, const std::string& enemies, const std::string& wall = "8, 1.5, -16",
              const std::string& wallSize = "2") {
        const fs::path dir = folder.string() + "-scene";
        fs::create_directories(dir);
        std::string scene = Replace(kRoom, "@ENEMIES@", enemies);
        scene = Replace(scene, "@HERO@", fmt::format("{}, {}, {}", hero.x, hero.y, hero.z));
        scene = Replace(scene, "@WALL@", wall);
        scene = Replace(scene, "@WALLSIZE@", wallSize);
        WriteText(dir / "Room.scene.json", scene);
        Engine::SceneManager::SetBuildList({(dir / "Room.scene.json").string()});
        ASSERT_TRUE(Engine::SceneManager::LoadSceneImmediate(0)) << LogText();
        Frame(kDt);
    }

    std::string LogText() const {
        std::string text;
        for (const Engine::LogEntry& entry : log.entries) text += entry.message + "\n";
        return text;
    }

    EnemyAI& Enemy(const std::string& name) { return *Object(name).GetComponent<EnemyAI>(); }
    Engine::Transform& Hero() { return Object("Hero").GetTransform(); }
    void PlaceHero(const Vector3& at) { Hero().SetPosition(at); }

    template <class K>
    std::shared_ptr<K> KeyOf(EnemyAI& enemy, const std::string& name) {
        std::shared_ptr<K> key;
        EXPECT_TRUE(enemy.GetBlackboard()->TryFindKey(name, key)) << name;
        return key;
    }
    bool Sees(EnemyAI& enemy) { return KeyOf<TransformKey>(enemy, "PlayerPos")->GetValue() != nullptr; }
    float Level(EnemyAI& enemy) {
        return enemy.GetComponent<Valmora::Ostrel::PerceptionSystem::AIDetectionSignal>()->GetValue();
    }
    bool Fired(EnemyAI& enemy) {
        return enemy.GetGameObject().GetComponentInChildren<weapon>()->FireRateTime > 0.1f;
    }

    /// Runs frames until `done` holds or `seconds` of game time have passed; true when it held.
    template <class Done>
    bool RunUntil(float seconds, Done done) {
        for (int i = 0; i < static_cast<int>(seconds / kDt); ++i) {
            Frame(kDt);
            if (done()) return true;
        }
        return false;
    }
    void Run(float seconds) {
        RunUntil(seconds, [] { return false; });
    }

    static bool LineOfFire(const Vector3& from, const Vector3& to) {
        const Vector3 up{0.0f, 1.0f, 0.0f};
        Engine::RaycastHit hit;
        return !Engine::Physics::Linecast(from + up, to + up, hit, kObstacleMask);
    }
};

TEST_F(EnemyBehaviourTest, SearchesWhereItLastSawTheHeroThenPatrolsAgain) {
    // The grunt faces +z (yaw 0) with the hero in plain sight six units ahead; its patrol point is
    // behind it, in the south.
    Load({0, 0, 6}, EnemyJson("Grunt", "Grunt", 0, 0, 0, 0, -12, 50));
    EnemyAI& grunt = Enemy("Grunt");
    ASSERT_TRUE(RunUntil(3.0f, [&] { return Fired(grunt); })) << "the grunt never opened fire";

    // The hero slips behind the north wall; the grunt remembers where it saw him.
    const Vector3 lastSeen = Hero().GetPosition();
    PlaceHero(kAway);
    Frame(kDt);
    EXPECT_TRUE(KeyOf<BoolKey>(grunt, "HasLead")->GetValue());
    EXPECT_LT(Flat(KeyOf<Vector3Key>(grunt, "LastSeen")->GetValue(), lastSeen), 0.5f);

    EXPECT_TRUE(RunUntil(6.0f, [&] { return Flat(grunt.GetTransform().GetPosition(), lastSeen) < 1.5f; }))
        << "it never reached the last seen spot";
    // It looks around, calms down and walks its round again: south, to its patrol point.
    EXPECT_TRUE(RunUntil(20.0f, [&] {
        return !KeyOf<BoolKey>(grunt, "HasLead")->GetValue() &&
               Flat(grunt.GetTransform().GetPosition(), {0, 0, -12}) < 1.5f;
    })) << "it did not go back to its patrol";
    EXPECT_EQ(Level(grunt), 0.0f);
}

TEST_F(EnemyBehaviourTest, AHitFromAnUnseenHeroTurnsItAndItFindsHim) {
    // The hero stands behind the grunt, outside its view cone and its near range.
    Load({0, 0, -6}, EnemyJson("Grunt", "Grunt", 0, 0, 0, 0, 0.2f, 50));
    EnemyAI& grunt = Enemy("Grunt");
    Run(1.0f);
    ASSERT_FALSE(Sees(grunt));

    Engine::GameObject& shot = Engine::SceneManager::GetActiveScene().CreateGameObject("Shot");
    shot.SetTag("Bollet");
    auto& sphere = shot.AddComponent<Engine::SphereCollider>();
    sphere.isTrigger = true;
    shot.AddComponent<Projectile>().SetShooter(&Hero());
    Engine::ComponentCalls::TriggerEnter(grunt, sphere);
    EXPECT_TRUE(KeyOf<BoolKey>(grunt, "HeardNoise")->GetValue());

    EXPECT_TRUE(RunUntil(2.0f, [&] { return Fired(grunt); })) << "it never fought back";
    const Vector3 toHero = (Hero().GetPosition() - grunt.GetTransform().GetPosition()).Normalized();
    EXPECT_GT(Vector3::Dot(grunt.GetTransform().GetForward(), toHero), 0.9f);
}

struct Glimpse {
    float seconds;
    bool attacks;
};

class GlimpseTest : public EnemyBehaviourTest, public ::testing::WithParamInterface<Glimpse> {};

TEST_P(GlimpseTest, OnlyALongEnoughLookStartsTheAttack) {
    // The grunt's detection time is 0.6 s.
    Load(kAway, EnemyJson("Grunt", "Grunt", 0, 0, 0, 0, 0.2f, 50));
    EnemyAI& grunt = Enemy("Grunt");
    Run(0.5f);
    PlaceHero({0, 0, 6});
    Run(GetParam().seconds);
    PlaceHero(kAway);
    Run(0.1f);
    EXPECT_EQ(Fired(grunt), GetParam().attacks);
    EXPECT_EQ(KeyOf<BoolKey>(grunt, "HasLead")->GetValue(), GetParam().attacks);
    if (!GetParam().attacks) {
        // The suspicion fades where it stands; it does not come after the hero.
        EXPECT_GT(Level(grunt), 0.0f);
        Run(2.0f);
        EXPECT_EQ(Level(grunt), 0.0f);
        EXPECT_LT(Flat(grunt.GetTransform().GetPosition(), {0, 0, 0}), 1.0f);
    }
}

INSTANTIATE_TEST_SUITE_P(Glimpses, GlimpseTest, ::testing::Values(Glimpse{0.4f, false}, Glimpse{1.3f, true}));

struct CallOut {
    float listenerX;
    bool comes;
};

class CallOutTest : public EnemyBehaviourTest, public ::testing::WithParamInterface<CallOut> {};

TEST_P(CallOutTest, OnlyEnemiesWithinTheRadiusCome) {
    // The caller faces the hero; the listener stands to the east facing south, away from him, so
    // it cannot see him itself. The call-out radius is 14.
    const float x = GetParam().listenerX;
    Load({0, 0, 8}, EnemyJson("Caller", "Grunt", 0, 2, 0, 0, 2.2f, 50) + ",\n" +
                        EnemyJson("Listener", "Grunt", x, 0, 180, x, 0.2f, 51));
    EnemyAI& caller = Enemy("Caller");
    EnemyAI& listener = Enemy("Listener");
    ASSERT_TRUE(RunUntil(3.0f, [&] { return Fired(caller); }));
    ASSERT_FALSE(Sees(listener));
    const float before = Flat(listener.GetTransform().GetPosition(), Hero().GetPosition());
    // A listener that comes turns towards the call-out as it walks, and so finds the hero.
    const bool fought = RunUntil(4.0f, [&] { return Fired(listener); });
    const float after = Flat(listener.GetTransform().GetPosition(), Hero().GetPosition());
    if (GetParam().comes) {
        EXPECT_TRUE(fought) << "the listener never found the hero";
        EXPECT_LT(after, before - 0.5f) << "the listener did not come";
    } else {
        EXPECT_FALSE(fought);
        EXPECT_NEAR(after, before, 0.5f) << "a listener beyond the radius came";
        EXPECT_FALSE(KeyOf<BoolKey>(listener, "HasLead")->GetValue());
    }
}

// Eleven and about twenty units from the call-out.
INSTANTIATE_TEST_SUITE_P(Distances, CallOutTest,
                         ::testing::Values(CallOut{8.0f, true}, CallOut{18.0f, false}));

TEST_F(EnemyBehaviourTest, AGunnerMovesToAPointInItsBandWithALineOfFire) {
    // The gunner sees the hero five units ahead, inside its band of 8.5 to 11; a crate stands
    // across the straight line between them.
    Load({0, 0, 8}, EnemyJson("Gunner", "Gunner", 0, 3, 0, 0, 3.2f, 50), "-3, 1.5, 0", "4");
    EnemyAI& gunner = Enemy("Gunner");
    auto firePos = KeyOf<Vector3Key>(gunner, "FirePos");
    ASSERT_TRUE(RunUntil(3.0f, [&] { return Fired(gunner); })) << "the gunner never fought";
    const Vector3 point = firePos->GetValue();
    const float distance = Flat(point, Hero().GetPosition());
    EXPECT_GE(distance, 8.5f - 0.5f);
    EXPECT_LE(distance, 11.0f + 0.5f);
    EXPECT_TRUE(LineOfFire(Hero().GetPosition(), point));
    EXPECT_TRUE(RunUntil(
        4.0f, [&] { return Flat(gunner.GetTransform().GetPosition(), firePos->GetValue()) < 1.2f; }));
}

TEST_F(EnemyBehaviourTest, AHurtEnemyRunsToCoverOutOfTheHerosLineOfFire) {
    // A crate four units to the grunt's left; the hero in the open ahead.
    Load({0, 0, 7}, EnemyJson("Grunt", "Grunt", 0, 0, 0, 0, 0.2f, 50), "-4, 1.5, 2", "4");
    EnemyAI& grunt = Enemy("Grunt");
    ASSERT_TRUE(RunUntil(3.0f, [&] { return Fired(grunt); }));
    HealthManager& health = *grunt.GetComponent<HealthManager>();
    health.health = health.MaxHealth * 0.25f;
    EXPECT_TRUE(RunUntil(4.0f, [&] {
        return !LineOfFire(Hero().GetPosition(), grunt.GetTransform().GetPosition());
    })) << "it stayed in the hero's line of fire";
    EXPECT_TRUE(KeyOf<BoolKey>(grunt, "Hurt")->GetValue());
}

}  // namespace
