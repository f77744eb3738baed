// The bridge from perception into the blackboard, and an enemy's encounter end to end: a scene
// file with the game's enemy tree, a player walking into the enemy's view and out again.

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "behaviour_tree/AssetCheck.h"
#include "behaviour_tree/BehaviourRunner.h"
#include "blackboard/Blackboard.h"
#include "blackboard/Keys.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/assets/Template.h"
#include "engine/core/Type.h"
#include "engine/core/Value.h"
#include "engine/scene/GameObject.h"
#include "perception/AIPerceptionBlackboard.h"
#include "perception/AIPerceptionSightConfig.h"
#include "perception/AIPerceptionSourceUtility.h"
#include "tests/perception/PerceptionTestSupport.h"
#include "tests/support/SourceTree.h"

namespace Valmora::Ostrel::Testing {
namespace {

using PerceptionSystem::AIPerceptionBlackboard;
using PerceptionSystem::AIPerceptionSource;

// Passing true for `synced` makes the key a shared one, which the bridge must not bind to.
std::shared_ptr<TransformKey> NamedKey(const std::string& name, bool synced = false) {
    auto key = std::make_shared<TransformKey>();
    key->SetName(name);
    key->IsSync(synced);
    return key;
}

TEST_F(PerceptionTest, TheBridgeBindsToTheAgentsOwnKeyAndWritesEveryTargetChange) {
    auto& bridge = Agent<AIPerceptionBlackboard>("Agent", {0, 0, 0});
    // This key only supplies the name to look for; synchronisation swaps it for the agent's own
    // key object, which GetKey then returns.
    bridge.SetKey(NamedKey("PlayerPos"));
    bridge.SetReplaceable(true);
    // A shared key of the name comes first and is passed over; another class would not fit.
    auto own = NamedKey("PlayerPos");
    // Of the two unshared keys called PlayerPos the first must win, so the order of this list is
    // part of the test.
    bridge.OnSynchronization({NamedKey("Other"), NamedKey("PlayerPos", true), own, NamedKey("PlayerPos")});
    ASSERT_EQ(bridge.GetKey(), own);

    int changes = 0;
    own->SubscribeValueChanged([&] { ++changes; });
    int events = 0;
    // Detect and loss share one counter: the first target adds one, the replacement none and the
    // final null one, making 2. The key changes on all three reports.
    bridge.OnSourceDetect.Subscribe([&](AIPerceptionSource*) { ++events; });
    bridge.OnSourceLoss.Subscribe([&](AIPerceptionSource*) { ++events; });
    AIPerceptionSource& a = Source("A", {0, 1, 4});
    AIPerceptionSource& b = Source("B", {1, 1, 4});

    // Targets are reported by hand and no frame is run, so the agent's own sight can't add reports
    // and disturb the counts.
    bridge.OnTargetUpdated(&a);
    EXPECT_EQ(own->GetValue().Get(), &a.GetTransform());
    bridge.OnTargetUpdated(&b);  // replaced: the key follows, no detect or loss event
    EXPECT_EQ(own->GetValue().Get(), &b.GetTransform());
    EXPECT_EQ(events, 1);
    bridge.OnTargetUpdated(nullptr);
    EXPECT_EQ(own->GetValue().Get(), nullptr);
    EXPECT_EQ(events, 2);
    EXPECT_EQ(changes, 3);
}

/// Answers the enemy tree's messages and counts them.
class EnemyProbe final : public Engine::Component {
    ENGINE_OBJECT(EnemyProbe, Engine::Component)

public:
    int shots = 0;
    int movePoints = 0;
    Engine::Transform* target = nullptr;

    // Must run before the scene text is loaded, because the text names EnemyProbe as a component
    // type. The message names have to match those the enemy tree sends.
    static void Register() {
        const Engine::TypeInfo& type = Engine::TypeRegistry::Register<EnemyProbe>();
        type.AddMessage("InputShoot", [](Engine::Object& self, const Engine::Value*) {
            ++static_cast<EnemyProbe&>(self).shots;
        });
        type.AddMessage("GetMovePoint", [](Engine::Object& self, const Engine::Value*) {
            ++static_cast<EnemyProbe&>(self).movePoints;
        });
        type.AddMessage("SetValueTarget", [](Engine::Object& self, const Engine::Value* value) {
            Engine::Transform* transform = nullptr;
            // A missing value, or one that doesn't cast to a Transform, leaves the previous target
            // in place.
            if (value && value->TryCastTo(transform)) static_cast<EnemyProbe&>(self).target = transform;
        });
    }
};

// The enemy stands at the origin facing +z with its eye at y = 1. That eye lies inside the enemy's
// own capsule, and the enemy is itself a source, so its sight has to skip itself to find the
// player.
constexpr const char* kEncounter = R"({"type": "Scene", "name": "Encounter", "objects": [
    {"name": "Enemy", "tag": "Enemy", "components": [
        {"type": "CapsuleCollider", "center": [0, 1, 0]},
        {"type": "AIPerceptionSource"},
        {"type": "EnemyProbe"},
        {"type": "AIPerceptionBlackboard", "key": "PlayerPos", "configs": [
            {"type": "AIPerceptionSightConfig", "heightOffset": 1, "fov": 90, "range": [2, 8]}]},
        {"type": "BehaviourRunner", "sharedBehaviourTree": "Trees/Enemy.tree.json"}]},
    {"name": "Player", "tag": "Player", "transform": {"position": [0, 1, -6]}, "components": [
        {"type": "SphereCollider", "radius": 0.4},
        {"type": "AIPerceptionSource"}]}]})";

