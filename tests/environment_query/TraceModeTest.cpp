// The trace modes put generated points on the ground or the navigation mesh, or drop them.

#include <algorithm>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "engine/navigation/NavMesh.h"
#include "environment_query/EQLayerTraceMode.h"
#include "environment_query/EQNavMeshTraceMode.h"
#include "environment_query/EnvironmentQuery.h"
#include "tests/environment_query/QueryTestSupport.h"

namespace Valmora::Ostrel::Testing {
namespace {

using Engine::Vector3;

class TraceModeTest : public QueryTest {
protected:
    void SetUp() override {
        QueryTest::SetUp();
        Box({0.0f, -0.5f, 0.0f}, {30.0f, 1.0f, 30.0f});  // ground at y = 0
        Box({5.0f, 0.5f, 0.0f}, {2.0f, 1.0f, 2.0f});     // a step up to y = 1
        Box({-5.0f, 2.0f, 0.0f}, {2.0f, 0.2f, 2.0f});    // a bridge, its deck at y = 2.1
    }

    // An empty result means that the mode dropped the point; a mode may also add several points
    // for one input.
    static std::vector<Vector3> Trace(EQS::EQTraceMode& mode, const Vector3& point) {
        PointList list;
        mode.TryTracePosition(point, list);
        return list.points;
    }
};

TEST_F(TraceModeTest, LayerTraceLandsOnTheFirstSurfaceWithinReach) {
    EQS::EQLayerTraceMode layer;  // from 1 above the point to 2 below it
    // The ray runs from y = 1.5 down to -1.5 and meets the step's top at 1. The size is asserted
    // before the first element is read.
    ASSERT_EQ(Trace(layer, {5.0f, 0.5f, 0.0f}).size(), 1u);
    EXPECT_NEAR(Trace(layer, {5.0f, 0.5f, 0.0f})[0].y, 1.0f, 1e-4f) << "on the step";
    EXPECT_NEAR(Trace(layer, {2.0f, 0.5f, 0.0f})[0].y, 0.0f, 1e-4f) << "beside it, on the ground";
    // From 3.5 the ray covers 4.5 down to 1.5 and ends above the ground at 0.
    EXPECT_TRUE(Trace(layer, {2.0f, 3.5f, 0.0f}).empty()) << "the ground is beyond reach";
    EXPECT_NEAR(Trace(layer, {-5.0f, 2.5f, 0.0f})[0].y, 2.1f, 1e-4f) << "the first hit only: the deck";

    layer.SetRaycastAll(true);
    // With the default reach of 2 the ray would stop at 0.5, short of the ground; 3 takes it to
    // -0.5.
    layer.SetProjectDown(3.0f);
    const std::vector<Vector3> both = Trace(layer, {-5.0f, 2.5f, 0.0f});
    ASSERT_EQ(both.size(), 2u) << "the deck and the ground below it";
    // Taking the minimum and maximum keeps the check independent of the order in which the hits
    // arrive.
    EXPECT_NEAR(std::min(both[0].y, both[1].y), 0.0f, 1e-4f);
    EXPECT_NEAR(std::max(both[0].y, both[1].y), 2.1f, 1e-4f);
    layer.SetMaxQuery(1);
    EXPECT_EQ(Trace(layer, {-5.0f, 2.5f, 0.0f}).size(), 1u) << "no more hits than the buffer holds";

    // The longer reach set above still applies, so the ground is well within it and only the layer
    // mask can empty the result.
    layer.SetRaycastAll(false);
    layer.SetCullingLayer(1 << 4);  // nothing on that layer
    EXPECT_TRUE(Trace(layer, {2.0f, 0.5f, 0.0f}).empty());
}

TEST_F(TraceModeTest, WithoutGravityTheQueryFindsNoGround) {
    EQS::EnvironmentQuery query;
    query.SetGenerator(
        std::make_shared<FixedPoints>(std::vector<Vector3>{{1.0f, 0.5f, 1.0f}, {2.0f, 0.5f, 2.0f}}));
    query.SetTraceMode(std::make_shared<EQS::EQLayerTraceMode>());
    // A run under normal gravity comes first, to show that both points do find the ground and that
    // the later loss is due to gravity alone.
    ASSERT_TRUE(query.GetRandomlyItemBySampling(0.0f).has_value());
    EXPECT_EQ(query.GetItems().size(), 2u);
    Engine::Physics::SetGravity(Vector3::Zero());
    // Sampling 1 would accept an item of any score, so failure here means that every point was
    // dropped.
    EXPECT_FALSE(query.GetRandomlyItemBySampling(1.0f).has_value());
    EXPECT_TRUE(query.GetItems().empty());
}

TEST_F(TraceModeTest, NavMeshTraceSnapsWithinItsDistanceOrDrops) {
    // Baking has to follow SetUp, which creates the boxes that the mesh is built from.
    ASSERT_TRUE(Engine::NavMesh::Bake(Engine::SceneManager::GetActiveScene()));
    EQS::EQNavMeshTraceMode navMesh;  // within 1
    const std::vector<Vector3> near = Trace(navMesh, {-10.0f, 0.6f, -10.0f});
    ASSERT_EQ(near.size(), 1u);
    // The tolerance is wider than for the ray hits because the height of a baked mesh only
    // approximates the collider's surface.
    EXPECT_NEAR(near[0].y, 0.0f, 0.25f);
    EXPECT_TRUE(Trace(navMesh, {-10.0f, 1.5f, -10.0f}).empty()) << "1.5 above the mesh";
    navMesh.SetDistance(2.0f);
    EXPECT_EQ(Trace(navMesh, {-10.0f, 1.5f, -10.0f}).size(), 1u);
    // The distance is still 2 and the point is 0.6 up, so only the empty area mask can drop it.
    navMesh.SetAreaMask(0);  // no area
    EXPECT_TRUE(Trace(navMesh, {-10.0f, 0.6f, -10.0f}).empty());
}

}  // namespace
}  // namespace Valmora::Ostrel::Testing
