// Moving an agent and choosing where it goes: the straight-line move, patrol routes and the
// route registry.

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Quaternion.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"
#include "nodes/movement/AIWay.h"
#include "nodes/movement/MoveTowardsTask.h"
#include "tests/nodes/NodeTestSupport.h"

namespace Valmora::Ostrel::Testing {
namespace {

using Engine::Quaternion;
using Engine::Vector3;

// Runs small behaviour trees, built from JSON text, on an agent in the active scene and checks
// what the move and route nodes do frame by frame. RunAt wraps a root node with these shared
// blackboard keys, places an agent and starts the tree; a test then sets keys through KeyOf, ticks
// with Frame or Ticks, and reads states, keys and the agent's position. A route has to be built
// before the tree that follows it starts, since a way made later is not seen. The last test also
// covers the registry of ways itself.
constexpr const char* kKeys = R"("blackboard": {"type": "Blackboard", "keys": [
    {"type": "Vector3Key", "name": "Goal"}, {"type": "TransformKey", "name": "Target"},
    {"type": "Vector3Key", "name": "Point"}, {"type": "IntKey", "name": "Index"},
    {"type": "FloatKey", "name": "Speed"}]})";

std::string Tree(const std::string& root) {
    return std::string(R"({"type": "BehaviourTree", )") + kKeys + R"(, "root": )" + root + "}";
}

class MovementTasksTest : public NodeTest {
protected:
    // Asked for anew on each call, because the last test replaces the active scene and a stored
    // reference would then point at the old one.
    Engine::Scene& SceneNow() { return Engine::SceneManager::GetActiveScene(); }

    /// A route named `name` whose points are children of its object, in the order given.
    Engine::GameObject& Route(const std::string& name, const std::vector<Vector3>& points) {
        // This reference is used again after the loop has created more objects, so it relies on
        // the scene not moving its objects as it grows. An empty `points` still gives a registered
        // way, one without a point to go to.
        Engine::GameObject& route = SceneNow().CreateGameObject(name);
        for (std::size_t i = 0; i < points.size(); ++i) {
            Engine::GameObject& point = SceneNow().CreateGameObject(name + "." + std::to_string(i));
            point.GetTransform().SetParent(&route.GetTransform());
            point.GetTransform().SetPosition(points[i]);
            point.AddComponent<AIWayPoint>();
        }
        route.AddComponent<AIWay>();
        return route;
    }
    BehaviourRunner& RunAt(const std::string& root, const Vector3& at) {
        Engine::GameObject& agent = SceneNow().CreateGameObject("Agent");
        // The agent is placed before its tree starts, so a search for the nearest point measures
        // from `at` on the first frame.
        agent.GetTransform().SetPosition(at);
        return Run(Load(Tree(root)), agent);
    }
};

const std::vector<Vector3> kSquare{{0, 0, 0}, {10, 0, 0}, {10, 0, 10}, {0, 0, 10}};

