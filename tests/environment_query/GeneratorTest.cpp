// Point patterns of the four generators: their counts, where the points lie, and how a pattern
// is placed in the world.

#include <cmath>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/Debug.h"
#include "engine/core/Mathf.h"
#include "engine/core/Quaternion.h"
#include "environment_query/EQCircleGenerator.h"
#include "environment_query/EQConeGenerator.h"
#include "environment_query/EQDonutGenerator.h"
#include "environment_query/EQGridGenerator.h"
#include "tests/environment_query/QueryTestSupport.h"

namespace Valmora::Ostrel::Testing {
namespace {

using Engine::Vector2;
using Engine::Vector3;
using EQS::EQCircleGenerator;
using EQS::EQConeGenerator;
using EQS::EQDonutGenerator;
using EQS::EQGenerator;
using EQS::EQGridGenerator;

// Asks for the bare pattern around the origin, so no querier has to be set and no centre, rotation
// or scale enters the numbers the tests compare.
std::vector<Vector3> LocalPoints(const EQGenerator& generator) {
    PointList list;
    generator.CalculatePoints(list);
    return list.points;
}

class GeneratorTest : public QueryTest {};

TEST_F(GeneratorTest, PointCountsOfDefaultsAndEdgeSettings) {
    struct Case {
        const char* name;
        std::shared_ptr<EQGenerator> generator;
        std::size_t expected;
    };
    // Sets all three values, so a case built here doesn't depend on the generator's defaults; the
    // cases labelled "defaults" construct the generator directly instead.
    const auto circle = [](float radius, float space, bool fill) {
        auto g = std::make_shared<EQCircleGenerator>();
        g->SetRadius(radius);
        g->SetSpaceBetween(space);
        g->SetFillInside(fill);
        return g;
    };
    const auto cone = [](float degrees, float step) {
        auto g = std::make_shared<EQConeGenerator>();
        g->SetConeDegrees(degrees);
        g->SetAngleStep(step);
        return g;
    };
    const auto donut = [](Vector2 range, int rings, int spokes, bool rotate) {
        auto g = std::make_shared<EQDonutGenerator>();
        g->SetRange(range);
        g->SetRingCount(rings);
        g->SetPointsPerRing(spokes);
        g->SetRotateAngle(rotate);
        return g;
    };
    const auto grid = [](Vector2 half, float space) {
        auto g = std::make_shared<EQGridGenerator>();
        g->SetHalfSize(half);
        g->SetSpaceBetween(space);
        return g;
    };
    // Counts follow from whole steps. The circle's outer ring holds 2π · 10 / 1.5 = 41.9, cut to
    // 41, and the six rings add up to 141. A cone of 360 degrees has 360 / 10 + 1 = 37 rays of 6
    // points, 222. A grid with half sizes 5 and 3 at spacing 2 keeps 2 and 1 steps on either side
    // of the middle, so 5 × 3 = 15.
    const Case cases[] = {
        {"circle defaults: rings of 41, 34, 27, 20, 13, 6", std::make_shared<EQCircleGenerator>(), 141},
        {"circle without fill: the outer ring", circle(10.0f, 1.5f, false), 41},
        {"circle radius below the spacing: infinite ring step", circle(1.0f, 1.5f, true), 4},
        {"cone defaults: 10 rays of 6", std::make_shared<EQConeGenerator>(), 60},
        {"cone of 0 degrees: one ray", cone(0.0f, 10.0f), 6},
        {"cone narrower than a step: one ray", cone(5.0f, 10.0f), 6},
        {"cone of 360 degrees: 37 rays, both ends included", cone(360.0f, 10.0f), 222},
        {"donut defaults: 8 spokes of 3", std::make_shared<EQDonutGenerator>(), 24},
        {"donut spiral: same count", donut({3.0f, 10.0f}, 3, 8, true), 24},
        {"donut of 5 rings", donut({2.0f, 4.0f}, 5, 4, false), 20},
        {"donut with equal ends: one point a spoke", donut({4.0f, 4.0f}, 3, 6, false), 6},
        {"grid defaults: 11 x 11", std::make_shared<EQGridGenerator>(), 121},
        {"grid trimmed to whole steps", grid({5.0f, 3.0f}, 2.0f), 15},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(LocalPoints(*c.generator).size(), c.expected) << c.name;
        // The estimate may miss by a fifth of the count plus one point. For the default circle
        // that is 29.2 points; for the circle of 4 it is 1.8, where a fifth alone would leave less
        // than one point of slack.
        EXPECT_NEAR(c.generator->EstimatePointCount(), static_cast<double>(c.expected), 0.2 * c.expected + 1)
            << c.name;
    }
}

TEST_F(GeneratorTest, PatternsLieWhereTheirSettingsSay) {
    // Circle: the first point of each ring is straight ahead (+z); ring radii step by 10/6.
    const auto circle = LocalPoints(EQCircleGenerator());
    EXPECT_NEAR(circle[0].z, 10.0f, 1e-5f);
    // The outer ring takes indices 0 to 40, so 41 is the first point of the second ring, and 140
    // is the last of the 141 points.
    EXPECT_NEAR(circle[41].z, 10.0f - 10.0f / 6.0f, 1e-4f);
    EXPECT_NEAR(circle[140].Magnitude(), 10.0f / 6.0f, 1e-4f);  // the innermost ring, no centre point
    for (const Vector3& p : circle) EXPECT_EQ(p.y, 0.0f);

    // Cone: rays from -45 to +45 degrees, points from 2 to 9.5.
    const auto cone = LocalPoints(EQConeGenerator());
    // The arguments are x then z because angles are measured from +z, with +x on the positive
    // side.
    EXPECT_NEAR(std::atan2(cone.front().x, cone.front().z) * Engine::Mathf::kRad2Deg, -45.0f, 1e-3f);
    EXPECT_NEAR(std::atan2(cone.back().x, cone.back().z) * Engine::Mathf::kRad2Deg, 45.0f, 1e-3f);
    EXPECT_NEAR(cone[0].Magnitude(), 2.0f, 1e-5f);
    // A ray's points are stored together, nearest first: index 5 is the sixth point of the first
    // ray, at 2 + 5 · 1.5 = 9.5.
    EXPECT_NEAR(cone[5].Magnitude(), 9.5f, 1e-5f);
    EQConeGenerator narrow;
    narrow.SetConeDegrees(5.0f);
    // A cone narrower than its step keeps one ray, and that ray lies on the left edge at -5 / 2
    // degrees, not in the middle.
    EXPECT_NEAR(std::atan2(LocalPoints(narrow)[0].x, LocalPoints(narrow)[0].z) * Engine::Mathf::kRad2Deg,
                -2.5f, 1e-4f);

    // Donut: spoke 1 of 8 is at 45 degrees; the spiral turns each point of a spoke by a further
    // 3.5 radians.
    const auto donut = LocalPoints(EQDonutGenerator());
    // With three points a spoke at radii 3, 6.5 and 10, index 3 is the inner point of spoke 1 and
    // index 5 its outer one.
    EXPECT_NEAR(donut[3].x, 3.0f * std::sin(Engine::Mathf::kPi / 4.0f), 1e-5f);
    EXPECT_NEAR(donut[5].Magnitude(), 10.0f, 1e-5f);
    EQDonutGenerator spiral;
    spiral.SetRotateAngle(true);
    const auto turned = LocalPoints(spiral);
    // This is the middle point of spoke 0, whose own angle is 0, so its whole angle comes from the
    // spiral: 2 · 3.5 = 7 radians at radius 6.5.
    EXPECT_NEAR(turned[1].x, 6.5f * std::sin(7.0f), 1e-4f);
    EXPECT_NEAR(turned[1].z, 6.5f * std::cos(7.0f), 1e-4f);

    // Grid: x outer, z inner.
    EQGridGenerator grid;
    grid.SetHalfSize({5.0f, 3.0f});
    const auto cells = LocalPoints(grid);
    EXPECT_EQ(cells[0], (Vector3{-4.0f, 0.0f, -2.0f}));
    EXPECT_EQ(cells[1], (Vector3{-4.0f, 0.0f, 0.0f}));
    // Three z values for each x put the last cell at index 4 · 3 + 2 = 14. The cells stop at 4,
    // not 5, since a half step is not taken.
    EXPECT_EQ(cells[14], (Vector3{4.0f, 0.0f, 2.0f}));
}

TEST_F(GeneratorTest, RelativePointsFollowTheQuerierAndAbsoluteOnesDoNot) {
    EQGridGenerator grid;
    grid.SetHalfSize({2.0f, 1.0f});
    grid.SetSpaceBetween(2.0f);  // x in {-2, 0, 2}, z = 0
    Engine::Transform& querier = Agent({5.0f, 1.0f, -3.0f});
    querier.SetRotation(Engine::Quaternion::Euler(0.0f, 90.0f, 0.0f));
    querier.SetLocalScale({2.0f, 2.0f, 2.0f});
    grid.SetQuerier(&querier);

    PointList placed;
    grid.GeneratePoints(placed);
    ASSERT_EQ(placed.points.size(), 3u);
    // Local +x turned 90 degrees about up is world -z; scale 2.
    EXPECT_NEAR(placed.points[0].x, 5.0f, 1e-5f);
    // The first point has local x -2; scaled it is -4, and the turn makes that +4 along world z,
    // giving -3 + 4 = 1.
    EXPECT_NEAR(placed.points[0].z, -3.0f + 4.0f, 1e-5f);
    EXPECT_NEAR(placed.points[2].z, -3.0f - 4.0f, 1e-5f);
    EXPECT_NEAR(placed.points[2].y, 1.0f, 1e-5f);

    querier.SetRotation(Engine::Quaternion::Euler(0.0f, 0.0f, 90.0f));  // rolled: local x points up
    PointList rolled;
    grid.GeneratePoints(rolled);
    // The last point's local x of 2, scaled to 4, now adds to the querier's height of 1. Points
    // follow the full rotation, not just the heading.
    EXPECT_NEAR(rolled.points[2].y, 1.0f + 4.0f, 1e-5f);

    grid.SetPositioningType(EQGenerator::PositioningType::Absolute);
    grid.SetAbsoluteCenter({100.0f, 0.0f, 0.0f});
    PointList absolute;
    grid.GeneratePoints(absolute);
    // The querier is still set, yet its roll and scale no longer count: the first point is simply
    // 100 - 2 = 98.
    EXPECT_EQ(absolute.points[0], (Vector3{98.0f, 0.0f, 0.0f}));

    grid.SetPositioningType(EQGenerator::PositioningType::RelativeQuerier);
    // A relative pattern without a querier has nothing to be placed around, and the result is an
    // empty list.
    grid.SetQuerier(nullptr);
    PointList none;
    grid.GeneratePoints(none);
    EXPECT_TRUE(none.points.empty());
}

TEST_F(GeneratorTest, SettingsThatWouldMakeMillionsOfPointsMakeNone) {
    EQCircleGenerator huge;
    huge.SetRadius(100000.0f);
    huge.SetSpaceBetween(0.2f);
    // Absolute placement needs no querier, so the empty list below can only come from the size of
    // the pattern.
    huge.SetPositioningType(EQGenerator::PositioningType::Absolute);
    // About π · 100000² / 0.2², or 7.9e11 points. The estimate has to be worked out from the
    // settings, as a pattern this large could not be built first and counted afterwards.
    EXPECT_GT(huge.EstimatePointCount(), 1e9);
    // The capture must exist before GeneratePoints runs, or the error would be logged unseen.
    Engine::ScopedLogCapture capture;
    PointList list;
    huge.GeneratePoints(list);
    EXPECT_TRUE(list.points.empty());
    EXPECT_EQ(capture.Count(Engine::LogLevel::Error), 1u);
    EXPECT_TRUE(capture.Contains(Engine::LogLevel::Error, "EQCircleGenerator would make about"));
}

}  // namespace
}  // namespace Valmora::Ostrel::Testing
