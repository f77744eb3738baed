#include <array>
#include <cstdio>
#include <filesystem>

#include "engine/assets/AssetDatabase.h"
#include "engine/assets/Template.h"
#include "engine/core/Debug.h"
#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/NavMeshData.h"
#include "engine/navigation/NavMeshSettings.h"
#include "engine/navigation/NavigationTypes.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "tests/engine/EngineTestSupport.h"

namespace {

using Engine::NavMesh;
using Engine::NavMeshAgent;
using Engine::NavMeshPath;
using Engine::NavMeshPathStatus;
using Engine::Vector3;

// A 20 x 20 floor with a 12-wide wall across its middle (z = 0), and a separate platform (an
// island) off to the east.
class NavMeshTest : public EngineTest::SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        Box("Floor", {0, -0.5f, 0}, {20, 1, 20});
        Box("Wall", {0, 1, 0}, {12, 2, 1});
        Box("Island", {30, -0.5f, 0}, {6, 1, 6});
        ASSERT_TRUE(NavMesh::Bake(*scene));
    }
    void TearDown() override {
        SceneTest::TearDown();
        EXPECT_FALSE(NavMesh::HasNavMesh()) << "the mesh should go with its scene";
    }

    Engine::GameObject& Box(const char* name, const Vector3& at, const Vector3& size) {
        Engine::GameObject& object = scene->CreateGameObject(name);
        object.GetTransform().SetPosition(at);
        object.AddComponent<Engine::BoxCollider>().size = size;
        return object;
    }
    NavMeshAgent& Agent(const char* name, const Vector3& at, float speed = 6.0f) {
        Engine::GameObject& object = scene->CreateGameObject(name);
        object.GetTransform().SetPosition(at);
        auto& agent = object.AddComponent<NavMeshAgent>();
        agent.speed = speed;
        agent.acceleration = 20.0f;
        return agent;
    }
    // Runs frames until `done` or a time limit; returns the frames run.
    template <class Done>
    int RunUntil(Done done, int limit = 600) {
        int frames = 0;
        while (frames < limit && !done()) {
            Frame();
            ++frames;
        }
        return frames;
    }
};

TEST_F(NavMeshTest, PathsAroundAnObstacleToAnIslandAndFromNowhere) {
    NavMeshPath path;
    ASSERT_TRUE(NavMesh::CalculatePath({0, 0, -5}, {0, 0, 5}, NavMesh::kAllAreas, path));
    EXPECT_EQ(path.GetStatus(), NavMeshPathStatus::PathComplete);
    ASSERT_GE(path.GetCorners().size(), 3u);  // it has to turn round the wall's end
    EXPECT_NEAR(path.GetCorners().front().z, -5.0f, 0.05f);
    EXPECT_NEAR(path.GetCorners().back().z, 5.0f, 0.05f);
    EXPECT_GT(path.GetLength(), 2.0f * std::sqrt(6.0f * 6.0f + 5.0f * 5.0f) - 0.5f);
    for (const Vector3& corner : path.GetCorners()) {
        EXPECT_FALSE(std::abs(corner.x) < 6.0f && std::abs(corner.z) < 0.5f) << "a corner inside the wall";
    }
    std::array<Vector3, 2> two{};
    EXPECT_EQ(path.GetCornersNonAlloc(two), 2);

    ASSERT_TRUE(NavMesh::CalculatePath({0, 0, -5}, {30, 0, 0}, NavMesh::kAllAreas, path));
    EXPECT_EQ(path.GetStatus(), NavMeshPathStatus::PathPartial);
    EXPECT_LT(path.GetCorners().back().x, 10.0f);  // ends on the main floor, at its east edge
    EXPECT_GT(path.GetCorners().back().x, 8.5f);

    EXPECT_FALSE(NavMesh::CalculatePath({0, 0, -50}, {0, 0, 5}, NavMesh::kAllAreas, path));
    EXPECT_EQ(path.GetStatus(), NavMeshPathStatus::PathInvalid);
    EXPECT_TRUE(path.GetCorners().empty());
    // No walkable area in the mask: nothing to stand on.
    EXPECT_FALSE(NavMesh::CalculatePath({0, 0, -5}, {0, 0, 5}, 1 << 3, path));
}

