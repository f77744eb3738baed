/*
 * Checks how rigidbodies turn forces, torques, explosions, gravity and kinematic moves into
 * motion. Tests build bodies with a common helper, request a change, run Frame() and compare
 * velocity or pose with hand-computed values. The expected numbers rely on one Frame() advancing
 * physics by one 0.02 s step, so 50 frames make a second.
 */
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody.h"
#include "tests/engine/physics/PhysicsTestScene.h"

namespace {

using Engine::ForceMode;
using Engine::Quaternion;
using Engine::Rigidbody;
using Engine::Vector3;

class PhysicsRigidbodyTest : public EngineTest::PhysicsSceneTest {
protected:
    // Builds a unit cube with gravity off by default, so only what the test applies moves it.
    // Angular drag is zeroed because the spin checks expect the turning speed to hold.
    Rigidbody& Body(const Vector3& at, float mass = 1.0f, bool gravity = false) {
        Engine::GameObject& object = Box("Body", at, {1, 1, 1});
        auto& body = object.AddComponent<Rigidbody>();
        body.mass = mass;
        body.useGravity = gravity;
        body.angularDrag = 0.0f;
        return body;
    }
};

TEST_F(PhysicsRigidbodyTest, ForceModesScaleByMassAndStepAsTheySay) {
    struct Case {
        ForceMode mode;
        float expectedSpeed;  // after one 0.02 s step, 4 units pushed into 2 kg
    };
    // With 4 units on 2 kg the speeds are 0.04, 0.08, 2 and 4: only Force and Impulse divide by
    // mass, and only Force and Acceleration are multiplied by the step time.
    const Case cases[] = {
        {ForceMode::Force, 4.0f / 2.0f * 0.02f},
        {ForceMode::Acceleration, 4.0f * 0.02f},
        {ForceMode::Impulse, 4.0f / 2.0f},
        {ForceMode::VelocityChange, 4.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        Rigidbody& body = Body({0, 5, 0}, 2.0f);
        Frame();
        body.AddForce({4, 0, 0}, c.mode);
        Frame();
        EXPECT_NEAR(body.GetVelocity().x, c.expectedSpeed, 1e-4f);
        // A continuous force lasts one step only.
        Frame();
        EXPECT_NEAR(body.GetVelocity().x, c.expectedSpeed, 1e-4f);
        // The next row builds its body at the same point, so this one must be gone first or the
        // two cubes would overlap.
        Engine::DestroyImmediate(&body.GetGameObject());
    }
}

TEST_F(PhysicsRigidbodyTest, GravityMovesBodiesAndTransformsFollowBothWays) {
    Rigidbody& falling = Body({0, 50, 0}, 1.0f, true);
    Rigidbody& floating = Body({5, 50, 0}, 1.0f, false);
    for (int i = 0; i < 50; ++i) Frame();
    // Fifty steps give 9.81 m/s. The distance summed in steps is about 5.0 m if velocity is
    // updated before position and 4.8 m the other way round, so the 0.15 tolerance below admits
    // both.
    EXPECT_NEAR(falling.GetVelocity().y, -9.81f, 0.05f);
    // 1 s of free fall, integrated in 50 steps: about 4.9 m.
    EXPECT_NEAR(falling.GetTransform().GetPosition().y, 50.0f - 0.5f * 9.81f, 0.15f);
    EXPECT_FLOAT_EQ(floating.GetTransform().GetPosition().y, 50.0f);

    // A move by code is a teleport seen by the next step.
    falling.GetTransform().SetPosition({20, 80, 0});
    Frame();
    EXPECT_NEAR(falling.GetPosition().x, 20.0f, 1e-4f);
    // The teleport keeps the velocity: after 51 steps (1.02 s) the speed is about 10 m/s, which
    // moves the body 0.2 in this step. Starting again from rest would give only about 0.004.
    EXPECT_NEAR(falling.GetTransform().GetPosition().y, 80.0f - 9.81f * 0.02f * 1.02f, 0.05f);

    // Zero gravity is legal: nothing falls any more.
    Engine::Physics::SetGravity({});
    // Removing gravity does not stop a body that is already falling, so its speed is cleared as
    // well.
    falling.SetVelocity({});
    const float y = falling.GetTransform().GetPosition().y;
    for (int i = 0; i < 10; ++i) Frame();
    EXPECT_FLOAT_EQ(falling.GetTransform().GetPosition().y, y);
}

TEST_F(PhysicsRigidbodyTest, TorquesRelativeForcesAndForcesAtAPointTurnTheBody) {
    Rigidbody& spinner = Body({0, 5, 0});
    Frame();
    spinner.AddTorque({0, 1, 0}, ForceMode::VelocityChange);
    for (int i = 0; i < 50; ++i) Frame();
    // One radian per second about y for one second.
    EXPECT_NEAR(Quaternion::Angle(Quaternion::Identity(), spinner.GetTransform().GetRotation()), 57.3f, 0.5f);

    Rigidbody& turned = Body({10, 5, 0});
    turned.GetTransform().SetRotation(Quaternion::Euler(0, 90, 0));
    Frame();
    turned.AddRelativeForce({0, 0, 1}, ForceMode::VelocityChange);
    turned.AddRelativeTorque({1, 0, 0}, ForceMode::VelocityChange);
    Frame();
    EXPECT_NEAR(turned.GetVelocity().x, 1.0f, 1e-4f);  // its forward is world +x
    EXPECT_NEAR(turned.GetVelocity().z, 0.0f, 1e-4f);
    EXPECT_NEAR(turned.GetAngularVelocity().z, -1.0f, 1e-3f);  // its right is world -z

    Rigidbody& pushed = Body({20, 5, 0});
    Frame();
    // The point is one unit along +x from the centre, so the push along +z both moves the body and
    // turns it about y. 1 unit of impulse on 1 kg gives 1 m/s.
    pushed.AddForceAtPosition({0, 0, 1}, {21, 5, 0}, ForceMode::Impulse);
    Frame();
    EXPECT_NEAR(pushed.GetVelocity().z, 1.0f, 1e-4f);
    EXPECT_GT(pushed.GetAngularVelocity().Magnitude(), 0.5f);
}

TEST_F(PhysicsRigidbodyTest, ExplosionPushesAwayFadingWithDistanceAndLiftsWithTheModifier) {
    Rigidbody& near = Body({3, 0, 0});
    Rigidbody& far = Body({0, 0, 8});
    Frame();
    // Nearest points are 2.5 and 7.5 away; radius 5 reaches only the first, at half strength.
    near.AddExplosionForce(10, {0, 0, 0}, 5, 0, ForceMode::VelocityChange);
    far.AddExplosionForce(10, {0, 0, 0}, 5, 0, ForceMode::VelocityChange);
    Frame();
    // Strength falls off linearly from the centre: 10 * (1 - 2.5 / 5) = 5.
    EXPECT_NEAR(near.GetVelocity().x, 5.0f, 1e-3f);
    EXPECT_NEAR(near.GetVelocity().y, 0.0f, 1e-3f);
    EXPECT_NEAR(far.GetVelocity().Magnitude(), 0.0f, 1e-6f);

    Rigidbody& lifted = Body({-3, 0, 0});
    Frame();
    // The modifier lowers only the origin of the push. The nearest point is still found from the
    // real centre, so the direction is (-2.5, 2.5, 0), an even 45 degrees.
    lifted.AddExplosionForce(10, {0, 0, 0}, 0, 2.5f, ForceMode::VelocityChange);
    Frame();
    // Radius 0: full strength, directed from (0, -2.5, 0) to the nearest point (-2.5, 0, 0).
    EXPECT_NEAR(lifted.GetVelocity().x, -10.0f * 0.70710678f, 1e-3f);
    EXPECT_NEAR(lifted.GetVelocity().y, 10.0f * 0.70710678f, 1e-3f);
}

TEST_F(PhysicsRigidbodyTest, KinematicBodiesMoveByMovesOnlyAndSleepHolds) {
    Rigidbody& mover = Body({0, 5, 0});
    mover.isKinematic = true;
    Frame();
    // Must have no effect: 100 m/s for one step would add 2 units to the x position checked below.
    mover.AddForce({100, 0, 0}, ForceMode::VelocityChange);
    mover.MovePosition({1, 5, 0});
    mover.MoveRotation(Quaternion::Euler(0, 45, 0));
    EXPECT_FLOAT_EQ(mover.GetTransform().GetPosition().x, 0.0f);  // applied by the next step
    Frame();
    EXPECT_NEAR(mover.GetTransform().GetPosition().x, 1.0f, 1e-5f);
    EXPECT_NEAR(mover.GetTransform().GetEulerAngles().y, 45.0f, 1e-3f);
    // A second step shows that the move was used up once and left no velocity behind.
    Frame();
    EXPECT_NEAR(mover.GetTransform().GetPosition().x, 1.0f, 1e-5f);

    Rigidbody& sleeper = Body({10, 5, 0}, 1.0f, true);
    Frame();
    sleeper.Sleep();
    EXPECT_TRUE(sleeper.IsSleeping());
    const float y = sleeper.GetTransform().GetPosition().y;
    for (int i = 0; i < 10; ++i) Frame();
    EXPECT_FLOAT_EQ(sleeper.GetTransform().GetPosition().y, y);
    sleeper.WakeUp();
    EXPECT_FALSE(sleeper.IsSleeping());
    for (int i = 0; i < 10; ++i) Frame();
    // Ten steps are 0.2 s, a fall of about 0.2 from rest, so 0.1 is a comfortable lower bound.
    EXPECT_LT(sleeper.GetTransform().GetPosition().y, y - 0.1f);
}

}  // namespace
