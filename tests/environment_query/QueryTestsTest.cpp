// The seven tests' weights on one small level: a floor with a wall ahead of the querier, a crate
// on its own layer, a ramp, and an island the navigation mesh cannot reach.

#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "blackboard/Blackboard.h"
#include "blackboard/Keys.h"
#include "engine/core/Quaternion.h"
#include "engine/navigation/NavMesh.h"
#include "environment_query/EQDistanceTest.h"
#include "environment_query/EQDotTest.h"
#include "environment_query/EQHasPathTest.h"
#include "environment_query/EQOverlapTest.h"
#include "environment_query/EQPathDistanceTest.h"
#include "environment_query/EQSlopeTest.h"
#include "environment_query/EQTraceTest.h"
#include "tests/environment_query/QueryTestSupport.h"

namespace Valmora::Ostrel::Testing {
namespace {

using Engine::Vector3;
using EQS::EQItem;
using EQS::TargetType;

constexpr int kCrateLayer = 3;

class QueryTestsTest : public QueryTest {
protected:
    void SetUp() override {
        QueryTest::SetUp();
        Box({0.0f, -0.5f, 0.0f}, {40.0f, 1.0f, 40.0f});
        Box({0.0f, 1.0f, 5.0f}, {6.0f, 2.0f, 0.5f});               // the wall, straight ahead
        Box({8.0f, 0.5f, 0.0f}, {1.0f, 1.0f, 1.0f}, kCrateLayer);  // the crate
        Box({30.0f, -0.5f, 0.0f}, {6.0f, 1.0f, 6.0f});             // the island
        Engine::GameObject& ramp = Box({-8.0f, 0.0f, -8.0f}, {4.0f, 0.2f, 4.0f});
        ramp.GetTransform().SetRotation(Engine::Quaternion::Euler(0.0f, 0.0f, 30.0f));
        ASSERT_TRUE(Engine::NavMesh::Bake(Engine::SceneManager::GetActiveScene()));
        querier = &Agent({0.0f, 0.0f, 0.0f});

        blackboard = std::make_shared<Blackboard>();
        spot = std::make_shared<Vector3Key>();
        spot->Engine::Object::SetName("Spot");
        spot->SetValue({0.0f, 0.0f, 10.0f});
        blackboard->AddKey(spot);
        auto player = std::make_shared<TransformKey>();
        player->Engine::Object::SetName("Player");
        player->SetValue(&Agent({-6.0f, 0.0f, 0.0f}, 90.0f));  // facing +x
        blackboard->AddKey(player);
    }

    /// The weight `test` gives an item at `at`, with this fixture's querier and blackboard.
    float Weigh(EQS::EQTest& test, const Vector3& at) {
        test.SetQuerier(querier);
        test.SetBlackboard(blackboard);
        return test.WeighItem(EQItem(at));
    }

