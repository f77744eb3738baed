/*
 * Builds enemies in code, each with a small behaviour tree loaded from JSON text, and checks how
 * they patrol, aim, shoot and die. The tree sends one method name to the enemy, and blackboard
 * keys link the two: the tests read the move point and death keys and write the player's position.
 * The fixture completes the enemy before activating it; a test then steps frames so that the tree
 * runs, and reads the outcome from the enemy and the scene. Deaths come from repeated hits on the
 * health component, and their effects are looked for in the level's and the player's enemy lists,
 * the door and the pickups.
 */
#include <gtest/gtest.h>

#include "behaviour_tree/BehaviourRunner.h"
#include "behaviour_tree/BehaviourTreeFile.h"
#include "blackboard/Blackboard.h"
#include "blackboard/Keys.h"
#include "engine/animation/AnimationClip.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/core/Random.h"
#include "engine/physics/CharacterController.h"
#include "game/gameplay/EnemyAI.h"
#include "game/gameplay/PlayerMove.h"
#include "game/gameplay/PlayerSansoer.h"
#include "game/gameplay/weapon.h"
#include "tests/game/GameplayTestSupport.h"

namespace {

using Valmora::Ostrel::BehaviourRunner;
using Valmora::Ostrel::BoolKey;
using Valmora::Ostrel::TransformKey;

/// The tree contract's keys; `deathKey` is the text of the "Is_Death" entry (or another key).
std::string TreeText(const std::string& deathKey, const std::string& method) {
    // The comma is added together with the death key, so an empty `deathKey` still gives a valid
    // JSON list of three keys.
    return R"({"type": "BehaviourTree", "blackboard": {"type": "Blackboard", "keys": [
        {"type": "SelfKey", "name": "Self"}, {"type": "TransformKey", "name": "MovePointsRandome"},
        {"type": "TransformKey", "name": "PlayerPos"})" +
           (deathKey.empty() ? "" : ", " + deathKey) + R"(]},
        "root": {"type": "SequencerNode", "children": [
            {"type": "SendMessageTask", "receiver": "Self", "methodName": ")" +
           method + R"("}]}})";
}
const std::string kDeathKey = R"({"type": "BoolKey", "name": "Is_Death"})";

class EnemyAITest : public GameTest::LevelFixture {
protected:
    /// An enemy at (4, 0, 6) whose tree sends `method` to it every tick, with a capsule, a body,
    /// health, a gun, pickups to drop and an animator with a death layer (2). Without `linkRunner`
    /// its `behaviourRunner` field is left for the enemy to find.
    EnemyAI& Enemy(const std::string& deathKey = kDeathKey, const std::string& method = "Nothing",
                   bool linkRunner = true) {
        Engine::GameObject& object = Make("Enemy", {4.0f, 0.0f, 6.0f}, "Enemy");
        // Inactive while it is put together and active again only at the end, so the enemy starts
        // with its fields set and its gun already a child.
        object.SetActive(false);
        auto& runner = object.AddComponent<BehaviourRunner>();
        runner.SetSharedBehaviourTree(
            Valmora::Ostrel::LoadBehaviourTreeFromText(TreeText(deathKey, method), "enemy.tree.json"));
        object.AddComponent<Engine::CapsuleCollider>();
        object.AddComponent<Engine::Rigidbody>().isKinematic = true;
        object.AddComponent<HealthManager>();
        auto controller = std::make_shared<Engine::AnimatorController>();
        for (const char* layer : {"Base", "Upper", "Death"}) {
            // Each layer starts at weight 0, so the weight of 1 that the death test finds on layer
            // 2 must have been set by the enemy.
            controller->AddLayer(layer, 0.0f);
            controller->AddState(controller->GetLayers().size() - 1, "Idle",
                                 std::make_shared<Engine::AnimationClip>());
        }
        auto& animator = object.AddComponent<Engine::Animator>();
        animator.SetRuntimeAnimatorController(controller);
        auto& enemy = object.AddComponent<EnemyAI>();
        if (linkRunner) enemy.behaviourRunner = Engine::Handle<BehaviourRunner>(&runner);
        enemy.EnemyAnim = Engine::Handle<Engine::Animator>(&animator);
        enemy.damage = 25;
        enemy.CoinsObj = Pickup("coins");
        enemy.healthObj = Pickup("GetHealth");
        for (int i = 0; i < 3; ++i) {
            enemy.MovePoints.emplace_back(
                &Make("Point" + std::to_string(i), {static_cast<float>(i), 0, 0}).GetTransform());
        }
        // The muzzle sits in front of the capsule, so the enemy's own shots leave it untouched.
        Engine::GameObject& gun = Make("EnemyGun", {0.0f, 1.0f, 0.8f});
        // `false` keeps the gun's position as an offset from the enemy: (4, 0, 6) plus (0, 1, 0.8)
        // puts it at (4, 1, 6.8).
        gun.GetTransform().SetParent(&object.GetTransform(), false);
        auto& held = gun.AddComponent<weapon>();
        held.PP = ProjectileTemplate(10);
        held.MaxPoliteParShoote = 0;
        object.SetActive(true);
        return enemy;
    }
    std::shared_ptr<Engine::Template> Pickup(const std::string& tag) {
        Engine::GameObject& pickup = Make(tag, {}, tag);
        pickup.AddComponent<Engine::SphereCollider>().isTrigger = true;
        auto made = Engine::Template::FromObject(pickup);
        // Only the template may remain: a pickup left in the scene would carry the same tag and be
        // counted among the drops.
        Engine::DestroyImmediate(&pickup);
        return made;
    }
    // Records a failure and returns null when the key is missing or of another class; gtest's
    // fatal assertions cannot be used in a function that returns a value.
    template <class K>
    static std::shared_ptr<K> KeyOf(EnemyAI& enemy, const char* name) {
        std::shared_ptr<K> key;
        if (!enemy.GetBlackboard() || !enemy.GetBlackboard()->TryGetKey(name, key))
            ADD_FAILURE() << "no key " << name;
        return key;
    }
    // Hits until health is 0 or less, so each hit must lower it or the loop never ends. From 100,
    // two hits of 50 reach exactly 0.
    void Kill(EnemyAI& enemy) {
        HealthManager& health = *enemy.GetComponent<HealthManager>();
        while (health.health > 0.0f) Hit(health, 50);
    }
};

