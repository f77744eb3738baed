/*
 * Checks the physics queries (casts, all-hit casts, overlaps and collider bounds) against a small
 * scene whose answers can be worked out by hand. The fixture builds a floor, a wall and a trigger
 * ball through the shared scene helpers. The first test sends a table of casts through one
 * dispatcher; the later tests add, move, disable or destroy objects and query again. Several
 * queries follow a change with no Frame() between, so they also check that the change reaches the
 * query at once. The global trigger setting outlives a single cast, so the table loop writes it
 * before each row.
 */
#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "engine/physics/Physics.h"
#include "tests/engine/physics/PhysicsTestScene.h"

namespace {

using Engine::Collider;
using Engine::Physics;
using Engine::QueryTriggerInteraction;
using Engine::RaycastHit;
using Engine::Vector3;

// Not layer 0, where the floor and the ball sit, so a mask can drop the wall and keep the other
// two.
constexpr int kWallLayer = 8;

enum class Cast { Ray, Line, Sphere, Box, Capsule };

// One row of the cast table. distance is read only when expected is set, so miss rows carry 0.
// globalHitsTriggers decides the result only under UseGlobal; the Ignore rows set it to true and
// the Collide rows to false, so they pass only if the explicit policy overrides it.
struct CastCase {
    const char* name;
    Cast cast;
    Vector3 origin;
    Vector3 direction;
    int mask;
    QueryTriggerInteraction triggers;
    bool globalHitsTriggers;
    const char* expected;  // object hit, or null for a miss
    float distance;        // expected distance of the hit
};

// A floor, a wall two units ahead (+z) on its own layer, and a trigger ball one unit behind (-z).
// Casts start at (0, 1, 0); the shapes are 0.5 in radius / half size, so they hit 0.5 earlier.
class PhysicsQueryTest : public EngineTest::PhysicsSceneTest {
protected:
    void SetUp() override {
        PhysicsSceneTest::SetUp();
        // The top face lies at y = -0.5 + 0.5 = 0, so a 0.5 shape cast level from y = 1 keeps 0.5
        // of clearance and cannot hit the floor by accident.
        Box("Floor", {0, -0.5f, 0}, {20, 1, 20});
        // The near face is at z = 2.5 - 0.5 = 2, which gives 2.0 for a ray from z = 0 and 2.0 -
        // 0.5 = 1.5 for the thick shapes.
        Box("Wall", {0, 1, 2.5f}, {10, 4, 1}, kWallLayer);
        // The last argument makes it a trigger. Its near point is at z = -2 + 0.5 = -1.5, so a ray
        // travels 1.5 and a 0.5 shape 1.0.
        Sphere("Ball", {0, 1, -2}, 0.5f, 0, true);
    }