// The player starts 6 m behind, inside the far range of 8 but outside the near range of 2. At (1,
// 1, 5) it is about 5.1 m away and 11 degrees off ahead, within the 45 degree half angle. At z =
// 12 even the ball's near side, at 11.6, is out of range.
TEST_F(PerceptionTest, AnEnemyAttacksWhileThePlayerIsInItsConeAndPatrolsOtherwise) {
    EnemyProbe::Register();
    Engine::SceneLoader::LoadTextInto(*scene, kEncounter, "Encounter.scene.json");
    Engine::GameObject& enemy = *scene->Find("Enemy");
    Engine::Transform& player = scene->Find("Player")->GetTransform();
    auto& probe = *enemy.GetComponent<EnemyProbe>();
    auto& runner = *enemy.GetComponent<BehaviourRunner>();
    std::shared_ptr<TransformKey> playerPos;
    ASSERT_TRUE(runner.GetBlackboard()->TryGetKey("PlayerPos", playerPos));
    EXPECT_EQ(enemy.GetComponent<AIPerceptionBlackboard>()->GetKey(), playerPos);

    const auto run = [this](float seconds) {
        // Counts each Frame call as 0.02 s, so two seconds are about 100 calls. Float rounding can
        // shift that by one, so the checks compare against bounds or earlier counts and not fixed
        // totals.
        for (float t = 0; t < seconds; t += 0.02f) Frame();
    };
    // Behind the enemy and beyond its near range: it patrols.
    run(2.0f);
    EXPECT_EQ(playerPos->GetValue().Get(), nullptr);
    EXPECT_GT(probe.movePoints, 0);
    EXPECT_EQ(probe.shots, 0);

    // In front: the observer aborts the patrol and the enemy targets the player and shoots.
    player.SetPosition({1, 1, 5});
    run(1.0f);
    EXPECT_EQ(playerPos->GetValue().Get(), &player);
    EXPECT_EQ(probe.target, &player);
    // Taken at the end of the attack, so that any later increase can only come from the resumed
    // patrol.
    const int movePointsWhileAttacking = probe.movePoints;
    const int shots = probe.shots;
    EXPECT_GE(shots, 3);

    // Out of range: the key clears and the patrol resumes.
    player.SetPosition({0, 1, 12});
    run(2.0f);
    EXPECT_EQ(playerPos->GetValue().Get(), nullptr);
    // Exact equality means that not one more shot may follow the player's leaving, so the cleared
    // key has to stop the attack before its next shot.
    EXPECT_EQ(probe.shots, shots);
    EXPECT_GT(probe.movePoints, movePointsWhileAttacking);
}

TEST_F(PerceptionTest, SceneFilesNameTheComponentsSensesAndKeysAndTheCheckReadsThemInert) {
    const std::filesystem::path folder = TestSupport::SourceTree() / "tests/perception/scenes";
    // The check has to come before the load further down, since the source registry is shared and
    // loading the same file fills it.
    const AssetCheckResult good = CheckAssetFile(folder / "guard.scene.json");
    EXPECT_TRUE(good.Ok()) << good.error;
    EXPECT_EQ(good.kind, "Scene");
    // Checking ran nothing: the player's source was never registered.
    EXPECT_TRUE(PerceptionSystem::AIPerceptionSourceUtility::Sources().empty());

    // `problem` is searched for as a part of the reported error, so the rest of the message may
    // change without breaking the case.
    const struct {
        const char* file;
        const char* problem;
    } bad[] = {
        {"bad_sight_field.scene.json", "$.objects[0].components[1].configs[0].fieldOfView: unknown field"},
        {"voice_without_audio.scene.json",
         "$: the object \"Guard\": AIVoice needs the component AudioSource on the same object"},
        {"perception_without_runner.scene.json",
         "$: the object \"Guard\": AIPerceptionBlackboard needs the component BehaviourRunner"},
    };
    for (const auto& file : bad) {
        const AssetCheckResult result = CheckAssetFile(folder / file.file);
        EXPECT_NE(result.error.find(file.problem), std::string::npos) << result.error;
    }

    // Loaded for play, the fields arrive where they belong.
    std::string text;
    ASSERT_TRUE(Engine::AssetDatabase::ReadText(folder / "guard.scene.json", text));
    Engine::SceneLoader::LoadTextInto(*scene, text, "guard.scene.json");
    auto& guard = *scene->Find("Guard")->GetComponent<AIPerceptionBlackboard>();
    EXPECT_TRUE(guard.IsReplaceable());
    auto* sight = guard.GetConfig<PerceptionSystem::AIPerceptionSightConfig>();
    ASSERT_NE(sight, nullptr);
    EXPECT_EQ(sight->fov, 120.0f);
    // The range keeps the order written in the file, far value first, and isn't sorted on loading.
    EXPECT_EQ(sight->range.x, 12.0f);
    EXPECT_EQ(sight->range.y, 2.0f);
    // 256 is 1 << 8, a mask that selects layer 8 alone.
    EXPECT_EQ(sight->cullingLayer, 256);
    std::shared_ptr<TransformKey> playerPos;
    ASSERT_TRUE(guard.GetComponent<BehaviourRunner>()->GetBlackboard()->TryGetKey("PlayerPos", playerPos));
    // Compares the pointers: loading must bind the guard to the very key object in its runner's
    // blackboard, not to a copy of the same name.
    EXPECT_EQ(guard.GetKey(), playerPos);
    EXPECT_EQ(PerceptionSystem::AIPerceptionSourceUtility::Sources().size(), 1u);
}

}  // namespace
}  // namespace Valmora::Ostrel::Testing