TEST_F(EnemyAITest, TheTreeReachesTheThreeActionsByName) {
    EnemyAI& patrol = Enemy(kDeathKey, "GetMovePoint");
    Engine::GameObject& hero = Make("Hero", {4.0f, 0.0f, 0.0f});
    // Set beforehand so that the null target expected below shows that GetMovePoint cleared it.
    patrol.target = Engine::Handle<Engine::Transform>(&hero.GetTransform());
    Step(2);
    const Engine::Transform* point = KeyOf<TransformKey>(patrol, "MovePointsRandome")->GetValue().Get();
    ASSERT_NE(point, nullptr);
    EXPECT_NE(std::find(patrol.MovePoints.begin(), patrol.MovePoints.end(), point), patrol.MovePoints.end());
    EXPECT_EQ(patrol.target.Get(), nullptr) << "patrolling stops facing the player";

    EnemyAI& attacker = Enemy(kDeathKey, "SetValueTarget", /*linkRunner=*/false);  // found beside it
    Step();
    KeyOf<TransformKey>(attacker, "PlayerPos")
        ->SetValue(Engine::Handle<Engine::Transform>(&hero.GetTransform()));
    Step();
    EXPECT_EQ(attacker.target.Get(), &hero.GetTransform());
    const Engine::Vector3 facing = attacker.GetTransform().GetForward();
    // The enemy stands at (4, 0, 6) and the hero at (4, 0, 0), so the direction between them is
    // (0, 0, -6), or -1 in z once normalized.
    EXPECT_NEAR(facing.z, -1.0f, 1e-4f) << "turned to the hero every frame";
    KeyOf<TransformKey>(attacker, "PlayerPos")->SetValue(nullptr);
    Step();
    EXPECT_EQ(attacker.target.Get(), nullptr);

    EnemyAI& shooter = Enemy(kDeathKey, "InputShoot");
    Step();
    // The fixture never fills this list, so its single entry is one the enemy collected itself.
    ASSERT_EQ(shooter.weaponEnemy.size(), 1u);
    std::vector<Engine::GameObject*> shots;
    scene->FindGameObjectsWithTag("Bollet", shots);
    ASSERT_FALSE(shots.empty());
    EXPECT_EQ(shots.back()->GetComponent<DamageWeapon>()->Damage, 25)
        << "the enemy's damage is written into its weapons";
}

