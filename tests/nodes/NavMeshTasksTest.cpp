// The tasks that drive a navigation agent, on a small baked scene: a floor with a wall across
// its middle and an island off to the east that no path reaches.

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Debug.h"
#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/physics/Collider.h"
#include "engine/present/DebugDraw.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"
#include "nodes/movement/AIWay.h"
#include "nodes/nav_mesh/MoveToTask.h"
#include "nodes/nav_mesh/RandomPositionTask.h"
#include "nodes/nav_mesh/SetSpeedTask.h"
#include "nodes/nav_mesh/StopAgentTask.h"
#include "tests/nodes/NodeTestSupport.h"

namespace Valmora::Ostrel::Testing {
namespace {

using Engine::NavMeshAgent;
using Engine::Vector3;

std::string Tree(const std::string& root) {
    return R"({"type": "BehaviourTree", "blackboard": {"type": "Blackboard", "keys": [
        {"type": "Vector3Key", "name": "Goal"}, {"type": "TransformKey", "name": "Target"},
        {"type": "Vector3Key", "name": "Somewhere"}]}, "root": )" +
           root + "}";
}

class NavMeshTasksTest : public NodeTest {
protected:
    // Agents cover 6 units/s: at a quarter second a frame they would overshoot their goals.
    static constexpr float kStep = 1.0f / 32.0f;
    static constexpr int kLimit = 400;

    static int Walk(BehaviourRunner& runner) { return FramesUntilFinished(runner, kLimit, kStep); }

    void SetUp() override {
        NodeTest::SetUp();
        Box("Floor", {0, -0.5f, 0}, {20, 1, 20});
        Box("Wall", {0, 1, 0}, {12, 2, 1});
        Box("Island", {30, -0.5f, 0}, {6, 1, 6});
        ASSERT_TRUE(Engine::NavMesh::Bake(Engine::SceneManager::GetActiveScene()));
    }

    void Box(const char* name, const Vector3& at, const Vector3& size) {
        Engine::GameObject& object = Engine::SceneManager::GetActiveScene().CreateGameObject(name);
        object.GetTransform().SetPosition(at);
        object.AddComponent<Engine::BoxCollider>().size = size;
    }
    Engine::GameObject& Object(const char* name, const Vector3& at) {
        Engine::GameObject& object = Engine::SceneManager::GetActiveScene().CreateGameObject(name);
        object.GetTransform().SetPosition(at);
        return object;
    }
    /// A runner of `root` on a walker at `at`, with a navigation agent unless `withAgent` is false.
    BehaviourRunner& Walker(const std::string& root, const Vector3& at, bool withAgent = true) {
        Engine::GameObject& object = Object("Walker", at);
        if (withAgent) {
            auto& agent = object.AddComponent<NavMeshAgent>();
            agent.speed = 6.0f;
            agent.acceleration = 20.0f;
            agent.stoppingDistance = 2.0f;  // the task takes arrival over from the agent
        }
        return Run(Load(Tree(root)), object);
    }
    static float FlatDistance(const Vector3& a, const Vector3& b) {
        return Vector3::Distance({a.x, 0, a.z}, {b.x, 0, b.z});
    }
};

TEST_F(NavMeshTasksTest, MoveToWalksRoundTheWallToAWayPointAndStopsWithinItsRadius) {
    Engine::GameObject& route = Object("Route", {0, 0, 0});
    Engine::GameObject& point = Object("Beyond", {5, 0, 5});
    point.GetTransform().SetParent(&route.GetTransform());
    point.AddComponent<AIWayPoint>();
    route.AddComponent<AIWay>();

    BehaviourRunner& runner = Walker(R"({"type": "SequencerNode", "children": [
        {"type": "WayPointTask", "key": "Target", "wayName": "Route"},
        {"type": "MoveToTask", "key": "Target", "acceptableRadius": 0.2}]})",
                                     {-5, 0, -5});
    const int frames = Walk(runner);
    EXPECT_EQ(runner.GetBehaviourTree()->GetState(), State::Success);
    // Round the wall's end is about 2 × 7.8 units at 6 units/s: more than a few frames.
    EXPECT_GT(frames, 8);
    auto* agent = runner.GetComponent<NavMeshAgent>();
    EXPECT_EQ(agent->stoppingDistance, 0.0f);
    // Only a running move shows where it is going.
    Engine::DebugDraw::Clear();
    NodeOf<Nodes::MoveToTask>(runner).OnDrawGizmosNodeSelected();
    EXPECT_TRUE(Engine::DebugDraw::GetLines().empty());
    EXPECT_LE(FlatDistance(runner.GetTransform().GetPosition(), {5, 0, 5}), 0.2f + agent->radius + 0.05f);
    EXPECT_TRUE(agent->IsStopped()) << "a finished move leaves the agent stopped";
}