    // Maps a row to the matching query. The shape sizes are fixed here, so the distances in the
    // table depend on them and must change with them.
    bool Run(const CastCase& c, RaycastHit& hit) const {
        const float inf = Engine::Mathf::kInfinity;
        switch (c.cast) {
            case Cast::Ray:
                return Physics::Raycast(c.origin, c.direction, hit, inf, c.mask, c.triggers);
            case Cast::Line:
                // A line needs an end point: ten units along the direction goes well past the wall
                // at z = 2. The hit distance is still expected in world units (2.0), not as a
                // fraction of the line.
                return Physics::Linecast(c.origin, c.origin + c.direction * 10.0f, hit, c.mask, c.triggers);
            case Cast::Sphere:
                return Physics::SphereCast(c.origin, 0.5f, c.direction, hit, inf, c.mask, c.triggers);
            case Cast::Box:
                return Physics::BoxCast(c.origin, {0.5f, 0.5f, 0.5f}, c.direction, hit,
                                        Engine::Quaternion::Identity(), inf, c.mask, c.triggers);
            case Cast::Capsule:
                // The two points are the centres of the end spheres. From y = 1.5 they sit at 1.9
                // and 1.1, so with the 0.5 radius the capsule spans y 0.6 to 2.4 and stays off the
                // floor.
                return Physics::CapsuleCast(c.origin + Vector3{0, 0.4f, 0}, c.origin - Vector3{0, 0.4f, 0},
                                            0.5f, c.direction, hit, inf, c.mask, c.triggers);
        }
        // Reached only by a value outside the enumerators, since each case above returns.
        return false;
    }
};

TEST_F(PhysicsQueryTest, CastsHitMissAndFilterByMaskAndTriggerPolicy) {
    const Vector3 at{0, 1, 0};
    const Vector3 ahead{0, 0, 1};
    const Vector3 behind{0, 0, -1};
    const Vector3 side{1, 0, 0};
    const int all = Physics::kAllLayers;
    // Clears just the wall's bit, so the rows using it look along +z and must find nothing else
    // there.
    const int noWall = ~(1 << kWallLayer);
    const auto global = QueryTriggerInteraction::UseGlobal;
    const auto ignore = QueryTriggerInteraction::Ignore;
    const auto collide = QueryTriggerInteraction::Collide;
    const CastCase cases[] = {
        {"ray hits wall", Cast::Ray, at, ahead, all, global, true, "Wall", 2.0f},
        {"ray misses sideways", Cast::Ray, at, side, all, global, true, nullptr, 0},
        {"ray mask excludes wall", Cast::Ray, at, ahead, noWall, global, true, nullptr, 0},
        {"ray trigger, global on", Cast::Ray, at, behind, all, global, true, "Ball", 1.5f},
        {"ray trigger, global off", Cast::Ray, at, behind, all, global, false, nullptr, 0},
        {"ray trigger ignored", Cast::Ray, at, behind, all, ignore, true, nullptr, 0},
        {"ray trigger forced", Cast::Ray, at, behind, all, collide, false, "Ball", 1.5f},
        {"ray zero direction", Cast::Ray, at, {}, all, global, true, nullptr, 0},
        {"line hits wall", Cast::Line, at, ahead, all, global, true, "Wall", 2.0f},
        {"line mask excludes", Cast::Line, at, ahead, noWall, global, true, nullptr, 0},
        {"line trigger ignored", Cast::Line, at, behind, all, ignore, true, nullptr, 0},
        {"sphere hits wall", Cast::Sphere, at, ahead, all, global, true, "Wall", 1.5f},
        {"sphere misses", Cast::Sphere, {0, 3.8f, 0}, side, all, global, true, nullptr, 0},
        {"sphere mask excludes", Cast::Sphere, at, ahead, noWall, global, true, nullptr, 0},
        {"sphere trigger by policy", Cast::Sphere, at, behind, all, collide, false, "Ball", 1.0f},
        {"sphere trigger ignored", Cast::Sphere, at, behind, all, ignore, true, nullptr, 0},
        {"box hits wall", Cast::Box, at, ahead, all, global, true, "Wall", 1.5f},
        {"box mask excludes", Cast::Box, at, ahead, noWall, global, true, nullptr, 0},
        {"box trigger by policy", Cast::Box, at, behind, all, global, true, "Ball", 1.0f},
        {"box trigger ignored", Cast::Box, at, behind, all, global, false, nullptr, 0},
        {"capsule hits wall", Cast::Capsule, {0, 1.5f, 0}, ahead, all, global, true, "Wall", 1.5f},
        {"capsule mask excludes", Cast::Capsule, {0, 1.5f, 0}, ahead, noWall, global, true, nullptr, 0},
        {"capsule trigger ignored", Cast::Capsule, {0, 1.5f, 0}, behind, all, ignore, true, nullptr, 0},
    };
    for (const CastCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Set before the cast and for each row; otherwise a row would inherit the value left by
        // the one before.
        Physics::SetQueriesHitTriggers(c.globalHitsTriggers);
        RaycastHit hit;
        const bool found = Run(c, hit);
        if (!c.expected) {
            EXPECT_FALSE(found);
            continue;
        }
        // A fatal check, because the lines below dereference the hit. It ends the whole test, so
        // later rows do not run after a missing hit.
        ASSERT_TRUE(found);
        ASSERT_NE(hit.GetGameObject(), nullptr);
        EXPECT_EQ(hit.GetGameObject()->GetName(), c.expected);
        EXPECT_NEAR(hit.distance, c.distance, 0.02f);
        // The normal faces back along the cast.
        EXPECT_LT(Vector3::Dot(hit.normal, c.direction), -0.9f);
    }
}

TEST_F(PhysicsQueryTest, HitObjectIsTheBodysObjectAndCastsIgnoreTheirStartCollider) {
    // A body whose collider sits on a child object: the hit names the child's collider but the
    // body's object.
    Engine::GameObject& crate = scene->CreateGameObject("Crate");
    // The body has no collider of its own. The lid is built at the same world position and then
    // parented, and the distance checked below relies on it staying there.
    crate.GetTransform().SetPosition({-3, 1, 0});
    auto& body = crate.AddComponent<Engine::Rigidbody>();
    body.isKinematic = true;
    Engine::GameObject& lid = Box("Lid", {-3, 1, 0}, {1, 1, 1});
    lid.GetTransform().SetParent(&crate.GetTransform());

    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 1, 0}, {-1, 0, 0}, hit));
    // Two different answers come from one hit: the collider leads to the child that was struck,
    // while GetGameObject() leads to the object carrying the rigidbody.
    EXPECT_EQ(&hit.collider->GetGameObject(), &lid);
    EXPECT_EQ(hit.rigidbody, &body);
    EXPECT_EQ(hit.GetGameObject(), &crate);
    // The lid is one unit wide around x = -3, so its near face is at x = -2.5.
    EXPECT_NEAR(hit.distance, 2.5f, 0.01f);
    EXPECT_NEAR(hit.point.x, -2.5f, 0.01f);

    // From inside the crate the ray sees past it, to the wall beyond.
    Box("FarWall", {-8, 1, 0}, {1, 4, 4});
    // The start point is the centre of the lid, so a query that reported the enclosing collider
    // would name the crate instead of the wall, whose near face is at x = -7.5.
    ASSERT_TRUE(Physics::Raycast({-3, 1, 0}, {-1, 0, 0}, hit));
    EXPECT_EQ(hit.GetGameObject()->GetName(), "FarWall");
    ASSERT_TRUE(Physics::Linecast({-3, 1, 0}, {-10, 1, 0}, hit));
    EXPECT_EQ(hit.GetGameObject()->GetName(), "FarWall");
    // A line of zero length is a miss, even though its point lies inside the lid.
    EXPECT_FALSE(Physics::Linecast({-3, 1, 0}, {-3, 1, 0}));
}

