/*
 * Checks how enemies reported to the sensor become the hero's target, when that target may be shot
 * at, and how the stick moves the hero and feeds his animator. The fixture puts a trigger volume
 * and the sensor on a child of the hero. Tests hand contacts straight to the sensor with Enter and
 * Leave, then read the outcome from the mover: EnemyList, EnemyAttack, NearDistance and can_shoot.
 * Each test runs a step or frame before its first contact or key press.
 */
#include <gtest/gtest.h>

#include "engine/animation/AnimationClip.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/physics/CharacterController.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/UIInput.h"
#include "game/gameplay/EnemyAI.h"
#include "game/gameplay/PlayerMove.h"
#include "game/gameplay/PlayerSansoer.h"
#include "game/gameplay/weapon.h"
#include "tests/game/GameplayTestSupport.h"

namespace {

/// The hero at the origin with its sensing child, and enemies placed around it.
class PlayerControlTest : public GameTest::LevelFixture {
protected:
    void SetUp() override {
        LevelFixture::SetUp();
        Engine::GameObject& hero = Make("Hero");
        Engine::GameObject& sensing = Make("Sensing");
        sensing.GetTransform().SetParent(&hero.GetTransform());
        auto& volume = sensing.AddComponent<Engine::SphereCollider>();
        // Enter hands contacts to the sensor itself, so the cases at distance 1000 still count
        // although they lie far outside this radius.
        volume.radius = 20.0f;
        volume.isTrigger = true;
        sensor = &sensing.AddComponent<PlayerSansoer>();
        mover = &hero.AddComponent<PlayerMove>();
    }

    // The third argument of Make is the tag the sensor looks for. The capsule is required as well,
    // because Leave dereferences the enemy's collider.
    EnemyAI& Enemy(const std::string& name, const Engine::Vector3& at) {
        Engine::GameObject& enemy = Make(name, at, "Enemy");
        enemy.AddComponent<Engine::CapsuleCollider>();
        return enemy.AddComponent<EnemyAI>();
    }
    void Enter(EnemyAI& enemy) { Touch(*sensor, enemy.GetGameObject()); }
    void Leave(EnemyAI& enemy) {
        Engine::ComponentCalls::TriggerExit(*sensor, *enemy.GetComponent<Engine::Collider>());
    }
    // Null while the hero has no target.
    Engine::Transform* Target() const { return mover->EnemyAttack.Get(); }

