/*
 * Checks a keyed float curve: how a time becomes a value between, on and beyond its keys, how the
 * key list stays in time order while edited, and how a curve survives a trip through JSON. Curves
 * come from explicit keys or from the Linear and EaseInOut factories, and most expected numbers
 * are worked out by hand from cubic Hermite segments. Wrap modes first map an outside time back
 * into the keyed span, after which the ordinary segment evaluation applies. The JSON test reads
 * through a field reference, compares whole curves, and feeds the writer's output back to the
 * reader.
 */
#include <limits>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/animation/AnimationCurve.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/assets/AssetReader.h"
#include "engine/core/Field.h"

namespace {

using Engine::AnimationCurve;
using Engine::CurveWrapMode;
using Engine::Keyframe;

TEST(AnimationCurveTest, PassesThroughItsKeysAndHoldsTheEndsOutsideThem) {
    // Keyframe fields run time, value, in-tangent, out-tangent. The end slopes are deliberately
    // non-zero at the first key, so a curve that extrapolated at -7 would not return 1.
    const AnimationCurve curve(
        {{0.0f, 1.0f, 0.0f, 3.0f}, {1.0f, 4.0f, -2.0f, 5.0f}, {3.0f, -1.0f, 0.0f, 0.0f}});
    EXPECT_FLOAT_EQ(curve.Evaluate(0.0f), 1.0f);
    EXPECT_FLOAT_EQ(curve.Evaluate(1.0f), 4.0f);
    EXPECT_FLOAT_EQ(curve.Evaluate(3.0f), -1.0f);
    EXPECT_FLOAT_EQ(curve.Evaluate(-7.0f), 1.0f);
    EXPECT_FLOAT_EQ(curve.Evaluate(12.0f), -1.0f);
}

TEST(AnimationCurveTest, InterpolatesWithHermiteSegmentsScaledByTheSpan) {
    // Over [1, 3]: s = 0.25, tangent slopes 5 out of the first key and 0 into the second, so
    // h00 = 0.84375, h10 = 0.140625, h01 = 0.15625 and m0 = 5 * 2.
    const AnimationCurve curve({{1.0f, 4.0f, 0.0f, 5.0f}, {3.0f, -1.0f, 0.0f, 0.0f}});
    // The second tangent is 0, so its term drops out: 3.375 + 1.40625 - 0.15625 = 4.625.
    // Forgetting to scale the slope by the span of 2 would give 3.921875.
    EXPECT_FLOAT_EQ(curve.Evaluate(1.5f), 0.84375f * 4.0f + 0.140625f * 10.0f + 0.15625f * -1.0f);

    const AnimationCurve line = AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
    for (const float t : {0.1f, 0.25f, 0.5f, 0.9f}) EXPECT_NEAR(line.Evaluate(t), t, 1e-6f) << t;
    // The slope is (0 - 10) / (4 - 2) = -5, so 1.5 after the first key the value is 10 - 7.5 =
    // 2.5.
    const AnimationCurve steep = AnimationCurve::Linear(2.0f, 10.0f, 4.0f, 0.0f);
    EXPECT_NEAR(steep.Evaluate(3.5f), 2.5f, 1e-5f);
}

TEST(AnimationCurveTest, FlatTangentsEaseAndInfiniteTangentsStep) {
    const AnimationCurve ease = AnimationCurve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f);
    EXPECT_FLOAT_EQ(ease.Evaluate(0.5f), 0.5f);
    EXPECT_FLOAT_EQ(ease.Evaluate(0.25f), 0.15625f);  // smoothstep: 3s² - 2s³
    EXPECT_LT(ease.Evaluate(0.05f), 0.05f);           // slow out of the first key
    EXPECT_GT(ease.Evaluate(0.95f), 0.95f);           // and into the last

    constexpr float kStep = std::numeric_limits<float>::infinity();
    // Either side can break a segment: the first is stepped by its left key's out-tangent, the
    // second by its right key's in-tangent. Infinity cannot go through the Hermite sum, so it
    // needs its own branch.
    const AnimationCurve stepped(
        {{0.0f, 2.0f, 0.0f, kStep}, {1.0f, 5.0f, 0.0f, 0.0f}, {2.0f, 0.0f, kStep, 0.0f}});
    EXPECT_FLOAT_EQ(stepped.Evaluate(0.99f), 2.0f);  // broken out-tangent: hold until the next key
    EXPECT_FLOAT_EQ(stepped.Evaluate(1.0f), 5.0f);
    EXPECT_FLOAT_EQ(stepped.Evaluate(1.7f), 5.0f);  // broken in-tangent of the last key
    EXPECT_FLOAT_EQ(stepped.Evaluate(2.0f), 0.0f);
}

