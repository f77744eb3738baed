/*
 * Runs 2D physics against small scenes built by the fixture: first a table of casts from the
 * origin, then one body pushed, turned and moved, and last a ball falling onto a box. Forces and
 * moves are requested on the body and take effect in the next Frame(), so each group of requests
 * is followed by a Frame() before its results are read. Gravity and the trigger setting are static
 * in Physics2D and hold from one step to the next until set again.
 */
#include "engine/physics2d/Collider2D.h"
#include "engine/physics2d/Physics2D.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "tests/engine/EngineTestSupport.h"

namespace {

using Engine::CapsuleDirection2D;
using Engine::ForceMode2D;
using Engine::Physics2D;
using Engine::RaycastHit2D;
using Engine::Rigidbody2D;
using Engine::Vector2;

constexpr int kCrateLayer = 9;

class Physics2DTest : public EngineTest::SceneTest {
protected:
    // The position is the centre of the box: size 2 at x = 5 spans 4 to 6. The box gets a collider
    // but no body; a test that wants it to move adds a Rigidbody2D itself.
    Engine::GameObject& Box(const char* name, const Vector2& at, const Vector2& size, int layer = 0,
                            bool trigger = false) {
        Engine::GameObject& object = scene->CreateGameObject(name);
        object.SetLayer(layer);
        object.GetTransform().SetPosition({at.x, at.y, 0});
        auto& box = object.AddComponent<Engine::BoxCollider2D>();
        box.size = size;
        box.isTrigger = trigger;
        return object;
    }
};

TEST_F(Physics2DTest, CastsHitMissAndRespectLayerMasksAndTheTriggerSetting) {
    Box("Crate", {5, 0}, {2, 2}, kCrateLayer);  // faces at x = 4
    Box("Mist", {-5, 0}, {2, 2}, 0, true);      // a trigger, faces at x = -4
    Engine::GameObject& round = scene->CreateGameObject("Ball");
    round.GetTransform().SetPosition({0, 6, 0});
    round.AddComponent<Engine::CircleCollider2D>().radius = 1.0f;  // bottom at y = 5

    enum class Cast { Ray, Line, Circle, Box, Capsule };
    // A null expected name means the cast must miss, and the distance is then not looked at.
    struct Case {
        const char* name;
        Cast cast;
        Vector2 direction;
        int mask;
        bool hitTriggers;
        const char* expected;
        // How far the shape's centre travels before its edge touches. The 1 x 1 box reaches half a
        // unit ahead, so it stops at 4 - 0.5 = 3.5 from the crate; the upright capsule reaches a
        // whole unit up, so it stops at 5 - 1 = 4 below the ball.
        float distance;
    };
    const int all = Physics2D::kAllLayers;
    // Every bit set but bit 9, the crate's layer.
    const int noCrate = ~(1 << kCrateLayer);
    const Case cases[] = {
        {"ray hits crate", Cast::Ray, {1, 0}, all, true, "Crate", 4.0f},
        {"ray masked", Cast::Ray, {1, 0}, noCrate, true, nullptr, 0},
        {"ray misses", Cast::Ray, {0, -1}, all, true, nullptr, 0},
        {"ray up hits circle", Cast::Ray, {0, 1}, all, true, "Ball", 5.0f},
        {"ray trigger seen", Cast::Ray, {-1, 0}, all, true, "Mist", 4.0f},
        {"ray trigger unseen", Cast::Ray, {-1, 0}, all, false, nullptr, 0},
        {"line hits crate", Cast::Line, {1, 0}, all, true, "Crate", 4.0f},
        {"line masked", Cast::Line, {1, 0}, noCrate, true, nullptr, 0},
        {"circle hits crate", Cast::Circle, {1, 0}, all, true, "Crate", 3.5f},
        {"circle masked", Cast::Circle, {1, 0}, noCrate, true, nullptr, 0},
        {"circle trigger unseen", Cast::Circle, {-1, 0}, all, false, nullptr, 0},
        {"box hits crate", Cast::Box, {1, 0}, all, true, "Crate", 3.5f},
        {"box hits circle", Cast::Box, {0, 1}, all, true, "Ball", 4.5f},
        {"box masked", Cast::Box, {1, 0}, noCrate, true, nullptr, 0},
        {"capsule hits crate", Cast::Capsule, {1, 0}, all, true, "Crate", 3.5f},
        {"capsule hits circle", Cast::Capsule, {0, 1}, all, true, "Ball", 4.0f},
        {"capsule masked", Cast::Capsule, {1, 0}, noCrate, true, nullptr, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Set for every case, because the value left by the case before would still apply.
        Physics2D::SetQueriesHitTriggers(c.hitTriggers);
        RaycastHit2D hit;
        switch (c.cast) {
            case Cast::Ray:
                hit = Physics2D::Raycast({0, 0}, c.direction, 100.0f, c.mask);
                break;
            case Cast::Line:
                // A line is given by its end point, not by a direction and a length: {1, 0}
                // becomes {20, 0}, well past the crate's face at x = 4.
                hit = Physics2D::Linecast({0, 0}, c.direction * 20.0f, c.mask);
                break;
            case Cast::Circle:
                hit = Physics2D::CircleCast({0, 0}, 0.5f, c.direction, 100.0f, c.mask);
                break;
            case Cast::Box:
                hit = Physics2D::BoxCast({0, 0}, {1, 1}, 0, c.direction, 100.0f, c.mask);
                break;
            case Cast::Capsule:
                // 1 wide, 2 tall: half a unit to the sides, a unit up.
                hit = Physics2D::CapsuleCast({0, 0}, {1, 2}, CapsuleDirection2D::Vertical, 0, c.direction,
                                             100.0f, c.mask);
                break;
        }
        if (!c.expected) {
            EXPECT_FALSE(hit);
            continue;
        }
        ASSERT_TRUE(hit);
        EXPECT_EQ(hit.collider->GetObjectName(), c.expected);
        EXPECT_NEAR(hit.distance, c.distance, 0.02f);
        // The normal points back against the cast. For unit vectors a product below -0.9 allows
        // about 25 degrees off straight.
        EXPECT_LT(Vector2::Dot(hit.normal, c.direction), -0.9f);
    }
    // A box turned 45 degrees reaches further along its diagonal.
    const RaycastHit2D turned = Physics2D::BoxCast({0, 0}, {1, 1}, 45, {1, 0}, 100.0f);
    ASSERT_TRUE(turned);
    // Half the diagonal of a unit square is 0.7071, so the corner touches after 4 - 0.7071 =
    // 3.2929.
    EXPECT_NEAR(turned.distance, 4.0f - 0.70710678f, 0.02f);
}

TEST_F(Physics2DTest, ForcesInBothModesTorqueAndMoves) {
    // Without gravity only the forces applied below change the velocity.
    Engine::Physics2D::SetGravity({0, 0});
    Engine::GameObject& puck = Box("Puck", {0, 0}, {1, 1});
    auto& body = puck.AddComponent<Rigidbody2D>();
    body.mass = 2.0f;
    body.angularDrag = 0.0f;
    Frame();
    body.AddForce({4, 0}, ForceMode2D::Force);
    Frame();
    // A force acts over one step of 0.02: 4 / 2 * 0.02 = 0.04.
    EXPECT_NEAR(body.GetVelocity().x, 4.0f / 2.0f * 0.02f, 1e-5f);
    body.AddForce({4, 0}, ForceMode2D::Impulse);
    Frame();
    // An impulse is divided by the mass alone, not scaled by the step: 4 / 2 = 2, on top of the
    // 0.04 already there.
    EXPECT_NEAR(body.GetVelocity().x, 0.04f + 2.0f, 1e-4f);
    // One step at 2.04 covers 0.0408, so the transform has followed the body.
    EXPECT_GT(puck.GetTransform().GetPosition().x, 0.04f);

    body.SetVelocity({});
    body.AddTorque(1.0f, ForceMode2D::Impulse);
    Frame();
    EXPECT_GT(body.GetAngularVelocity(), 0.0f);  // anticlockwise
    body.SetAngularVelocity(0);
    // Pushes up at a point one unit right of the centre, which both lifts the body (1 / 2 = 0.5)
    // and turns it anticlockwise.
    body.AddForceAtPosition({0, 1}, body.GetPosition() + Vector2{1, 0}, ForceMode2D::Impulse);
    Frame();
    EXPECT_NEAR(body.GetVelocity().y, 0.5f, 1e-4f);
    EXPECT_GT(body.GetAngularVelocity(), 0.0f);

    body.MoveRotation(90);
    body.MovePosition({3, 4});
    // Stops the spin and drift left from above, so that the result comes from the two moves alone.
    // Clearing the velocities does not cancel the moves already requested.
    body.SetAngularVelocity(0);
    body.SetVelocity({});
    Frame();
    EXPECT_NEAR(body.GetRotation(), 90.0f, 1e-3f);
    EXPECT_NEAR(puck.GetTransform().GetEulerAngles().z, 90.0f, 1e-3f);
    EXPECT_NEAR(puck.GetTransform().GetPosition().y, 4.0f, 1e-4f);
    // Relative force along its own +x, which now points along world +y.
    body.AddRelativeForce({1, 0}, ForceMode2D::Impulse);
    Frame();
    EXPECT_NEAR(body.GetVelocity().y, 0.5f, 1e-4f);
    EXPECT_NEAR(body.GetVelocity().x, 0.0f, 1e-4f);

    // Sleeping and waking show at once, with no frame in between.
    body.Sleep();
    EXPECT_TRUE(body.IsSleeping());
    body.WakeUp();
    EXPECT_FALSE(body.IsSleeping());

    // Gravity pulls a body that falls onto a static box and rests there.
    Engine::Physics2D::SetGravity({0, -9.81f});
    Box("Ground", {20, -1}, {10, 1});
    Engine::GameObject& drop = scene->CreateGameObject("Drop");
    drop.GetTransform().SetPosition({20, 3, 0});
    drop.AddComponent<Engine::CircleCollider2D>().radius = 0.5f;
    drop.AddComponent<Rigidbody2D>();
    // 150 steps of 0.02 are 3 seconds. The fall of 3 units takes about 0.8, which leaves the rest
    // for settling.
    for (int i = 0; i < 150; ++i) Frame();
    // The ground's top is at -1 + 0.5 = -0.5, and the ball's centre rests one radius above it, at
    // 0.
    EXPECT_NEAR(drop.GetTransform().GetPosition().y, -0.5f + 0.5f, 0.05f);
}

}  // namespace