TEST_F(EnemyAITest, DeathLeavesBothListsOpensTheDoorAndDropsPickups) {
    auto& level = Make("GameManager").AddComponent<GameManager>();
    Engine::GameObject& door = Make("Door", {}, "Door");
    door.AddComponent<Engine::BoxCollider>();
    level.Door = Engine::Handle<Engine::Animator>(&door.AddComponent<Engine::Animator>());
    Engine::GameObject& hero = Make("Hero");
    Make("Sensing").GetTransform().SetParent(&hero.GetTransform());
    auto& sensor = hero.GetTransform().GetChild(0)->GetGameObject().AddComponent<PlayerSansoer>();
    auto& mover = hero.AddComponent<PlayerMove>();
    EnemyAI& enemy = Enemy();
    Engine::Random::InitState(17);  // fixed tosses
    Step();
    // Raised by hand in place of a real trigger contact; it puts the enemy into the player's list,
    // which death must empty again.
    sensor.EnterEnemy.Raise(&enemy);
    ASSERT_EQ(mover.EnemyList.size(), 1u);
    ASSERT_EQ(level.All_Enemys.size(), 1u);

    Kill(enemy);
    EXPECT_TRUE(KeyOf<BoolKey>(enemy, "Is_Death")->GetValue());
    EXPECT_TRUE(level.All_Enemys.empty());
    EXPECT_TRUE(mover.EnemyList.empty());
    EXPECT_EQ(mover.EnemyAttack.Get(), nullptr);
    EXPECT_TRUE(door.GetComponent<Engine::BoxCollider>()->isTrigger)
        << "the last enemy's death opens the door";
    EXPECT_FLOAT_EQ(enemy.EnemyAnim->GetLayerWeight(2), 1.0f);
    EXPECT_EQ(Tagged("coins"), 5u);
    // The toss decides between zero and one health pickup, so both counts pass, but the flag has
    // to agree with what was dropped.
    const std::size_t healthDrops = Tagged("GetHealth");
    EXPECT_LE(healthDrops, 1u);
    EXPECT_EQ(enemy.isSetHealthObj, healthDrops == 1);

    // The coins need these frames to land, and the collider and body are checked only after them.
    Step(4);
    EXPECT_EQ(enemy.GetComponent<Engine::CapsuleCollider>(), nullptr);
    EXPECT_EQ(enemy.GetComponent<Engine::Rigidbody>(), nullptr);
    EXPECT_TRUE(enemy.GetGameObject().IsActiveSelf()) << "the corpse stays";
    std::vector<Engine::GameObject*> coins;
    scene->FindGameObjectsWithTag("coins", coins);
    for (Engine::GameObject* coin : coins) {
        const Engine::Vector3 at = coin->GetTransform().GetPosition();
        EXPECT_NEAR(at.y, 1.0f, 1e-4f) << "landed at height 1";
        // Measured from the enemy's place at (4, 0, 6): coins may lie between 2 and 6 in x and
        // between 4 and 8 in z.
        EXPECT_LE(std::abs(at.x - 4.0f), 2.0f);
        EXPECT_LE(std::abs(at.z - 6.0f), 2.0f);
    }

    // Later deaths drop five more coins or, on the health toss, nothing; never a second pickup.
    for (int i = 0; i < 12; ++i) {
        const std::size_t before = Tagged("coins");
        enemy.SetCoinsDeath();
        const std::size_t added = Tagged("coins") - before;
        EXPECT_TRUE(added == 0 || added == 5) << added;
    }
    EXPECT_LE(Tagged("GetHealth"), 1u);
    // Depends on the seed set above: drawing more or fewer random numbers before or during these
    // calls shifts the tosses and can change the result.
    EXPECT_TRUE(enemy.isSetHealthObj) << "twelve tosses all missed the health pickup";
}

TEST_F(EnemyAITest, AnAttackingEnemysShotsFlyToTheHeroAndHurtIt) {
    // Six units along +z from the enemy, which is the way it faces at the start, so its shots
    // reach the hero without a turn.
    Engine::GameObject& hero = Make("Hero", {4.0f, 0.0f, 12.0f});
    hero.AddComponent<Engine::CharacterController>().center = {0.0f, 1.0f, 0.0f};
    auto& heroHealth = hero.AddComponent<HealthManager>();
    EnemyAI& enemy = Enemy(kDeathKey, "InputShoot");
    Step(8);
    EXPECT_LT(heroHealth.health, 100.0f);
    // Hits of 25 leave 75, 50 and so on, with remainder 0; a single hit of 10 would leave 90, and
    // 90 % 25 is 15.
    EXPECT_EQ(static_cast<int>(heroHealth.health) % 25, 0) << "each hit carries the enemy's damage";
    EXPECT_FLOAT_EQ(enemy.GetComponent<HealthManager>()->health, 100.0f) << "its own shots do not hurt it";
    std::vector<Engine::GameObject*> shots;
    scene->FindGameObjectsWithTag("Bollet", shots);
    for (Engine::GameObject* shot : shots) {
        EXPECT_LT(shot->GetTransform().GetPosition().z, 11.5f) << "every shot that reached the hero is gone";
    }
}

TEST_F(EnemyAITest, WithoutTheDeathKeyAnEnemyNeverDies) {
    auto& level = Make("GameManager").AddComponent<GameManager>();
    EnemyAI& keyless = Enemy("");
    // Has the right name but the wrong class, so a lookup by name alone would not be enough to
    // make this enemy mortal.
    EnemyAI& otherClass = Enemy(R"({"type": "IntKey", "name": "Is_Death"})");
    Step();
    ASSERT_EQ(level.All_Enemys.size(), 2u);
    for (EnemyAI* enemy : {&keyless, &otherClass}) {
        Kill(*enemy);
        // Kill stops at 0, and this third hit takes health to -50, which shows that hits still
        // count on an enemy that has not died.
        Hit(*enemy->GetComponent<HealthManager>(), 50);
        EXPECT_LT(enemy->GetComponent<HealthManager>()->health, 0.0f);
    }
    // Gives the enemies one more frame after the hits, so a death handled late would show in the
    // checks below.
    Step();
    EXPECT_EQ(level.All_Enemys.size(), 2u);
    EXPECT_EQ(Tagged("coins"), 0u);
    EXPECT_NE(keyless.GetComponent<Engine::CapsuleCollider>(), nullptr);
    EXPECT_NE(otherClass.GetComponent<Engine::CapsuleCollider>(), nullptr);
}

}  // namespace