TEST_F(NavMeshTasksTest, MoveToFollowsAMovingGoalUntilItStops) {
    Engine::GameObject& goal = Object("Runner", {-5, 0, 5});
    BehaviourRunner& runner =
        Walker(R"({"type": "MoveToTask", "key": "Target", "includeAgentRadius": false})", {5, 0, -5});
    KeyOf<TransformKey>(runner, "Target")->SetValue(Engine::Handle<Engine::Transform>(goal.GetTransform()));
    // The goal walks east along the far side of the wall at 2 units/s for 4 s, then waits.
    for (int frame = 0; frame < 128; ++frame) {
        goal.GetTransform().SetPosition(goal.GetTransform().GetPosition() + Vector3(2.0f * kStep, 0, 0));
        EXPECT_EQ(Frame(runner, kStep), State::Running) << "frame " << frame;
    }
    EXPECT_LT(Walk(runner), kLimit);
    EXPECT_EQ(runner.GetBehaviourTree()->GetState(), State::Success);
    EXPECT_LE(FlatDistance(runner.GetTransform().GetPosition(), {3, 0, 5}), 0.1f + 0.05f);
}

TEST_F(NavMeshTasksTest, MoveToFailsForAnUnreachableGoalALostGoalOrAnOwnerWithoutAnAgent) {
    BehaviourRunner& island = Walker(R"({"type": "MoveToTask", "key": "Goal"})", {-5, 0, -5});
    KeyOf<Vector3Key>(island, "Goal")->SetValue({30, 0, 0});
    EXPECT_EQ(Walk(island), 2) << "fails once the path is known to be partial";
    EXPECT_EQ(island.GetBehaviourTree()->GetState(), State::Failure);
    EXPECT_TRUE(island.GetComponent<NavMeshAgent>()->IsStopped());

    // A partial path is walked when allowed: it ends at the floor's east edge.
    BehaviourRunner& partial =
        Walker(R"({"type": "MoveToTask", "key": "Goal", "allowPartialPath": true})", {-5, 0, -5});
    KeyOf<Vector3Key>(partial, "Goal")->SetValue({30, 0, 0});
    EXPECT_LT(Walk(partial), kLimit);
    EXPECT_EQ(partial.GetBehaviourTree()->GetState(), State::Success);
    EXPECT_GT(partial.GetTransform().GetPosition().x, 8.0f);

    // Tracking a goal that gives no position, with nothing remembered to fall back on.
    BehaviourRunner& lost = Walker(R"({"type": "MoveToTask", "key": "Target"})", {-5, 0, -5});
    EXPECT_EQ(Frame(lost, kStep), State::Failure);

    Engine::ScopedLogCapture capture;
    BehaviourRunner& bare = Walker(R"({"type": "MoveToTask", "key": "Goal"})", {-5, 0, -5}, false);
    bare.GetGameObject().SetName("Grunt");
    EXPECT_EQ(Ticks(bare, 2), (std::vector<State>{State::Failure, State::Failure}));
    ASSERT_EQ(capture.Count(Engine::LogLevel::Warning), 2u) << "warned on every tick";
    EXPECT_EQ(capture.entries.back().message, "The controller [Grunt] should be based on NavMeshControll.");
}

TEST_F(NavMeshTasksTest, MoveToGoesToTheLastKnownPointWhenItsGoalIsLost) {
    Engine::GameObject& goal = Object("Flag", {-5, 0, 5});
    BehaviourRunner& runner = Walker(R"({"type": "MoveToTask", "key": "Target"})", {-5, 0, -5});
    auto target = KeyOf<TransformKey>(runner, "Target");
    target->SetValue(Engine::Handle<Engine::Transform>(goal.GetTransform()));
    EXPECT_EQ(Frame(runner, kStep), State::Running);
    Engine::DebugDraw::Clear();
    NodeOf<Nodes::MoveToTask>(runner).OnDrawGizmosNodeSelected();
    ASSERT_EQ(Engine::DebugDraw::GetLines().size(), 36u) << "three circles of twelve segments";
    for (const auto& line : Engine::DebugDraw::GetLines()) {
        EXPECT_NEAR(Vector3::Distance(line.from, runner.GetComponent<NavMeshAgent>()->GetDestination()), 0.2f,
                    1e-4f);
    }
    // Gone after one look: the remembered point still leads round the wall.
    target->SetValue(Engine::Handle<Engine::Transform>());
    EXPECT_LT(Walk(runner), kLimit);
    EXPECT_EQ(runner.GetBehaviourTree()->GetState(), State::Success);
    EXPECT_LE(FlatDistance(runner.GetTransform().GetPosition(), {-5, 0, 5}), 0.1f + 0.5f + 0.05f);
}