    // Neither pointer owns its component; both belong to objects made in SetUp, which runs anew
    // for each test.
    PlayerSansoer* sensor = nullptr;
    PlayerMove* mover = nullptr;
};

// Enemies enter one by one, and the search runs on each entry. In {5, 7, 5} the third enemy is no
// closer than the first, so index 0 stays. A search accepts only distances below 1000: an enemy at
// exactly 1000 gives no target, while one at 999.5 does.
TEST_F(PlayerControlTest, TheTargetIsTheNearestEnemyAtTheLastChangeAndTheEarlierOnATie) {
    struct Case {
        std::vector<float> distances;  // in order of arrival
        int target;                    // index of the target, -1 for none
    };
    const Case cases[] = {
        {{8, 5}, 1}, {{5, 5}, 0}, {{5, 7, 5}, 0}, {{1000}, -1}, {{1000, 999.5f}, 1},
    };
    for (const Case& c : cases) {
        Step();
        std::vector<EnemyAI*> enemies;
        for (float distance : c.distances) {
            enemies.push_back(&Enemy("Enemy", {0.0f, 0.0f, distance}));
            Enter(*enemies.back());
        }
        Engine::Transform* expected =
            c.target < 0 ? nullptr : &enemies[static_cast<std::size_t>(c.target)]->GetTransform();
        EXPECT_EQ(Target(), expected)
            << "case with " << c.distances.size() << " enemies, first at " << c.distances[0];
        // With no target the distance stands at the search limit of 1000. The {1000} case follows
        // cases that ended at 5, so it also shows that no earlier result leaks into a new search.
        EXPECT_FLOAT_EQ(mover->NearDistance,
                        c.target < 0 ? 1000.0f : c.distances[static_cast<std::size_t>(c.target)]);
        // The next case must start without these enemies, in the scene and in the list alike, or
        // an old one at distance 5 would win against its 1000.
        for (EnemyAI* enemy : enemies) Engine::DestroyImmediate(&enemy->GetGameObject());
        mover->EnemyList.clear();
    }
}

TEST_F(PlayerControlTest, TheTargetIsChosenAgainOnlyWhenTheListChanges) {
    Step();
    EnemyAI& far = Enemy("Far", {0, 0, 8});
    EnemyAI& near = Enemy("Near", {5, 0, 0});
    Enter(far);
    Enter(near);
    ASSERT_EQ(Target(), &near.GetTransform());

    // Far is now at 3 and Near still at 5, so a search made now would pick Far. The step shows
    // that the passing of frames does not start one.
    far.GetTransform().SetPosition({0, 0, 3});
    Step();
    EXPECT_EQ(Target(), &near.GetTransform()) << "moving enemies do not change the target";

    Enter(far);  // a second collider of the same enemy
    EXPECT_EQ(mover->EnemyList.size(), 2u) << "listed once";
    EXPECT_EQ(Target(), &far.GetTransform()) << "but the search ran again";

    Leave(far);
    EXPECT_EQ(Target(), &near.GetTransform());
    log.Clear();
    // Near is the last entry, so taking it out leaves the search nothing to find and the target
    // becomes null.
    mover->RemoevEnemyFromList(&near);
    EXPECT_EQ(Target(), nullptr);
    EXPECT_TRUE(log.Contains("Removet"));
    // Emptied again so that the message of the first removal cannot satisfy or spoil the check on
    // the second.
    log.Clear();
    mover->RemoevEnemyFromList(&near);
    EXPECT_FALSE(log.Contains("Removet")) << "only an enemy that was listed is reported";
}

TEST_F(PlayerControlTest, ASwitchedOffSensorReportsNothingAndKeepsTheList) {
    Step();
    EnemyAI& first = Enemy("First", {0, 0, 4});
    EnemyAI& second = Enemy("Second", {0, 0, 6});
    Enter(first);
    // While this is false the sensor drops both kinds of contact: Second is not added, and First
    // stays listed although it has left.
    sensor->CanGetEnemys = false;
    Enter(second);
    Leave(first);
    EXPECT_EQ(mover->EnemyList.size(), 1u);
    EXPECT_EQ(Target(), &first.GetTransform());

    // Other tags never count.
    sensor->CanGetEnemys = true;
    // At distance 1 the crate is closer than First at 4, so only its tag keeps it out of the list.
    Engine::GameObject& crate = Make("Crate", {0, 0, 1});
    crate.AddComponent<Engine::BoxCollider>();
    Touch(*sensor, crate);
    EXPECT_EQ(mover->EnemyList.size(), 1u);
}

TEST_F(PlayerControlTest, TheHeroFiresOnlyAlongAClearLineAndOtherwiseFacesItsWay) {
    Engine::GameObject& gunObject = Make("Gun");
    gunObject.GetTransform().SetParent(&mover->GetTransform());
    auto& gun = gunObject.AddComponent<weapon>();
    gun.PP = ProjectileTemplate(10);
    gun.MaxPoliteParShoote = 0;
    // The box is 1 wide around x = 6, so it fills 5.5 to 6.5 and stands between the hero at 0 and
    // the enemy at 10.
    Engine::GameObject& wall = Make("Wall", {6, 1, 0});
    wall.AddComponent<Engine::BoxCollider>().size = {1, 4, 4};
    // Starting turned by 45 degrees makes the later check at 0 degrees meaningful: the hero must
    // have turned back himself.
    mover->GetTransform().SetRotation(Engine::Quaternion::Euler(0, 45, 0));
    Step();
    ASSERT_EQ(mover->_Weapon.Get(), &gun);

    EnemyAI& enemy = Enemy("Enemy", {10, 0, 0});
    Enter(enemy);
    Step(2);
    EXPECT_FALSE(mover->can_shoot) << "the wall is in the line of fire";
    EXPECT_EQ(Tagged("Bollet"), 0u);
    EXPECT_TRUE(mover->GetTransform().GetRotation().ExactlyEquals(Engine::Quaternion::Euler(0, 0, 0)))
        << "at rest the hero faces the world's forward axis";

    Engine::DestroyImmediate(&wall);
    Step(2);
    EXPECT_TRUE(mover->can_shoot);
    EXPECT_GE(Tagged("Bollet"), 1u);
    const Engine::Vector3 facing = mover->GetTransform().GetForward();
    // The enemy lies along +x and the hero rested facing +z, so a forward x near 1 means a full
    // quarter turn.
    EXPECT_NEAR(facing.x, 1.0f, 1e-4f) << "turned to the target";
}

TEST_F(PlayerControlTest, TheLineOfFireIsAsWideAsTheShotAndAgreesWithWhatTheShotHits) {
    // A crate beside the line to the target: its near face 0.05 from the line stops a shot of
    // radius 0.1 that a thin line slips past; 0.3 away the shot passes and the target is hit.
    for (const float clearance : {0.05f, 0.3f}) {
        // The previous pass ended with the hero turned by LookAt, while the muzzle made below is
        // meant to lie ahead of him on z, so each pass starts unrotated.
        mover->GetTransform().SetRotation(Engine::Quaternion::Identity());  // the gun points ahead
        Engine::GameObject& gunObject = Make("Gun");
        gunObject.GetTransform().SetParent(&mover->GetTransform());
        Engine::GameObject& muzzle = Make("Muzzle", {0, 1, 0.8f});
        muzzle.GetTransform().SetParent(&gunObject.GetTransform());
        auto& gun = gunObject.AddComponent<weapon>();
        gun.PP = ProjectileTemplate(10);
        gun.pointShoot = Engine::Handle<Engine::Transform>(&muzzle.GetTransform());
        gun.MaxPoliteParShoote = 0;
        gun.FireRate = gun.FireRateTime = 1.0e6f;  // only the one shot fired below
        gun.PPSpeed = 1000.0f;
        // The crate is 1 deep, so its near face is half a unit before its centre: 0.5 + 0.05 - 0.5
        // leaves 0.05 between the face and the line at z = 0.
        Engine::GameObject& crate = Make("Crate", {5, 1, 0.5f + clearance});
        crate.AddComponent<Engine::BoxCollider>().size = {1, 4, 1};
        EnemyAI& enemy = Enemy("Enemy", {10, 0, 0});
        enemy.GetComponent<Engine::CapsuleCollider>()->center = {0, 1, 0};  // spans the muzzle's height
        auto& health = enemy.GetGameObject().AddComponent<HealthManager>();
        Step();
        // In the second pass the hero has already started and the gun of the first pass is
        // destroyed, so the new gun has to be looked up by hand.
        mover->GetWeapon();
        ASSERT_EQ(mover->_Weapon.Get(), &gun);

        Enter(enemy);
        Step();
        // 0.1 is the radius of the shot: 0.05 is too narrow for it, 0.3 is enough.
        const bool clear = clearance > 0.1f;
        EXPECT_EQ(mover->can_shoot, clear) << "crate " << clearance << " from the line";
        // The hero is aimed and the gun fired by hand in both passes, even when can_shoot is
        // false, so that its verdict can be compared with a real hit or miss.
        mover->GetTransform().LookAt(enemy.GetTransform().GetPosition());
        gun.Shoot();
        Step(4);  // the shot's flight
        // A hit takes the template's 10 from a health of 100; a shot stopped by the crate takes
        // nothing.
        EXPECT_EQ(health.health, clear ? 90.0f : 100.0f) << "crate " << clearance << " from the line";

        Engine::DestroyImmediate(&gunObject);
        Engine::DestroyImmediate(&crate);
        Engine::DestroyImmediate(&enemy.GetGameObject());
        mover->EnemyList.clear();
        // Clearing the list does not choose a target. Searching the empty list drops the one that
        // pointed at the destroyed enemy.
        mover->getNearPointToEnemy();
    }
}

TEST_F(PlayerControlTest, TheStickWalksTheHeroPerSecondAndDrivesTheRunParameters) {
    // The box is 1 high around y = -0.5, which puts its top at y = 0, the height the hero is
    // expected to keep.
    Make("Floor", {0.0f, -0.5f, 0.0f}).AddComponent<Engine::BoxCollider>().size = {100.0f, 1.0f, 100.0f};
    Make("Joystick").AddComponent<Engine::Joystick>();
    Engine::GameObject& hero = mover->GetGameObject();
    auto& controller = hero.AddComponent<Engine::CharacterController>();
    controller.center = {0.0f, 1.0f, 0.0f};
    auto animatorController = std::make_shared<Engine::AnimatorController>();
    animatorController->AddParameter("inputX", Engine::AnimatorControllerParameterType::Float);
    animatorController->AddParameter("inputY", Engine::AnimatorControllerParameterType::Float);
    animatorController->AddLayer("Base");
    animatorController->AddState(0, "Run", std::make_shared<Engine::AnimationClip>());
    auto& animator = hero.AddComponent<Engine::Animator>();
    animator.SetRuntimeAnimatorController(animatorController);
    mover->character = Engine::Handle<Engine::CharacterController>(&controller);
    mover->anim = Engine::Handle<Engine::Animator>(&animator);
    constexpr float kSixtieth = 1.0f / 60.0f;
    Frame(kSixtieth);

    Engine::UIInput::KeyDown(Engine::Key::D);
    // 60 frames of 1/60 second make one second, so speed 5 carries the hero 5 units along x.
    for (int i = 0; i < 60; ++i) Frame(kSixtieth);
    Engine::UIInput::KeyUp(Engine::Key::D);
    const Engine::Vector3 at = hero.GetTransform().GetPosition();
    EXPECT_NEAR(at.x, 5.0f, 0.1f) << "speed 5 at full stick for one second";
    EXPECT_NEAR(at.z, 0.0f, 1e-3f);
    EXPECT_NEAR(at.y, 0.0f, 0.05f) << "pressed to the ground, not sunk through it";
    EXPECT_NEAR(hero.GetTransform().GetForward().x, 1.0f, 1e-4f) << "faces its walking direction";
    // The parameter follows the distance walked in one frame, times 200: 5 / 60 * 200 is about
    // 16.67. No frame has run since the key was released, so the value of the last walking frame
    // is still there.
    EXPECT_NEAR(animator.GetFloat("inputX"), 5.0f / 60.0f * 200.0f, 1e-3f);
    EXPECT_FLOAT_EQ(animator.GetFloat("inputY"), 0.0f);

    Engine::UIInput::KeyDown(Engine::Key::S);
    Frame(kSixtieth);
    EXPECT_NEAR(hero.GetTransform().GetForward().z, -1.0f, 1e-4f);
    // S points the stick down, so the same 16.67 appears with a minus sign on the y parameter.
    EXPECT_NEAR(animator.GetFloat("inputY"), -5.0f / 60.0f * 200.0f, 1e-3f);
    Engine::UIInput::KeyUp(Engine::Key::S);
}

}  // namespace