// A frame lasts a quarter second, so 10 units/s gives steps of 2.5. A goal 6 units off is reached
// by 2.5, 5 and then a last step cut to 6, hence two Running and one Success. Arrival needs a
// distance below the radius, not equal to it: with radius 0 the agent stands on the goal at
// distance 0 and still runs.
TEST_F(MovementTasksTest, MoveTowardsLandsOnTheGoalTurnsToItAndArrivesStrictlyWithinItsRadius) {
    struct Case {
        const char* what;
        const char* fields;
        Vector3 goal;
        std::vector<State> states;
        Vector3 end;
    };
    const Case cases[] = {
        {"a step longer than the distance lands exactly on the goal",
         R"("movementSpeed": {"value": 10})",
         {1, 0, 0},
         {State::Success},
         {1, 0, 0}},
        {"10 units/s at a quarter second a frame",
         R"("movementSpeed": {"value": 10})",
         {6, 0, 0},
         {State::Running, State::Running, State::Success},
         {6, 0, 0}},
        {"a radius of 0 never arrives",
         R"("movementSpeed": {"value": 10}, "acceptableRadius": 0)",
         {1, 0, 0},
         {State::Running, State::Running},
         {1, 0, 0}},
        {"a goal straight above keeps the rotation and arrives",
         R"("movementSpeed": {"value": 10}, "lookAtTarget": true)",
         {0, 2, 0},
         {State::Success},
         {0, 2, 0}},
        // Already within the radius, it still has to face the goal: 90° at 90°/s is 4 frames.
        {"turning decides arrival",
         R"("acceptableRadius": 50, "lookAtTarget": true, "movementSpeed": {"value": 0})",
         {10, 0, 0},
         {State::Running, State::Running, State::Running, State::Success},
         {0, 0, 0}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        BehaviourRunner& runner =
            RunAt(std::string(R"({"type": "MoveTowardsTask", "key": "Goal", )") + test.fields + "}",
                  Vector3::Zero());
        KeyOf<Vector3Key>(runner, "Goal")->SetValue(test.goal);
        EXPECT_EQ(Ticks(runner, static_cast<int>(test.states.size())), test.states);
        EXPECT_EQ(runner.GetTransform().GetPosition(), test.end);
        // Picks out the goal straight above, the one case whose goal has x 0. A further case with
        // x 0 would be held to an unchanged rotation too.
        if (test.goal.x == 0.0f) {
            EXPECT_EQ(runner.GetTransform().GetRotation(), Quaternion::Identity());
        }
        // `runner` dies with its agent, so nothing may use it past this line.
        Engine::DestroyImmediate(&runner.GetGameObject());
    }
}

TEST_F(MovementTasksTest, MoveTowardsFailsWithoutASpeedOrAnyDestinationAndKeepsAnEarlierOne) {
    // Leaving the speed out fails at once, whereas the explicit speed of 0 in the turning case
    // above keeps running.
    EXPECT_EQ(Frame(RunAt(R"({"type": "MoveTowardsTask", "key": "Goal"})", Vector3::Zero())), State::Failure);
    // The target key holds nothing and nothing was ever known.
    BehaviourRunner& lost =
        RunAt(R"({"type": "MoveTowardsTask", "key": "Target", "movementSpeed": {"value": 4},
                  "trackMovingGoal": false})",
              Vector3::Zero());
    EXPECT_EQ(Frame(lost), State::Failure);
    // Once a destination was read, a later run whose key gives none heads for it again.
    Engine::GameObject& flag = SceneNow().CreateGameObject("Flag");
    flag.GetTransform().SetPosition({2, 0, 0});
    KeyOf<TransformKey>(lost, "Target")->SetValue(Engine::Handle<Engine::Transform>(flag.GetTransform()));
    // At 4 units/s a frame covers 1 unit: the first ends at x = 1, the second on the flag at x =
    // 2.
    EXPECT_EQ(Ticks(lost, 2), (std::vector<State>{State::Running, State::Success}));
    KeyOf<TransformKey>(lost, "Target")->SetValue(Engine::Handle<Engine::Transform>());
    lost.GetTransform().SetPosition({-2, 0, 0});
    // From x = -2 to the remembered x = 2 is 4 units at 1 unit a frame, so four frames. The key is
    // empty by now, so this count can only come from the point read earlier.
    EXPECT_EQ(FramesUntilFinished(lost), 4);
    EXPECT_EQ(lost.GetTransform().GetPosition(), Vector3(2, 0, 0));
}

TEST_F(MovementTasksTest, WayPointWalksTheRouteInOrderAndLoops) {
    Route("Patrol", kSquare);
    struct Case {
        const char* selection;
        bool startNearest;
        Vector3 agentAt;
        std::vector<int> indices;
    };
    // Sequential wraps from 3 to 0, while PingPong turns at either end without repeating it: 2, 3,
    // 2, 1, 0, 1. From (9, 0, 9) the nearest corner is 2, at (10, 0, 10). The agent never moves
    // here, yet the second pick is 3 and not 2 again, so the distance decides the first pick only.
    const Case cases[] = {
        {"Sequential", false, {9, 0, 9}, {0, 1, 2, 3, 0, 1, 2, 3, 0}},
        {"PingPong", false, {9, 0, 9}, {0, 1, 2, 3, 2, 1, 0, 1, 2}},
        {"Sequential", true, {9, 0, 9}, {2, 3, 0, 1, 2, 3, 0}},
        {"PingPong", true, {9, 0, 9}, {2, 3, 2, 1, 0, 1, 2, 3}},
        // Equally near points 0 and 1: the lower index wins.
        {"Sequential", true, {5, 0, 0}, {0, 1, 2}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(std::string(test.selection) + (test.startNearest ? " from the nearest point" : ""));
        BehaviourRunner& runner = RunAt(
            std::string(R"({"type": "WayPointTask", "key": "Point", "wayName": "Patrol", "lastIndex": "Index",
                                 "selectionType": ")") +
                test.selection + R"(", "startNearestPoint": )" + (test.startNearest ? "true" : "false") + "}",
            test.agentAt);
        std::vector<int> indices;
        for (std::size_t i = 0; i < test.indices.size(); ++i) {
            // The task finishes in the frame it picks a point, so each frame yields one index.
            ASSERT_EQ(Frame(runner), State::Success);
            indices.push_back(KeyOf<IntKey>(runner, "Index")->GetValue());
            EXPECT_EQ(KeyOf<Vector3Key>(runner, "Point")->GetValue(),
                      kSquare[static_cast<std::size_t>(indices.back())]);
        }
        EXPECT_EQ(indices, test.indices);
        Engine::DestroyImmediate(&runner.GetGameObject());
    }
}