TEST_F(NavMeshTasksTest, MoveToCountsTheGoalsAgentRadiusBeforeItsCapsule) {
    Engine::GameObject& goal = Object("Big", {-5, 0, -2});
    goal.AddComponent<NavMeshAgent>().radius = 1.5f;
    goal.AddComponent<Engine::CapsuleCollider>().radius = 3.0f;
    // 0.7 + 1.5 = 2.2 lies just outside the 2 units that keep the two agents apart; with the
    // capsule instead (3.7) or as well (5.2) the walker would stop much further off.
    BehaviourRunner& runner = Walker(R"({"type": "MoveToTask", "key": "Target", "trackMovingGoal": false,
                                         "acceptableRadius": 0.7, "includeAgentRadius": false})",
                                     {-5, 0, -8});
    KeyOf<TransformKey>(runner, "Target")->SetValue(Engine::Handle<Engine::Transform>(goal.GetTransform()));
    EXPECT_LT(Walk(runner), kLimit);
    EXPECT_EQ(runner.GetBehaviourTree()->GetState(), State::Success);
    const float gap = FlatDistance(runner.GetTransform().GetPosition(), goal.GetTransform().GetPosition());
    EXPECT_LE(gap, 2.2f + 0.05f);
    EXPECT_GE(gap, 1.9f);
}

TEST_F(NavMeshTasksTest, StopAgentHaltsAWalkNoMoveTaskOwnsAndDropsItsPath) {
    // A walk started outside any move task of this tree (a nested tree's, say), which no exit of
    // a move task here would stop; the tree lets it go on for a quarter second, then stops it.
    BehaviourRunner& runner = Walker(R"({"type": "SequencerNode", "children": [
        {"type": "WaitTask", "waitTime": {"value": 0.25}}, {"type": "StopAgentTask"}]})",
                                     {-5, 0, -5});
    auto* agent = runner.GetComponent<NavMeshAgent>();
    agent->stoppingDistance = 0.0f;
    ASSERT_TRUE(agent->SetDestination({5, 0, -5}));
    EXPECT_LT(Walk(runner), kLimit);
    EXPECT_EQ(runner.GetBehaviourTree()->GetState(), State::Success);
    const Vector3 stoppedAt = runner.GetTransform().GetPosition();
    EXPECT_GT(FlatDistance(stoppedAt, {-5, 0, -5}), 0.5f) << "it never walked";
    EXPECT_TRUE(agent->IsStopped());
    EXPECT_FALSE(agent->HasPath());
    // Walking on would cover 3 units in these half second; braking from 6 units/s at 20 units/s²
    // takes 0.9 at most.
    for (int i = 0; i < 16; ++i) (void)Frame(runner, kStep);
    EXPECT_LT(FlatDistance(runner.GetTransform().GetPosition(), stoppedAt), 0.9f) << "it walked on";
    EXPECT_EQ(NodeOf<Nodes::StopAgentTask>(runner).GetDescription(), "Stop Agent\nDrop Path");

    EXPECT_EQ(Frame(Walker(R"({"type": "StopAgentTask"})", {0, 0, -5}, false)), State::Failure);
}