TEST_F(PhysicsQueryTest, QueriesSeeTransformsMovedByCodeAndDisabledCollidersLeave) {
    Engine::GameObject& wall = *scene->Find("Wall");
    // Moves the near face to z = 6.5 - 0.5 = 6. There is no Frame() before the cast, so the query
    // itself has to pick up the new transform.
    wall.GetTransform().SetPosition({0, 1, 6.5f});
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 1, 0}, {0, 0, 1}, hit));
    EXPECT_NEAR(hit.distance, 6.0f, 0.02f);

    wall.GetComponent<Engine::BoxCollider>()->SetEnabled(false);
    // Nothing else stands ahead on this ray, so a miss shows that the disabled collider has left
    // the queries without a frame in between.
    EXPECT_FALSE(Physics::Raycast({0, 1, 0}, {0, 0, 1}));
    wall.GetComponent<Engine::BoxCollider>()->SetEnabled(true);
    // Depth 3 puts the near face at z = 6.5 - 1.5 = 5. Unlike the move and the disabling above,
    // this change is queried after a Frame().
    wall.GetComponent<Engine::BoxCollider>()->size = {10, 4, 3};
    Frame();
    ASSERT_TRUE(Physics::Raycast({0, 1, 0}, {0, 0, 1}, hit));
    EXPECT_NEAR(hit.distance, 5.0f, 0.02f);
}