TEST_F(MovementTasksTest, WayPointWritesThePointByKeyClassAndDrawsRandomPointsOfTheRoute) {
    Engine::GameObject& route = Route("Patrol", kSquare);
    BehaviourRunner& transform =
        RunAt(R"({"type": "WayPointTask", "key": "Target", "wayName": "Patrol", "startNearestPoint": false})",
              Vector3::Zero());
    Frame(transform);
    EXPECT_EQ(KeyOf<TransformKey>(transform, "Target")->GetValue().Get(), route.GetTransform().GetChild(0));

    // A float key takes no point, but the index is still reported.
    BehaviourRunner& other = RunAt(
        R"({"type": "WayPointTask", "key": "Speed", "wayName": "Patrol", "lastIndex": "Index",
            "startNearestPoint": false})",
        Vector3::Zero());
    EXPECT_EQ(Ticks(other, 2), (std::vector<State>{State::Success, State::Success}));
    EXPECT_EQ(KeyOf<FloatKey>(other, "Speed")->GetValue(), 0.0f);
    EXPECT_EQ(KeyOf<IntKey>(other, "Index")->GetValue(), 1);

    BehaviourRunner& random = RunAt(
        R"({"type": "WayPointTask", "key": "Point", "wayName": "Patrol", "lastIndex": "Index",
            "selectionType": "Random"})",
        Vector3::Zero());
    // With even, independent draws, one given point stays unseen in 60 tries with a chance of
    // 0.75^60, about 3 in 100 million, so a missing one means the draw leaves it out.
    std::vector<bool> seen(kSquare.size(), false);
    for (int i = 0; i < 60; ++i) {
        ASSERT_EQ(Frame(random), State::Success);
        const int index = KeyOf<IntKey>(random, "Index")->GetValue();
        // These two stop the test before the index is used on `seen` and kSquare, where a bad
        // value would read or write out of bounds.
        ASSERT_GE(index, 0);
        ASSERT_LT(index, 4);
        seen[static_cast<std::size_t>(index)] = true;
        EXPECT_EQ(KeyOf<Vector3Key>(random, "Point")->GetValue(), kSquare[static_cast<std::size_t>(index)]);
    }
    EXPECT_EQ(seen, std::vector<bool>(4, true));
}

TEST_F(MovementTasksTest, WaysAreFoundByNameInCreationOrderOnlyWhenTheTreeStarts) {
    Engine::GameObject& first = Route("Patrol", {{1, 0, 0}});
    Route("Patrol", {{2, 0, 0}});
    Route("Empty", {});
    EXPECT_EQ(AIWay::FindWay("Patrol"), first.GetComponent<AIWay>());
    EXPECT_EQ(AIWay::FindWay("patrol"), nullptr);

    const char* const follow = R"({"type": "WayPointTask", "key": "Point", "wayName": "%s"})";
    // Puts the name in with a plain string replace, not printf formatting. It returns a pointer so
    // that the callers can keep a runner and tick it again later.
    auto runOn = [&](const std::string& way) {
        std::string root = follow;
        root.replace(root.find("%s"), 2, way);
        return &RunAt(root, Vector3::Zero());
    };
    BehaviourRunner* late = runOn("Late");
    EXPECT_EQ(Frame(*late), State::Failure);
    Route("Late", {{3, 0, 0}});
    EXPECT_EQ(Frame(*late), State::Failure) << "a way made after the tree started is not seen";
    EXPECT_EQ(Frame(*runOn("Empty")), State::Failure);
    BehaviourRunner* patrol = runOn("Patrol");
    EXPECT_EQ(Frame(*patrol), State::Success);
    EXPECT_EQ(KeyOf<Vector3Key>(*patrol, "Point")->GetValue(), Vector3(1, 0, 0));

    // A destroyed way stays registered but is skipped; the next one of that name is found.
    Engine::DestroyImmediate(&first);
    // Two named Patrol, one Empty and one Late make four, the destroyed one included.
    EXPECT_EQ(AIWay::GetWays().size(), 4u);
    ASSERT_NE(AIWay::FindWay("Patrol"), nullptr);
    EXPECT_EQ(AIWay::FindWay("Patrol")->GetPointByIndex(0)->GetPosition(), Vector3(2, 0, 0));
    EXPECT_THROW((void)AIWay::FindWay("Patrol")->GetPointByIndex(1), Engine::OutOfRangeError);
    // A second Patrol way exists and FindWay returns it, but the running tree keeps the way it
    // found at its start and does not look again.
    EXPECT_EQ(Frame(*patrol), State::Failure) << "its way is gone";

    Engine::SceneManager::SetActiveScene(std::make_unique<Engine::Scene>("Next"));
    EXPECT_TRUE(AIWay::GetWays().empty());
    // Clearing a std::vector keeps its capacity, so 0 shows that the storage was given back as
    // well.
    EXPECT_EQ(AIWay::GetWays().capacity(), 0u);
    EXPECT_EQ(AIWay::FindWay("Late"), nullptr);
}

}  // namespace
}  // namespace Valmora::Ostrel::Testing