TEST_F(NavMeshTest, SamplesTheNearestPointWithinADistance) {
    Engine::NavMeshHit hit;
    // 1.5 above the floor: found within 2, not within 1.
    ASSERT_TRUE(NavMesh::SamplePosition({2, 1.5f, -5}, hit, 2.0f, NavMesh::kAllAreas));
    EXPECT_NEAR(hit.position.y, 0.0f, 0.2f);
    EXPECT_NEAR(hit.position.x, 2.0f, 0.05f);
    EXPECT_NEAR(hit.distance, 1.5f, 0.2f);
    EXPECT_EQ(hit.mask, 1);
    EXPECT_FALSE(NavMesh::SamplePosition({2, 1.5f, -5}, hit, 1.0f, NavMesh::kAllAreas));
    EXPECT_FALSE(NavMesh::SamplePosition({2, 0, -5}, hit, 2.0f, 1 << 4));
    // Next to the wall the mesh keeps an agent's radius away from it.
    ASSERT_TRUE(NavMesh::SamplePosition({0, 0, -0.6f}, hit, 1.0f, NavMesh::kAllAreas));
    EXPECT_LT(hit.position.z, -0.9f);
    EXPECT_TRUE(NavMesh::IsOnNavMesh({3, 0, 4}));
    EXPECT_FALSE(NavMesh::IsOnNavMesh({15, 0, 0}));
}

TEST_F(NavMeshTest, AgentReachesItsDestinationAndStopsWhenStopped) {
    NavMeshAgent& agent = Agent("Walker", {-5, 0, -5});
    Frame();
    ASSERT_TRUE(agent.IsOnNavMesh());
    EXPECT_EQ(agent.GetRemainingDistance(), 0.0f);
    ASSERT_TRUE(agent.SetDestination({5, 0, 5}));
    EXPECT_TRUE(agent.IsPathPending());
    Frame();
    EXPECT_FALSE(agent.IsPathPending());
    EXPECT_TRUE(agent.HasPath());
    EXPECT_EQ(agent.GetPathStatus(), NavMeshPathStatus::PathComplete);
    EXPECT_GT(agent.GetRemainingDistance(), 14.0f);

    // Stopped half way: it comes to rest and stays.
    RunUntil([&] { return agent.GetRemainingDistance() < 8.0f; });
    agent.SetStopped(true);
    for (int i = 0; i < 30; ++i) Frame();
    const Vector3 rest = agent.GetTransform().GetPosition();
    const float left = agent.GetRemainingDistance();
    for (int i = 0; i < 30; ++i) Frame();
    EXPECT_LT(Vector3::Distance(agent.GetTransform().GetPosition(), rest), 1e-3f);
    EXPECT_NEAR(agent.GetRemainingDistance(), left, 1e-3f);
    EXPECT_TRUE(agent.HasPath());

    agent.SetStopped(false);
    const int frames =
        RunUntil([&] { return !agent.IsPathPending() && agent.GetRemainingDistance() < 1e-2f; });
    EXPECT_LT(frames, 600);
    // The mesh's heights are good to a voxel (cell height 1/12 here).
    const Vector3 end = agent.GetTransform().GetPosition();
    EXPECT_LT(Vector3::Distance({end.x, 0, end.z}, {5, 0, 5}), 0.02f);
    EXPECT_NEAR(end.y, 0.0f, 0.1f);
    // It faces where it last walked: towards +z or +x, never back.
    EXPECT_GT(Vector3::Dot(agent.GetTransform().GetForward(), Vector3{1, 0, 1}), 0.0f);
    for (int i = 0; i < 20; ++i) Frame();
    EXPECT_LT(agent.GetRemainingDistance(), 1e-2f);
}

TEST_F(NavMeshTest, AgentsKeepApartAndNeverCrossWalls) {
    NavMeshAgent& east = Agent("East", {-8, 0, -4});
    NavMeshAgent& west = Agent("West", {8, 0, -4});
    NavMeshAgent& through = Agent("Through", {0, 0, -3});
    Frame();
    ASSERT_TRUE(east.SetDestination({8, 0, -4}));
    ASSERT_TRUE(west.SetDestination({-8, 0, -4}));
    ASSERT_TRUE(through.SetDestination({0, 0, 3}));  // the wall is in the way
    float closest = 1e9f;
    for (int i = 0; i < 400; ++i) {
        // Code turning an agent (to face a target) does not disturb its path.
        through.GetTransform().LookAt({20, 0, 20});
        Frame();
        closest = std::min(
            closest, Vector3::Distance(east.GetTransform().GetPosition(), west.GetTransform().GetPosition()));
        const Vector3 p = through.GetTransform().GetPosition();
        ASSERT_FALSE(std::abs(p.x) < 6.0f + 0.4f && std::abs(p.z) < 0.5f + 0.4f)
            << "walked into the wall at frame " << i;
    }
    EXPECT_GT(closest, 0.9f * (east.radius + west.radius));
    EXPECT_LT(Vector3::Distance(east.GetTransform().GetPosition(), {8, 0, -4}), 0.3f);
    EXPECT_LT(Vector3::Distance(west.GetTransform().GetPosition(), {-8, 0, -4}), 0.3f);
    EXPECT_LT(Vector3::Distance(through.GetTransform().GetPosition(), {0, 0, 3}), 0.3f);

    // A destination on the island is reachable only in part.
    ASSERT_TRUE(east.SetDestination({30, 0, 0}));
    Frame();
    Frame();
    EXPECT_EQ(east.GetPathStatus(), NavMeshPathStatus::PathPartial);
    // A new, reachable goal is not partial while its path is being found: a move task failing
    // on partial paths would otherwise give up on every goal after the first unreachable one.
    ASSERT_TRUE(east.SetDestination({-8, 0, -4}));
    ASSERT_TRUE(east.IsPathPending());
    EXPECT_EQ(east.GetPathStatus(), NavMeshPathStatus::PathComplete);
    RunUntil([&] { return !east.IsPathPending(); });
    EXPECT_EQ(east.GetPathStatus(), NavMeshPathStatus::PathComplete);
    EXPECT_FALSE(east.SetDestination({0, 0, -60}));  // nowhere near the mesh
}

