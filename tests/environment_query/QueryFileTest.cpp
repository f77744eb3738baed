// Query files: what they may hold, and the bad ones refused at load with the file, the JSON
// path and what was expected.

#include <filesystem>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "behaviour_tree/AssetCheck.h"
#include "engine/assets/AssetDatabase.h"
#include "environment_query/EQCircleGenerator.h"
#include "environment_query/EQDotTest.h"
#include "environment_query/EQLayerTraceMode.h"
#include "environment_query/EnvironmentQuery.h"
#include "tests/environment_query/QueryTestSupport.h"

namespace Valmora::Ostrel::Testing {
namespace {

using EQS::EnvironmentQuery;

class QueryFileTest : public QueryTest {};

TEST_F(QueryFileTest, AQueryFileHoldsItsPartsByClassName) {
    // The file holds one part of each kind: a generator, a trace mode and a list of tests. Each
    // "type" picks the class to build, and the remaining members fill that object's fields.
    const auto asset = Engine::AssetDatabase::LoadFromText(R"({"type": "EnvironmentQuery", "name": "Cover",
        "generator": {"type": "EQCircleGenerator", "radius": 6, "fillInside": false},
        "traceMode": {"type": "EQLayerTraceMode", "raycastAll": true, "maxQuery": 4},
        "tests": [
          {"type": "EQDistanceTest", "testPurpose": "FilterAndScore", "filerType": "Range", "minValue": 2,
           "maxValue": 8, "distanceTo": "Key", "keyName": "PlayerPos"},
          {"type": "EQDotTest", "lineA": {"mode": "TwoPoints", "lineFrom": "Item", "lineTo": "Key",
                                          "toKeyName": "PlayerPos"},
           "scoringEquation": {"keys": [{"time": 0, "value": 1}, {"time": 1, "value": 0}]}}
        ]})",
                                                           "cover.query.json");
    // The loader hands back a general asset pointer, so the cast is what proves that the "type"
    // member produced a query. The assertion after it stops the test before a null pointer is
    // used.
    auto query = std::dynamic_pointer_cast<EnvironmentQuery>(asset);
    ASSERT_TRUE(query);
    EXPECT_EQ(query->GetName(), "Cover");
    auto circle = std::dynamic_pointer_cast<EQS::EQCircleGenerator>(query->GetGenerator());
    ASSERT_TRUE(circle);
    EXPECT_EQ(circle->GetRadius(), 6.0f);
    EXPECT_FALSE(circle->GetFillInside());
    EXPECT_EQ(circle->GetSpaceBetween(), 1.5f) << "unlisted fields keep their defaults";
    EXPECT_TRUE(std::dynamic_pointer_cast<EQS::EQLayerTraceMode>(query->GetTraceMode()));
    ASSERT_EQ(query->GetTests().size(), 2u);
    // Tests keep the order of the file, so index 1 is the dot test. Its key name sits one object
    // deeper, inside "lineA", which shows that nested settings are read as well.
    auto dot = std::dynamic_pointer_cast<EQS::EQDotTest>(query->GetTests()[1]);
    ASSERT_TRUE(dot);
    EXPECT_EQ(dot->LineA().toKeyName, "PlayerPos");
}