TEST_F(PhysicsQueryTest, AllHitsAndOverlapsFillCallerBuffersUpToTheirSize) {
    // Five balls in a row along +x, each touching the query sphere at the origin's row.
    for (int i = 0; i < 5; ++i) Sphere("Row" + std::to_string(i), {3.0f + 2.0f * i, 1, 0}, 0.5f);

    std::array<RaycastHit, 8> hits{};
    EXPECT_EQ(Physics::RaycastNonAlloc({0, 1, 0}, {1, 0, 0}, hits), 5);
    // The ray crosses five balls but the buffer holds three: the return value is the number
    // written, not the number found.
    std::array<RaycastHit, 3> fewHits{};
    EXPECT_EQ(Physics::RaycastNonAlloc({0, 1, 0}, {1, 0, 0}, fewHits), 3);
    EXPECT_EQ(Physics::SphereCastNonAlloc({0, 1, 0}, 0.25f, {1, 0, 0}, hits), 5);

    // Layer 0 holds the row, the floor and the trigger ball. The mask matters for the wall, whose
    // nearest edge is only about 2.8 from the sphere centre used below and would otherwise count.
    const int rowMask = 1 << 0;
    std::array<Collider*, 16> big{};
    // Sphere around the row (radius 7 from x = 7 reaches every ball, the floor, not the wall).
    const int everything = Physics::OverlapSphereNonAlloc({7, 1, 0}, 4.6f, big, rowMask);
    // The outer balls are centred 4 away, with their near points at 3.5, inside the 4.6 radius.
    // The floor is 1 below the centre. The trigger ball is more than 6 away, so the trigger policy
    // plays no part.
    EXPECT_EQ(everything, 6);  // five balls and the floor
    std::array<Collider*, 3> small{};
    const int few = Physics::OverlapSphereNonAlloc({7, 1, 0}, 4.6f, small, rowMask);
    EXPECT_EQ(few, 3);
    // Which three are kept is left open; the entries only have to be different colliders, so one
    // collider may not fill two slots.
    EXPECT_NE(small[0], small[1]);
    EXPECT_NE(small[1], small[2]);
    EXPECT_NE(small[0], small[2]);

    // Box overlap: the trigger ball counts by policy, the wall only with its layer.
    EXPECT_EQ(Physics::OverlapBoxNonAlloc({0, 1, -2}, {0.2f, 0.2f, 0.2f}, big, Engine::Quaternion::Identity(),
                                          Physics::kAllLayers, QueryTriggerInteraction::Collide),
              1);
    EXPECT_EQ(Physics::OverlapBoxNonAlloc({0, 1, -2}, {0.2f, 0.2f, 0.2f}, big, Engine::Quaternion::Identity(),
                                          Physics::kAllLayers, QueryTriggerInteraction::Ignore),
              0);
    // The capsule axis is 0.2 in front of the wall's face at z = 2, so the 0.5 radius reaches in.
    // Its lowest point is y = 0.5, above the floor, which is why the layer 0 mask on the next
    // query gives 0.
    EXPECT_EQ(Physics::OverlapCapsuleNonAlloc({0, 1, 1.8f}, {0, 3, 1.8f}, 0.5f, big, 1 << kWallLayer), 1);
    EXPECT_EQ(Physics::OverlapCapsuleNonAlloc({0, 1, 1.8f}, {0, 3, 1.8f}, 0.5f, big, rowMask), 0);
    // The floor is 0.2 below the centre and the radius is 0.3, so they overlap; at y = 5 nothing
    // is within reach.
    EXPECT_TRUE(Physics::CheckSphere({0, 0.2f, 0}, 0.3f));
    EXPECT_FALSE(Physics::CheckSphere({0, 5, 0}, 0.3f));
}

