/*
 * Fires a weapon in a small level and counts the projectiles it leaves in the scene, found by
 * their tag. Game time moves only when a test calls Step, which makes the fire interval and the
 * projectile's lifetime exact to the frame. A pull goes through InputShoot, which checks the time
 * and the game-over flag before the burst leaves the muzzle.
 */
#include <gtest/gtest.h>

#include "engine/scene/GameObject.h"
#include "game/gameplay/weapon.h"
#include "tests/game/GameplayTestSupport.h"

namespace {

class WeaponTest : public GameTest::LevelFixture {
protected:
    /// A started weapon at the origin facing +z, with its muzzle at (0, 1, 1).
    weapon& Gun(int maxBurst, float fireRate = 0.25f, float spread = 0.0f) {
        Engine::GameObject& holder = Make("Gun");
        Engine::GameObject& muzzle = Make("Muzzle", {0.0f, 1.0f, 1.0f});
        // As a child of the holder the muzzle turns with the gun, which the flight test relies on
        // when it turns the weapon round.
        muzzle.GetTransform().SetParent(&holder.GetTransform());
        auto& gun = holder.AddComponent<weapon>();
        gun.PP = ProjectileTemplate(10);
        gun.pointShoot = Engine::Handle<Engine::Transform>(&muzzle.GetTransform());
        gun.MaxPoliteParShoote = maxBurst;
        gun.FireRate = fireRate;
        gun.spread = spread;
        gun.Damage = 17;
        // Runs the first frame, which takes the clock from 0 to 0.25 s. Without it a pull would be
        // refused, as time 0 is not past the initial 0.1 s.
        Step();
        return gun;
    }
    std::vector<Engine::GameObject*> Shots() const {
        std::vector<Engine::GameObject*> found;
        scene->FindGameObjectsWithTag("Bollet", found);
        return found;
    }
};

TEST_F(WeaponTest, APullFiresTheWholeBurstAtOnce) {
    struct Case {
        int maxBurst;
        std::size_t projectiles;
    };
    // A pull fires one projectile more than MaxPoliteParShoote: 0 gives 1, 7 gives 8 and 2 gives
    // 3.
    for (const Case& c : {Case{0, 1}, Case{7, 8}, Case{2, 3}}) {
        weapon& gun = Gun(c.maxBurst);
        gun.InputShoot();
        const auto shots = Shots();
        EXPECT_EQ(shots.size(), c.projectiles) << "burst of " << c.maxBurst;
        EXPECT_EQ(gun.PoliteParShoote, c.maxBurst) << "the counter is full again after the burst";
        for (Engine::GameObject* shot : shots) {
            EXPECT_EQ(shot->GetComponent<DamageWeapon>()->Damage, 17);
            EXPECT_TRUE(shot->GetTransform().GetPosition().ExactlyEquals({0.0f, 1.0f, 1.0f}))
                << "no spread: at the muzzle";
        }
        // Shots are counted across the whole scene, so this case's projectiles and gun must be
        // gone before the next case fires.
        for (Engine::GameObject* shot : shots) Engine::DestroyImmediate(shot);
        Engine::DestroyImmediate(&gun.GetGameObject());
    }
}

TEST_F(WeaponTest, APullIsAcceptedOnlyStrictlyAfterTheFireInterval) {
    // The first frame started the clock at 0.25 s: the initial interval (0.1 s) has passed.
    weapon& gun = Gun(0, 0.5f);
    ASSERT_FLOAT_EQ(Engine::Time::GetTime(), 0.25f);
    gun.InputShoot();
    EXPECT_EQ(Shots().size(), 1u);
    // The next pull must come after 0.25 + 0.5 = 0.75 s; a pull at 0.75 s itself is refused.
    EXPECT_FLOAT_EQ(gun.FireRateTime, 0.75f);

    gun.InputShoot();  // same frame
    Step();            // 0.5 s
    gun.InputShoot();
    Step();  // 0.75 s: exactly one interval later is still too early
    gun.InputShoot();
    EXPECT_EQ(Shots().size(), 1u);
    Step();  // 1.0 s
    gun.InputShoot();
    EXPECT_EQ(Shots().size(), 2u);
}

TEST_F(WeaponTest, NoPullBeforeTheInitialIntervalAndNoneOnceTheLevelIsOver) {
    // Built by hand because Gun() would already run a frame and move the clock past 0.
    Engine::GameObject& holder = Make("Gun");
    auto& gun = holder.AddComponent<weapon>();
    gun.PP = ProjectileTemplate(10);
    gun.InputShoot();  // game time 0, not after the initial 0.1 s
    EXPECT_TRUE(Shots().empty());

    auto& level = Make("Level").AddComponent<GameManager>();
    Step();
    level.is_GameOver = true;
    gun.InputShoot();
    // Called directly as well, to show that a finished level also stops a burst that does not come
    // through InputShoot.
    gun.Shoot();
    EXPECT_TRUE(Shots().empty());
    level.is_GameOver = false;
    // Accepted in the same frame as the refused pulls, so those did not start a new fire interval.
    gun.InputShoot();
    EXPECT_EQ(Shots().size(), 8u);
}

TEST_F(WeaponTest, SpreadOffsetsEachProjectileWithinItsSquare) {
    weapon& gun = Gun(7, 0.25f, 0.5f);
    gun.InputShoot();
    bool anyOffset = false;
    for (Engine::GameObject* shot : Shots()) {
        const Engine::Vector3 at = shot->GetTransform().GetPosition();
        EXPECT_LE(std::abs(at.x), 0.5f);
        EXPECT_LE(std::abs(at.y - 1.0f), 0.5f);
        EXPECT_FLOAT_EQ(at.z, 1.0f) << "the offset is across the muzzle only";
        // A single projectile may land on x = 0 by chance, so one offset among the eight is
        // enough.
        anyOffset = anyOffset || at.x != 0.0f;
    }
    EXPECT_TRUE(anyOffset);
}

TEST_F(WeaponTest, ProjectilesFlyForwardAndStrayOnesAreRemoved) {
    // The wall is 1 deep around z = 6, so its near face is at 5.5, 4.5 in front of the muzzle.
    Make("Wall", {0.0f, 1.0f, 6.0f}).AddComponent<Engine::BoxCollider>().size = {10.0f, 4.0f, 1.0f};
    weapon& gun = Gun(0);
    gun.InputShoot();
    Engine::GameObject* shot = Shots().front();
    Step();
    EXPECT_GT(shot->GetTransform().GetPosition().z, 1.0f) << "pushed along the weapon's forward axis";
    Step(4);
    EXPECT_TRUE(Shots().empty()) << "removed at the wall";

    // Away from the wall nothing stops it: it goes when its lifetime is over.
    gun.GetTransform().SetRotation(Engine::Quaternion::Euler(0.0f, 180.0f, 0.0f));
    Step();
    gun.InputShoot();
    shot = Shots().front();
    const float lifeTime = shot->GetComponent<Projectile>()->lifeTime;
    // Stops just short of the lifetime: 2 s at 0.25 s a frame would give 8 - 1 = 7 steps, and the
    // two further steps below pass the end.
    Step(static_cast<int>(lifeTime / kFrame) - 1);
    ASSERT_EQ(Shots().size(), 1u);
    EXPECT_LT(shot->GetTransform().GetPosition().z, -5.0f);
    Step(2);
    EXPECT_TRUE(Shots().empty());
}

}  // namespace