TEST_F(QueryFileTest, BadQueryFilesAreRefusedWithThePathAndTheExpectation) {
    // A case holds the members placed after "type" in the query, the exact JSON path the error
    // must carry, and a piece of its message.
    struct Case {
        const char* members;
        const char* path;
        const char* problem;
    };
    // The class must suit its place: EQDistanceTest is a known test, yet it is refused as a
    // generator. Some settings are valid one by one and fail together: radius 3000 at spacing 0.2
    // means about π · 3000² / 0.2², or 700 million points, so the error points at the generator as
    // a whole. For a missing member, as in the last case, the path names where it was expected.
    const Case cases[] = {
        {R"("generator": {"type": "EQSpiralGenerator"})", "$.generator.type",
         "unknown generator \"EQSpiralGenerator\" (expected one of: EQCircleGenerator (Circle)"},
        {R"("generator": {"type": "EQDistanceTest"})", "$.generator.type",
         "unknown generator \"EQDistanceTest\""},
        {R"("generator": {"type": "EQGridGenerator"}, "traceMode": {"type": "EQFloorTraceMode"})",
         "$.traceMode.type",
         "unknown trace mode \"EQFloorTraceMode\" (expected one of: EQLayerTraceMode (Layer)"},
        {R"("generator": {"type": "EQGridGenerator"}, "tests": [{"type": "EQDistanceTest"}, {"type": "EQCoverTest"}])",
         "$.tests[1].type", "unknown test \"EQCoverTest\""},
        {R"("generator": {"type": "EQCircleGenerator", "spaceBetween": -1})", "$.generator.spaceBetween",
         "expected a finite number greater than 0, found -1"},
        {R"("generator": {"type": "EQGridGenerator", "spaceBetween": 0})", "$.generator.spaceBetween",
         "expected a finite number greater than 0, found 0"},
        {R"("generator": {"type": "EQConeGenerator", "angleStep": 0})", "$.generator.angleStep",
         "greater than 0"},
        {R"("generator": {"type": "EQCircleGenerator", "radius": 0})", "$.generator.radius",
         "expected a finite number greater than 0, found 0"},
        {R"("generator": {"type": "EQCircleGenerator", "radius": "inf"})", "$.generator.radius",
         "expected a finite number greater than 0, found inf"},
        {R"("generator": {"type": "EQDonutGenerator", "ringCount": 1})", "$.generator.ringCount",
         "expected at least 2, found 1"},
        {R"("generator": {"type": "EQCircleGenerator", "radius": 3000, "spaceBetween": 0.2})", "$.generator",
         "points; at most 1000000 are allowed"},
        {R"("generator": {"type": "EQGridGenerator"}, "tests": [{"type": "EQDistanceTest", "distanceTo": "Key"}])",
         "$.tests[0].keyName", "expected the name of a blackboard key for the Key target"},
        {R"("generator": {"type": "EQGridGenerator"},
            "tests": [{"type": "EQDotTest", "lineB": {"mode": "TwoPoints", "lineFrom": "Key"}}])",
         "$.tests[0].lineB.fromKeyName", "expected the name of a blackboard key"},
        {R"("generator": {"type": "EQGridGenerator"}, "tests": [{"type": "EQHasPathTest", "to": "Key"}])",
         "$.tests[0].to", "expected Querier or Item"},
        {R"("generator": {"type": "EQGridGenerator"}, "tests": [{"type": "EQOverlapTest", "maxQuery": 0}])",
         "$.tests[0].maxQuery", "expected at least 1, found 0"},
        {R"("traceMode": {"type": "EQNavMeshTraceMode"})", "$.generator", "expected a generator"},
    };
    for (const Case& c : cases) {
        // Each case supplies members without the outer braces, and the type in front of them and
        // the brace behind complete the object.
        const std::string text = std::string(R"({"type": "EnvironmentQuery", )") + c.members + "}";
        try {
            (void)Engine::AssetDatabase::LoadFromText(text, "bad.query.json");
            // Reached when the load did not throw. The failure is not fatal, so the remaining
            // cases still run and one wrongly accepted file doesn't hide the others.
            ADD_FAILURE() << "accepted: " << c.members;
        } catch (const Engine::AssetError& error) {
            // The error carries the name given to LoadFromText, although the text never came from
            // a file of that name.
            EXPECT_EQ(error.File(), "bad.query.json");
            EXPECT_EQ(error.JsonPath(), c.path) << c.members;
            // A substring is enough, so a long message, such as the list of known generators, can
            // grow with new classes without breaking the case.
            EXPECT_NE(error.Problem().find(c.problem), std::string::npos) << error.Problem();
        }
    }
}

// The query here is an object written inside the task instead of a path to a file of its own, so
// its check has to happen while the tree loads.
TEST_F(QueryFileTest, AQueryWrittenInlineInATreeIsCheckedToo) {
    try {
        (void)Load(R"({"type": "BehaviourTree", "name": "Inline",
            "blackboard": {"type": "Blackboard", "keys": [{"type": "Vector3Key", "name": "Goal"}]},
            "root": {"type": "RunEQSQueryTask", "key": "Goal",
                     "environmentQuery": {"type": "EnvironmentQuery",
                                          "generator": {"type": "EQConeGenerator", "spaceBetween": -2}}}})");
        ADD_FAILURE() << "accepted";
    } catch (const Engine::AssetError& error) {
        EXPECT_EQ(error.File(), "test.tree.json");
        // The path starts at the root of the tree file and runs through the task into the query.
        // Within a query file the same setting would be $.generator.spaceBetween.
        EXPECT_EQ(error.JsonPath(), "$.root.environmentQuery.generator.spaceBetween");
    }
}

TEST_F(QueryFileTest, TheQueriesInTheAssetsFolderPassTheCheck) {
    int checked = 0;
    // Goes through the folder itself but not its subfolders. File names are not filtered, so
    // anything put there has to load as a query.
    for (const auto& entry : std::filesystem::directory_iterator(Engine::AssetDatabase::Resolve("Queries"))) {
        const AssetCheckResult result = CheckAssetFile(entry.path());
        EXPECT_TRUE(result.Ok()) << result.error;
        // A failed entry has already been reported above with its error; the type is looked at
        // just for assets that loaded, and the loop goes on to the next entry.
        if (result.Ok()) {
            EXPECT_TRUE(result.asset->IsA<EnvironmentQuery>()) << entry.path();
        }
        ++checked;
    }
    // Without this an empty folder would pass, since the loop would have had nothing to check.
    EXPECT_GE(checked, 1);
}

}  // namespace
}  // namespace Valmora::Ostrel::Testing