// A query over a layer holding few colliders tests them one by one, over a crowded one it walks
// the broadphase: both must find the same colliders, a body's child colliders included, and follow
// colliders that change layer, move or switch off.
TEST_F(PhysicsQueryTest, OverlapsFindTheSameOnSparseAndCrowdedLayers) {
    constexpr int kSparse = 9;
    Sphere("Near", {0, 1, 4}, 0.5f, kSparse);
    // Ten units from the query centre: it shares the layer but must stay out of the results.
    Sphere("Far", {0, 1, 14}, 0.5f, kSparse);
    Engine::GameObject& body = scene->CreateGameObject("Body");
    body.GetTransform().SetPosition({2, 1, 4});
    body.AddComponent<Engine::Rigidbody>().isKinematic = true;
    for (const char* name : {"ArmA", "ArmB"}) {
        Engine::GameObject& arm = scene->CreateGameObject(name);
        arm.SetLayer(kSparse);
        // Passing false and then setting a local position places the arms relative to the body, at
        // x = 1.5 and 2.5, both inside the query radius of 3.
        arm.GetTransform().SetParent(&body.GetTransform(), false);
        arm.GetTransform().SetLocalPosition({name[3] == 'A' ? -0.5f : 0.5f, 0, 0});
        arm.AddComponent<Engine::SphereCollider>().radius = 0.3f;
    }
    Engine::GameObject& switcher = Sphere("Switcher", {-1, 1, 4}, 0.4f, 0);
    Frame();

    // Runs the same query each time and returns sorted names, so the comparison does not depend on
    // the order in which colliders are found. The 64 slots exceed the 44 colliders the layer holds
    // when crowded, so truncation cannot hide a difference.
    auto found = [&] {
        std::array<Collider*, 64> out{};
        const int n = Physics::OverlapSphereNonAlloc({0, 1, 4}, 3.0f, out, 1 << kSparse);
        std::vector<std::string> names;
        for (int i = 0; i < n; ++i)
            names.push_back(out[static_cast<std::size_t>(i)]->GetGameObject().GetName());
        std::sort(names.begin(), names.end());
        return names;
    };
    const std::vector<std::string> expected{"ArmA", "ArmB", "Near"};
    EXPECT_EQ(found(), expected);
    switcher.SetLayer(kSparse);
    Frame();
    EXPECT_EQ(found(), (std::vector<std::string>{"ArmA", "ArmB", "Near", "Switcher"}));
    switcher.SetLayer(0);
    Frame();
    EXPECT_EQ(found(), expected);

    // Crowd the layer far away: the broadphase path must agree.
    for (int i = 0; i < 40; ++i) Sphere("Crowd" + std::to_string(i), {40.0f + i, 1, 40}, 0.5f, kSparse);
    Frame();
    EXPECT_EQ(found(), expected);

    // And thin it out again, with one collider moved away and one switched off.
    for (int i = 0; i < 40; ++i) Engine::DestroyImmediate(scene->Find("Crowd" + std::to_string(i)));
    Frame();
    // Near ends up 16 units from the query centre and ArmB is switched off, with no Frame() before
    // the query. Only ArmA remains, because Switcher went back to layer 0.
    scene->Find("Near")->GetTransform().SetPosition({0, 1, 20});
    scene->Find("ArmB")->GetComponent<Engine::SphereCollider>()->SetEnabled(false);
    EXPECT_EQ(found(), (std::vector<std::string>{"ArmA"}));
}

TEST_F(PhysicsQueryTest, BoundsFollowScaleRotationAndCentre) {
    Engine::GameObject& post = Box("Post", {4, 2, 4}, {1, 2, 1});
    post.GetTransform().SetLocalScale({2, 1, 1});
    // The offset is in local space and lies on the axis of rotation, so turning the post does not
    // shift it: the world centre is at y = 2 + 1 = 3.
    post.GetComponent<Engine::BoxCollider>()->center = {0, 1, 0};
    post.GetTransform().SetRotation(Engine::Quaternion::Euler(0, 90, 0));
    // Read with no Frame() after the changes. Half of size 1 times scale 2 is 1.0 along local x,
    // and the quarter turn about y carries it onto world z, leaving 0.5 on x.
    const Engine::Bounds bounds = post.GetComponent<Engine::BoxCollider>()->GetBounds();
    EXPECT_NEAR(bounds.center.y, 3.0f, 1e-4f);
    EXPECT_NEAR(bounds.extents.x, 0.5f, 1e-4f);  // the doubled x turned onto z
    EXPECT_NEAR(bounds.extents.z, 1.0f, 1e-4f);
    EXPECT_NEAR(bounds.extents.y, 1.0f, 1e-4f);
}

}  // namespace