TEST_F(NavMeshTest, BakedMeshRoundTripsThroughAnAssetFile) {
    const auto file = std::filesystem::temp_directory_path() / "navmesh-roundtrip.asset.json";
    ASSERT_TRUE(NavMesh::SaveBaked(file));
    std::string text;
    ASSERT_TRUE(Engine::AssetDatabase::ReadText(file, text));
    std::filesystem::remove(file);
    Engine::RegisterNavigationTypes();
    auto data =
        std::dynamic_pointer_cast<Engine::NavMeshData>(Engine::AssetDatabase::LoadFromText(text, "navmesh"));
    ASSERT_NE(data, nullptr);

    NavMesh::Clear();
    EXPECT_FALSE(NavMesh::HasNavMesh());
    ASSERT_TRUE(NavMesh::Load(*data));
    NavMeshPath path;
    ASSERT_TRUE(NavMesh::CalculatePath({0, 0, -5}, {0, 0, 5}, NavMesh::kAllAreas, path));
    EXPECT_EQ(path.GetStatus(), NavMeshPathStatus::PathComplete);

    Engine::ScopedLogCapture capture;
    Engine::NavMeshData broken;
    broken.data = "not base64 at all!";
    EXPECT_FALSE(NavMesh::Load(broken));
    EXPECT_EQ(capture.Count(Engine::LogLevel::Error), 1u);
}

TEST(NavMeshSceneFileTest, SceneFileCarriesSettingsCollidersAndAgents) {
    Engine::RegisterEngineTypes();
    Engine::Scene& scene = Engine::SceneManager::SetActiveScene(std::make_unique<Engine::Scene>("Level"));
    Engine::Application::BeginPlay();
    Engine::SceneLoader::LoadTextInto(scene, R"({
      "type": "Scene", "name": "Level",
      "objects": [
        { "name": "Navigation", "components": [
            { "type": "NavMeshSettings", "agentRadius": 0.4, "agentHeight": 1.8, "agentClimb": 0.3,
              "agentSlope": 40 } ] },
        { "name": "Floor", "transform": { "position": [0, -0.5, 0] },
          "components": [ { "type": "BoxCollider", "size": [10, 1, 10] } ] },
        { "name": "Crate", "transform": { "position": [3, 0.5, 0] },
          "components": [ { "type": "BoxCollider", "size": [1, 1, 1] },
                          { "type": "Rigidbody", "mass": 3, "isKinematic": true } ] },
        { "name": "Guard", "transform": { "position": [-3, 0, 0] },
          "components": [ { "type": "CapsuleCollider", "center": [0, 1, 0], "height": 1.8, "radius": 0.4 },
                          { "type": "NavMeshAgent", "speed": 4, "stoppingDistance": 0.5, "radius": 0.4 } ] }
      ] })",
                                      "level.scene.json");
    auto* agent = scene.Find("Guard")->GetComponent<NavMeshAgent>();
    ASSERT_NE(agent, nullptr);
    EXPECT_FLOAT_EQ(agent->speed, 4.0f);
    EXPECT_FLOAT_EQ(scene.Find("Crate")->GetComponent<Engine::Rigidbody>()->mass, 3.0f);
    Engine::Application::RunFrame(0.02f);
    ASSERT_TRUE(agent->IsOnNavMesh());
    // The crate moves by simulation rules, so it is no obstacle of the mesh: walkable through.
    Engine::NavMeshHit hit;
    EXPECT_TRUE(NavMesh::SamplePosition({3, 0, 0}, hit, 0.1f, NavMesh::kAllAreas));
    // Stops half a unit short of its destination.
    ASSERT_TRUE(agent->SetDestination({3, 0, 3}));
    for (int i = 0; i < 200; ++i) Engine::Application::RunFrame(0.02f);
    const Vector3 end = agent->GetTransform().GetPosition();
    EXPECT_NEAR(Vector3::Distance({end.x, 0, end.z}, {3, 0, 3}), 0.5f, 0.05f);
}

}  // namespace