TEST(AnimationCurveTest, WrapModesRepeatTheKeyedSpanOnEachSide) {
    // On [1, 3] the value is time - 1, which makes each expected value the wrapped time minus 1.
    AnimationCurve curve = AnimationCurve::Linear(1.0f, 0.0f, 3.0f, 2.0f);
    struct Case {
        CurveWrapMode pre;
        CurveWrapMode post;
        float time;
        float expected;
    };
    // Loop shifts by the span of 2: 8 is 7 past the start, 7 mod 2 = 1, so it samples time 2 and
    // gives 1. PingPong has a period of 4 and mirrors: 3.5 folds to 2.5 and gives 1.5, while 5.5
    // is back on a forward pass at 1.5 and gives 0.5.
    const Case cases[] = {
        {CurveWrapMode::Clamp, CurveWrapMode::Loop, 3.5f, 0.5f},
        {CurveWrapMode::Clamp, CurveWrapMode::Loop, 8.0f, 1.0f},
        {CurveWrapMode::Clamp, CurveWrapMode::Loop, 0.0f, 0.0f},  // the other side still clamps
        {CurveWrapMode::Loop, CurveWrapMode::Clamp, 0.5f, 1.5f},
        {CurveWrapMode::Loop, CurveWrapMode::Clamp, -2.5f, 0.5f},
        {CurveWrapMode::Clamp, CurveWrapMode::PingPong, 3.5f, 1.5f},
        {CurveWrapMode::Clamp, CurveWrapMode::PingPong, 5.5f, 0.5f},
        {CurveWrapMode::PingPong, CurveWrapMode::Clamp, 0.5f, 0.5f},
        {CurveWrapMode::PingPong, CurveWrapMode::Clamp, -2.0f, 1.0f},
    };
    for (const Case& c : cases) {
        curve.SetPreWrapMode(c.pre);
        curve.SetPostWrapMode(c.post);
        EXPECT_NEAR(curve.Evaluate(c.time), c.expected, 1e-5f)
            << "t=" << c.time << " pre=" << Engine::EnumName(c.pre) << " post=" << Engine::EnumName(c.post);
    }
}

TEST(AnimationCurveTest, FewKeysAndKeyEditing) {
    AnimationCurve curve;
    EXPECT_EQ(curve.Evaluate(0.3f), 0.0f);
    EXPECT_EQ(curve.AddKey(2.0f, 7.0f), 0);
    curve.SetPostWrapMode(CurveWrapMode::Loop);
    EXPECT_EQ(curve.Evaluate(-4.0f), 7.0f);
    EXPECT_EQ(curve.Evaluate(9.0f), 7.0f);    // one key: nothing to repeat
    EXPECT_EQ(curve.AddKey(0.0f, 1.0f), 0);   // inserted in time order
    EXPECT_EQ(curve.AddKey(2.0f, 3.0f), -1);  // a time that is taken
    // The moved key passes the one at time 2, so the order changes and the returned index is its
    // new place, not the one passed in.
    EXPECT_EQ(curve.MoveKey(0, Keyframe{5.0f, 1.0f, 0.0f, 0.0f}), 1);
    EXPECT_EQ(curve.GetKeys().front().time, 2.0f);
    curve.RemoveKey(0);
    EXPECT_EQ(curve.GetLength(), 1);
}

TEST(AnimationCurveTest, ReadsFromJsonInAnyKeyOrderAndWritesBack) {
    AnimationCurve curve;
    Engine::AssetReader reader("curve.json");
    const auto json = Engine::ParseJson(R"({"keys": [{"time": 1, "value": 1, "inTangent": 1},
                                                    {"time": 0, "value": 0, "outTangent": 1}],
                                           "postWrapMode": "PingPong"})",
                                        "curve.json");
    // The keys arrive latest first, so equality with Linear holds only if reading sorts them and
    // fills the omitted tangents to match. The last argument is the path prefix for errors.
    reader.ReadField(Engine::MakeFieldRef(curve), Engine::kFieldNone, json, "$.scoringEquation");
    AnimationCurve expected = AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
    expected.SetPostWrapMode(CurveWrapMode::PingPong);
    EXPECT_EQ(curve, expected);
    EXPECT_NEAR(curve.Evaluate(1.25f), 0.75f, 1e-6f);

    // An infinite tangent is written as text and must read back as the same step.
    curve.MoveKey(0, Keyframe{0.0f, 0.0f, 0.0f, std::numeric_limits<float>::infinity()});
    Engine::AssetWriter writer;
    AnimationCurve reread;
    reader.ReadField(Engine::MakeFieldRef(reread), Engine::kFieldNone,
                     writer.WriteField(Engine::MakeFieldRef(curve), 0), "$");
    EXPECT_EQ(reread, curve);

    const auto bad = Engine::ParseJson(R"({"keys": [{"time": 0, "value": "high"}]})", "curve.json");
    try {
        reader.ReadField(Engine::MakeFieldRef(curve), Engine::kFieldNone, bad, "$.scoringEquation");
        // FAIL returns from the test without throwing, so the handler below cannot swallow it.
        FAIL() << "a text value was accepted";
    } catch (const Engine::AssetError& error) {
        EXPECT_EQ(error.JsonPath(), "$.scoringEquation.keys[0].value");
    }
}

}  // namespace