TEST_F(NavMeshTasksTest, RandomPositionPicksMeshPointsNearTheOriginAndSetSpeedSetsTheAgent) {
    BehaviourRunner& runner = Walker(R"({"type": "SequencerNode", "children": [
        {"type": "SetSpeedTask", "speed": 2.5},
        {"type": "RandomPositionTask", "key": "Somewhere", "radius": {"value": 4}}]})",
                                     {-5, 0, -5});
    for (int i = 0; i < 20; ++i) {
        ASSERT_EQ(Frame(runner, kStep), State::Success);
        const Vector3 point = KeyOf<Vector3Key>(runner, "Somewhere")->GetValue();
        EXPECT_LE(FlatDistance(point, {-5, 0, -5}), 4.0f + 1e-3f);
        EXPECT_TRUE(Engine::NavMesh::IsOnNavMesh(point, 0.05f)) << point.x << ", " << point.z;
    }
    EXPECT_EQ(runner.GetComponent<NavMeshAgent>()->speed, 2.5f);

    // Radius 0 searches at the origin only: snapped when it is on the mesh, kept as it is when not.
    BehaviourRunner& origin = Walker(R"({"type": "RandomPositionTask", "key": "Somewhere", "origin": "Goal",
                                         "radius": {"value": 0}})",
                                     {0, 0, 0}, false);
    auto goal = KeyOf<Vector3Key>(origin, "Goal");
    goal->SetValue({3, 0, 4});
    EXPECT_EQ(Frame(origin), State::Success);
    EXPECT_EQ(KeyOf<Vector3Key>(origin, "Somewhere")->GetValue(), Vector3(3, 0, 4));
    goal->SetValue({3, 40, 4});
    EXPECT_EQ(Frame(origin), State::Success);
    EXPECT_EQ(KeyOf<Vector3Key>(origin, "Somewhere")->GetValue(), Vector3(3, 40, 4));

    BehaviourRunner& bare = Walker(R"({"type": "SequencerNode", "children": [
        {"type": "RandomPositionTask", "key": "Somewhere"}, {"type": "SetSpeedTask"}]})",
                                   {0, 0, 0}, false);
    EXPECT_EQ(Frame(bare), State::Failure);
    auto& node = NodeOf<Nodes::RandomPositionTask>(bare);
    node.SetRadius(std::make_shared<FloatKey>());
    EXPECT_EQ(Frame(bare), State::Failure) << "no navigation agent to set the speed of";
}

TEST_F(NavMeshTasksTest, DescriptionsNameTheirKeysAndSpeed) {
    BehaviourRunner& runner = Walker(R"({"type": "SequencerNode", "children": [
        {"type": "MoveToTask", "key": "Target"}, {"type": "MoveToTask"},
        {"type": "RandomPositionTask", "key": "Somewhere"},
        {"type": "RandomPositionTask", "key": "Somewhere", "origin": "Target", "radius": {"value": 4}},
        {"type": "SetSpeedTask"}, {"type": "SetSpeedTask", "speed": 2.5}]})",
                                     {0, 0, 0});
    std::vector<std::string> descriptions;
    for (const auto& node : runner.GetBehaviourTree()->GetNodes()) {
        if (node->IsTask()) descriptions.push_back(node->GetDescription());
    }
    EXPECT_EQ(descriptions, (std::vector<std::string>{"Move To: Target", "Move To: None", "RandomPosition:",
                                                      "RandomPosition:\nOrigin: Target\nRadius: 4",
                                                      "Set Speed: 3", "Set Speed: 2.5"}));
}

}  // namespace
}  // namespace Valmora::Ostrel::Testing

namespace Valmora::Ostrel::Testing {
namespace {

// The demonstration scene of the assets folder, loaded as a game loads a level: its guard walks
// the four corners of its route round the pillar, in order, and starts over.
class PatrolDemoSceneTest : public NodeTest {};

TEST_F(PatrolDemoSceneTest, TheGuardWalksItsRouteInOrderAndLoops) {
    Engine::SceneManager::SetBuildList({"Scenes/PatrolDemo.scene.json"});
    ASSERT_TRUE(Engine::SceneManager::LoadSceneImmediate(0));
    Engine::GameObject* guard = Engine::SceneManager::Find("Guard");
    ASSERT_NE(guard, nullptr);
    BehaviourRunner& runner = *guard->GetComponent<BehaviourRunner>();
    auto point = KeyOf<TransformKey>(runner, "PatrolPoint");
    std::vector<std::string> visited;
    for (int frame = 0; frame < 1200 && visited.size() < 6; ++frame) {
        const std::string before = point->GetValue() ? point->GetValue()->GetGameObject().GetName() : "";
        Frame(runner, 0.05f);
        if (runner.GetBehaviourTree()->GetState() == State::Success) {
            visited.push_back(before);
            // Arrived: within the task's radius plus the agent's of the point it walked to.
            EXPECT_LE(
                Vector3::Distance(guard->GetTransform().GetPosition(), point->GetValue()->GetPosition()),
                0.2f + 0.4f + 0.1f);
        }
    }
    EXPECT_EQ(visited, (std::vector<std::string>{"North-west", "North-east", "South-east", "South-west",
                                                 "North-west", "North-east"}));
}

}  // namespace
}  // namespace Valmora::Ostrel::Testing
