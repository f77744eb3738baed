#include "engine/physics/CharacterController.h"
#include "tests/engine/physics/PhysicsTestScene.h"

namespace {

using Engine::CharacterController;
using Engine::Vector3;

class PhysicsCharacterControllerTest : public EngineTest::PhysicsSceneTest {
protected:
    void SetUp() override {
        PhysicsSceneTest::SetUp();
        Box("Floor", {0, -0.5f, 0}, {40, 1, 40});
        Box("Wall", {0, 1, 2.5f}, {40, 2, 1});  // its face is at z = 2
        Engine::GameObject& player = scene->CreateGameObject("Player");
        controller = &player.AddComponent<CharacterController>();
        controller->center = {0, 1, 0};
        controller->radius = 0.5f;
        controller->height = 2.0f;
    }

    CharacterController* controller = nullptr;
};

TEST_F(PhysicsCharacterControllerTest, SlidesAlongAWallAndStaysOnTheFloor) {
    // The game's per-frame move: walk diagonally into the wall, pressed down by a fixed -2.
    for (int i = 0; i < 60; ++i) {
        controller->Move({0.05f, -2.0f, 0.1f});
        Frame();
    }
    const Vector3 at = controller->GetTransform().GetPosition();
    EXPECT_NEAR(at.z, 2.0f - 0.5f, 0.03f);  // stopped by the wall
    EXPECT_NEAR(at.x, 60 * 0.05f, 0.03f);   // the sideways part slid on
    EXPECT_NEAR(at.y, 0.0f, 0.03f);         // on the floor, not through it
    EXPECT_TRUE(controller->IsGrounded());
    EXPECT_NE(controller->GetCollisionFlags() & Engine::kCollisionSides, 0u);
    EXPECT_TRUE(controller->GetAttachedRigidbody() == nullptr);
}

TEST_F(PhysicsCharacterControllerTest, FallsWhereThereIsNoFloorAndIsPushedOutOfWhatMovedIntoIt) {
    controller->GetTransform().SetPosition({30, 0, 0});  // past the floor's edge
    controller->Move({0, -2.0f, 0});
    EXPECT_FALSE(controller->IsGrounded());
    EXPECT_NEAR(controller->GetTransform().GetPosition().y, -2.0f, 1e-4f);

    // A crate moved by code into the standing character pushes it out sideways.
    controller->GetTransform().SetPosition({0, 0, -5});
    controller->Move({0, -2.0f, 0});
    Box("Crate", {0.8f, 1, -5}, {1, 2, 1});
    controller->Move({0, -2.0f, 0});
    const Vector3 at = controller->GetTransform().GetPosition();
    EXPECT_LT(at.x, 0.8f - 0.5f - 0.5f + 0.02f);
    EXPECT_NEAR(at.y, 0.0f, 0.03f);

    // Triggers never block it.
    Box("Zone", {0, 1, -8}, {4, 4, 1}, 0, true);
    for (int i = 0; i < 10; ++i) controller->Move({0, -2.0f, -0.5f});
    EXPECT_NEAR(controller->GetTransform().GetPosition().z, -10.0f, 0.03f);
}

}  // namespace