    Engine::Transform* querier = nullptr;
    std::shared_ptr<Blackboard> blackboard;
    std::shared_ptr<Vector3Key> spot;
};

TEST_F(QueryTestsTest, DistanceToEachKindOfTarget) {
    EQS::EQDistanceTest test;
    EXPECT_FLOAT_EQ(Weigh(test, {3.0f, 0.0f, 4.0f}), 5.0f);
    test.SetDistanceTo(TargetType::Item);
    EXPECT_EQ(Weigh(test, {3.0f, 0.0f, 4.0f}), 0.0f);
    test.SetDistanceTo(TargetType::Key, "Spot");
    EXPECT_FLOAT_EQ(Weigh(test, {0.0f, 0.0f, 4.0f}), 6.0f);
    test.SetDistanceTo(TargetType::Key, "Player");  // a transform key: its world position
    EXPECT_FLOAT_EQ(Weigh(test, {0.0f, 0.0f, 0.0f}), 6.0f);
    test.SetDistanceTo(TargetType::Key, "Nobody");  // no such key: the world origin
    querier->SetPosition({50.0f, 0.0f, 0.0f});
    EXPECT_FLOAT_EQ(Weigh(test, {0.0f, 3.0f, 4.0f}), 5.0f);
    // A key written after one run is read afresh by the next.
    test.SetDistanceTo(TargetType::Key, "Spot");
    std::vector<EQItem> items{EQItem({0.0f, 0.0f, 4.0f}), EQItem({0.0f, 0.0f, 1.0f})};
    test.Run(items);
    spot->SetValue({0.0f, 0.0f, 0.0f});
    test.Run(items);
    EXPECT_FLOAT_EQ(test.GetLastWeights()[0], 4.0f);
}

TEST_F(QueryTestsTest, DotOfRotationsAndOfTwoPointLines) {
    EQS::EQDotTest test;
    EXPECT_FLOAT_EQ(Weigh(test, {7.0f, 0.0f, -2.0f}), 1.0f) << "both lines the querier's forward";
    // Line A from the querier to the item against the querier's forward (+z).
    test.LineA().mode = EQS::EQDotTest::Line::Mode::TwoPoints;
    EXPECT_NEAR(Weigh(test, {0.0f, 0.0f, 5.0f}), 1.0f, 1e-6f);
    EXPECT_NEAR(Weigh(test, {5.0f, 0.0f, 0.0f}), 0.0f, 1e-6f);
    EXPECT_NEAR(Weigh(test, {0.0f, 0.0f, -5.0f}), -1.0f, 1e-6f);
    EXPECT_EQ(Weigh(test, {0.0f, 0.0f, 0.0f}), 0.0f) << "coinciding points give no direction";
    // Line B the forward of the transform in "Player" (+x).
    test.LineB().rotation = TargetType::Key;
    test.LineB().transformKeyName = "Player";
    EXPECT_NEAR(Weigh(test, {5.0f, 0.0f, 0.0f}), 1.0f, 1e-5f);
    test.LineB().transformKeyName = "Spot";  // a Vector3 key has no forward
    EXPECT_EQ(Weigh(test, {5.0f, 0.0f, 0.0f}), 0.0f);
}

TEST_F(QueryTestsTest, PathsOverTheNavigationMesh) {
    EQS::EQHasPathTest hasPath;
    EXPECT_EQ(Weigh(hasPath, {3.0f, 0.0f, 8.0f}), 1.0f);
    EXPECT_EQ(Weigh(hasPath, {30.0f, 0.0f, 0.0f}), 0.0f) << "the island only has a partial path";

    EQS::EQPathDistanceTest pathDistance;
    const float aroundTheWall = Weigh(pathDistance, {0.0f, 0.0f, 8.0f});
    EXPECT_GT(aroundTheWall, 9.0f) << "the path bends around the wall";
    EXPECT_LT(aroundTheWall, 14.0f);
    EXPECT_NEAR(Weigh(pathDistance, {-3.0f, 0.0f, -4.0f}), 5.0f, 0.2f);
    EXPECT_EQ(Weigh(pathDistance, {30.0f, 0.0f, 0.0f}), 0.0f);
    pathDistance.SetAllowPartialPath(true);
    // From the island the path gets only as far as the island's edge towards the querier.
    const float partial = Weigh(pathDistance, {30.0f, 0.0f, 0.0f});
    EXPECT_GT(partial, 1.0f);
    EXPECT_LT(partial, 5.0f);
    EXPECT_EQ(Weigh(pathDistance, {0.0f, 0.0f, 100.0f}), 0.0f) << "an item off the mesh has no path";
}

TEST_F(QueryTestsTest, OverlapsOnTheCullingLayer) {
    EQS::EQOverlapTest overlap;
    EXPECT_EQ(Weigh(overlap, {8.4f, 0.0f, 0.0f}), 1.0f);
    EXPECT_EQ(Weigh(overlap, {0.0f, 0.0f, -5.0f}), 0.0f);
    overlap.SetCullingLayer(~(1 << kCrateLayer));
    EXPECT_EQ(Weigh(overlap, {8.4f, 0.0f, 0.0f}), 0.0f);
    overlap.SetCullingLayer(Engine::Physics::kAllLayers);
    overlap.SetBox({1.0f, 0.2f, 1.0f}, 0.5f);
    EXPECT_EQ(Weigh(overlap, {9.4f, 0.0f, 0.0f}), 1.0f);
    EXPECT_EQ(Weigh(overlap, {9.6f, 0.0f, 0.0f}), 0.0f);
}

TEST_F(QueryTestsTest, SlopeAndLineOfSight) {
    EQS::EQSlopeTest slope;
    EXPECT_NEAR(Weigh(slope, {3.0f, 0.0f, 3.0f}), 0.0f, 0.01f);
    EXPECT_NEAR(Weigh(slope, {-8.0f, 1.5f, -8.0f}), 30.0f, 0.01f);
    EXPECT_EQ(Weigh(slope, {100.0f, 0.0f, 0.0f}), 0.0f) << "nothing below";

    EQS::EQTraceTest trace;
    EXPECT_EQ(Weigh(trace, {0.0f, 0.0f, 8.0f}), 1.0f) << "the wall blocks the view";
    EXPECT_EQ(Weigh(trace, {0.0f, 0.0f, -8.0f}), 0.0f);
    trace.SetUpOffset(2.5f);  // over the wall
    EXPECT_EQ(Weigh(trace, {0.0f, 0.0f, 8.0f}), 0.0f);
    trace.SetTraceTo(TargetType::Key, "Spot");
    trace.SetUpOffset(1.0f);
    EXPECT_EQ(Weigh(trace, {0.0f, 0.0f, 8.0f}), 0.0f) << "both ends behind the wall";
    EXPECT_EQ(Weigh(trace, {0.0f, 0.0f, 2.0f}), 1.0f);
}

}  // namespace
}  // namespace Valmora::Ostrel::Testing
