// Sight: the view cone, the near range, the line of sight and the source registry, against the
// real physics world.

#include <cmath>

#include <gtest/gtest.h>

#include "engine/assets/Template.h"
#include "engine/present/DebugAgent.h"
#include "engine/present/DebugDraw.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "perception/AIImageSignal.h"
#include "perception/AIPerceptionSourceUtility.h"
#include "perception/PerceptionDebugView.h"
#include "tests/perception/PerceptionTestSupport.h"

namespace Valmora::Ostrel::Testing {
namespace {

using Engine::Vector3;
using PerceptionSystem::AIPerception;
using PerceptionSystem::AIPerceptionSource;
using PerceptionSystem::AIPerceptionSourceUtility;

Vector3 AtAngle(float degrees, float distance) {
    const float radians = degrees * 3.14159265f / 180.0f;
    return {std::sin(radians) * distance, 1.0f, std::cos(radians) * distance};
}

struct ConeCase {
    const char* name;
    Vector3 position;
    float fov;
    bool seen;
};

// The eye is at (0, 1, 0) looking along +z; range (2, 10); balls of radius 0.25.
class SightConeTest : public PerceptionTest, public ::testing::WithParamInterface<bool> {};

TEST_P(SightConeTest, ConeAndNearRangeDecideWhatIsSeenWhicheverWayTheRangeIsWritten) {
    const ConeCase cases[] = {
        {"ahead, within range", {0, 1, 9}, 90, true},
        {"ahead, ball wholly beyond the far sphere", {0, 1, 10.4f}, 90, false},
        {"ahead, ball reaching into the far sphere", {0, 1, 10.2f}, 90, true},
        {"just inside the cone edge", AtAngle(44, 5), 90, true},
        {"just outside the cone edge", AtAngle(46, 5), 90, false},
        {"behind, just inside the near range", {0, 1, -1.9f}, 90, true},
        {"behind, just outside the near range", {0, 1, -2.1f}, 90, false},
        {"beside, outside the near range", {3, 1, 0}, 90, false},
        {"straight above the eye", {0, 4, 0}, 90, true},
        {"behind, far, with a full circle of view", {0, 1, -8}, 360, true},
        {"dead ahead with no opening angle", {0, 1, 6}, 0, true},
        {"slightly off ahead with no opening angle", {0.5f, 1, 6}, 0, false},
    };
    auto sight = DefaultSight();
    if (GetParam()) sight->range = {10.0f, 2.0f};
    AIPerception& agent = Agent("Agent", {0, 0, 0}, sight);
    AIPerceptionSource& source = Source("Target", {0, 1, 5});
    for (const ConeCase& c : cases) {
        sight->fov = c.fov;
        source.GetTransform().SetPosition(c.position);
        EXPECT_EQ(Look(agent) == &source, c.seen) << c.name;
    }
}

INSTANTIATE_TEST_SUITE_P(RangeOrder, SightConeTest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "FarFirst" : "NearFirst"; });

struct LineCase {
    const char* name;
    int wallLayer;
    bool seen;
};

TEST_F(PerceptionTest, LineOfSightIsBlockedOnTheObstacleAndCullingLayersOnly) {
    constexpr int kTargets = 8;
    constexpr int kObstacles = 9;
    constexpr int kDecoration = 10;
    const LineCase cases[] = {
        {"wall on an obstacle layer", kObstacles, false},
        {"wall on the target layer", kTargets, false},
        {"wall on a layer neither mask names", kDecoration, true},
    };
    auto sight = DefaultSight();
    sight->cullingLayer = 1 << kTargets;
    sight->obstacleLayer = 1 << kObstacles;
    AIPerception& agent = Agent("Agent", {0, 0, 0}, sight);
    // Within the near range: closeness does not excuse a blocked line.
    AIPerceptionSource& source = Source("Target", {0, 1, 1.5f}, 0.25f, kTargets);
    Engine::GameObject& wall = Box("Wall", {0, 1, 0.75f}, {2, 2, 0.1f});
    for (const LineCase& c : cases) {
        wall.SetLayer(c.wallLayer);
        EXPECT_EQ(Look(agent) == &source, c.seen) << c.name;
    }
    // A target off the searched layers is not found at all, even in plain view.
    wall.SetActive(false);
    source.GetGameObject().SetLayer(kDecoration);
    EXPECT_EQ(Look(agent), nullptr);
}

TEST_F(PerceptionTest, AnAgentNeverSeesItsOwnSourceButSeesOthers) {
    AIPerception& agent = Agent("Agent", {0, 0, 0});
    Engine::GameObject& self = agent.GetGameObject();
    // The eye lies inside the agent's own capsule, so the overlap returns it first.
    self.AddComponent<Engine::CapsuleCollider>().center = {0, 1, 0};
    self.AddComponent<AIPerceptionSource>();
    EXPECT_EQ(Look(agent), nullptr);

    AIPerceptionSource& other = Source("Other", {0, 1, 4});
    EXPECT_EQ(Look(agent), &other);
    other.IsObservable(false);
    EXPECT_EQ(Look(agent), nullptr);
}

TEST_F(PerceptionTest, ADestroyedSourceLeavesTheRegistryAndTheTargetWithoutALossEvent) {
    AIPerception& agent = Agent("Agent", {0, 0, 0});
    int detects = 0;
    int losses = 0;
    agent.OnSourceDetect.Subscribe([&](AIPerceptionSource*) { ++detects; });
    agent.OnSourceLoss.Subscribe([&](AIPerceptionSource*) { ++losses; });
    AIPerceptionSource& first = Source("First", {0, 1, 5});
    const Engine::Collider* firstCollider = first.GetCollider();
    Frame();
    ASSERT_EQ(agent.GetLastSource(), &first);
    ASSERT_EQ(AIPerceptionSourceUtility::GetAIPerceptionSource(firstCollider), &first);

    Engine::Destroy(&first.GetGameObject());
    Frame();
    EXPECT_EQ(AIPerceptionSourceUtility::Sources().count(firstCollider), 0u);
    EXPECT_EQ(agent.GetLastSource(), nullptr);
    EXPECT_EQ(losses, 0);

    // The next source seen is a fresh detection.
    AIPerceptionSource& second = Source("Second", {0, 1, 6});
    Frame();
    EXPECT_EQ(agent.GetLastSource(), &second);
    EXPECT_EQ(detects, 2);

    // Unloading the scene empties the registry.
    Engine::SceneManager::SetActiveScene(std::make_unique<Engine::Scene>("Next"));
    EXPECT_TRUE(AIPerceptionSourceUtility::Sources().empty());
}

TEST_F(PerceptionTest, EveryInstanceOfATemplatedAgentSeesWithItsOwnSenses) {
    AIPerception& original = Agent("Guard", {0, 0, 0});
    const auto prefab = Engine::Template::FromObject(original.GetGameObject());
    Engine::GameObject& copy = prefab->Instantiate({0, 0, 20}, Engine::Quaternion::Identity());
    auto& perception = *copy.GetComponent<AIPerception>();
    ASSERT_NE(perception.GetConfig<PerceptionSystem::AIPerceptionSightConfig>(), &SightOf(original));
    AIPerceptionSource& target = Source("Target", {0, 1, 25});
    EXPECT_EQ(Look(perception), &target);
    EXPECT_EQ(Look(original), nullptr);
}

TEST_F(PerceptionTest, AConfigAddedAfterCreationStaysIdle) {
    AIPerception& agent = Agent("Agent", {0, 0, 0});
    Source("Target", {0, 1, 5});
    auto late = DefaultSight();
    agent.SetConfigs({late});
    Frame();
    EXPECT_EQ(late->FindSource(), nullptr);
    EXPECT_EQ(agent.GetLastSource(), nullptr);
}

struct TrackingCase {
    bool replaceable;
    const char* targetWhenOnlyBIsSeen;
    const char* lost;
};

class TargetTrackingTest : public PerceptionTest, public ::testing::WithParamInterface<TrackingCase> {};

// Reports are fed directly: which of two visible sources sight reports first is the physics
// engine's choice, so both orders are reported in turn.
TEST_P(TargetTrackingTest, AnotherSourceReplacesTheTargetOnlyWhenReplaceable) {
    const TrackingCase& c = GetParam();
    AIPerception& agent = Agent("Agent", {0, 0, 0});
    agent.SetReplaceable(c.replaceable);
    AIPerceptionSource& a = Source("A", {0, 1, 4});
    AIPerceptionSource& b = Source("B", {1, 1, 4});
    int detects = 0;
    std::string lost;
    agent.OnSourceDetect.Subscribe([&](AIPerceptionSource*) { ++detects; });
    agent.OnSourceLoss.Subscribe([&](AIPerceptionSource* source) { lost += source->GetObjectName(); });

    agent.OnTargetUpdated(&a);
    EXPECT_EQ(agent.GetLastSource(), &a);
    agent.OnTargetUpdated(&a);  // A and B both in view
    agent.OnTargetUpdated(&b);
    agent.OnTargetUpdated(&b);  // only B
    EXPECT_EQ(agent.GetLastSource()->GetObjectName(), c.targetWhenOnlyBIsSeen);
    EXPECT_EQ(detects, 1);
    EXPECT_EQ(lost, "");

    agent.OnTargetUpdated(nullptr);
    EXPECT_EQ(agent.GetLastSource(), nullptr);
    EXPECT_EQ(lost, c.lost);
    EXPECT_EQ(detects, 1);
}

INSTANTIATE_TEST_SUITE_P(Replaceable, TargetTrackingTest,
                         ::testing::Values(TrackingCase{false, "A", "A"}, TrackingCase{true, "B", "B"}),
                         [](const auto& info) { return info.param.replaceable ? "On" : "Off"; });

TEST_F(PerceptionTest, TheDebugViewDrawsTheConeTheNearRangeAndTheLineOfSightInTheLevelsColour) {
    AIPerception& agent = Agent("Agent", {0, 0, 0});
    AIPerceptionSource& target = Source("Target", {0, 1, 5});
    auto& view = scene->CreateGameObject("View").AddComponent<PerceptionSystem::PerceptionDebugView>();
    view.agent = &agent;
    const auto drawn = [this](const Engine::Color& color) {
        Engine::DebugDraw::Clear();
        Frame();
        int lines = 0;
        int toTarget = 0;
        for (const Engine::DebugLine& line : Engine::DebugDraw::GetLastFrameLines()) {
            EXPECT_TRUE(line.color.ExactlyEquals(color));
            ++lines;
            toTarget += line.to == Vector3{0, 1, 5};
        }
        return std::pair(lines, toTarget);
    };
    // Two arcs of 16 segments, the cone's two edges, and the line of sight while a target is held.
    EXPECT_EQ(drawn(Engine::Color::Red()), std::pair(35, 1));
    target.GetTransform().SetPosition({0, 1, -5});
    EXPECT_EQ(drawn(Engine::Color::White()), std::pair(34, 0));

    auto& signal = agent.GetGameObject().AddComponent<PerceptionSystem::AIImageSignal>();
    signal.SetValue(0.5f, PerceptionSystem::SignalType::Alert);
    EXPECT_EQ(drawn(Engine::Color::Lerp(signal.startColor, signal.endColor, 0.5f)).first, 34);
}

// The mean x of the last frame's lines, and how many there were: which agent's sight was drawn.
std::pair<float, int> DrawnLines() {
    const auto& lines = Engine::DebugDraw::GetLastFrameLines();
    float sum = 0.0f;
    for (const Engine::DebugLine& line : lines) sum += line.from.x;
    return {lines.empty() ? 0.0f : sum / static_cast<float>(lines.size()), static_cast<int>(lines.size())};
}

TEST_F(PerceptionTest, ThePickedDebugAgentsSightIsDrawnByTheViewsOrWithoutOne) {
    Engine::DebugAgent::Set(nullptr);
    AIPerception& near = Agent("Near", {0, 0, 0});
    AIPerception& far = Agent("Far", {50, 0, 0});
    const auto frame = [this] {
        Engine::DebugDraw::Clear();
        Frame();
        return DrawnLines();
    };
    EXPECT_EQ(frame().second, 0);  // no view and nothing picked

    // Tab from none picks the first perceiving object; a level with no view still shows it.
    EXPECT_EQ(Engine::DebugAgent::Cycle(1), &near.GetGameObject());
    EXPECT_EQ(Engine::DebugAgent::Cycle(1), &far.GetGameObject());
    const auto pickedAlone = frame();
    EXPECT_NEAR(pickedAlone.first, 50.0f, 10.0f);
    EXPECT_EQ(pickedAlone.second, 34);  // two arcs of 16 segments and the cone's edges

    // A view watching another agent shows the picked one instead, drawn once, not twice.
    auto& view = scene->CreateGameObject("View").AddComponent<PerceptionSystem::PerceptionDebugView>();
    view.agent = &near;
    EXPECT_EQ(frame(), pickedAlone);

    // With the pick cleared the view shows its own agent again.
    Engine::DebugAgent::Set(nullptr);
    const auto own = frame();
    EXPECT_NEAR(own.first, 0.0f, 10.0f);
    EXPECT_EQ(own.second, 34);
}

}  // namespace
}  // namespace Valmora::Ostrel::Testing
