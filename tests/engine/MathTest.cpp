/*
 * Pins down the numeric behaviour of the engine's maths types, from scalar helpers through
 * vectors, rotations, matrices and colours to their text forms. Conventions known at compile time
 * are static_asserts, so breaking one stops the build; the rest runs as GoogleTest cases, many of
 * them tables looped over or passed in as parameters. Comparisons come in three strengths:
 * ExactlyEquals where a value must match without tolerance, the type's own == where its
 * approximate equality is under test, and the ExpectNear family where rounding is expected.
 * Rotations need extra care, because q and -q turn vectors alike and several Euler triples can
 * describe one turn, so the helpers below separate "same components" from "same rotation".
 */
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <stdexcept>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/Color.h"
#include "engine/core/MathText.h"
#include "engine/core/Mathf.h"
#include "engine/core/Matrix4x4.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"

namespace Engine {
namespace {

// An absolute tolerance, used for unit-length components and for degrees alike. Near 360
// neighbouring floats lie about 3e-5 apart, so there it leaves room for roughly three rounding
// steps; results that lose more than that pass a wider tolerance of their own.
constexpr float kTol = 1e-4f;

// Compile-time checks of the constexpr surface and the conventions it encodes.
static_assert(Vector3::Cross(Vector3::Right(), Vector3::Up()) == Vector3::Forward());
// ExactlyEquals is used because == on vectors accepts small differences and would let a slightly
// wrong default through.
static_assert(Vector3{}.ExactlyEquals(Vector3::Zero()));
// A default quaternion is all zeros, not the identity on the next line. Code that wants "no
// rotation" has to ask for Identity().
static_assert(Quaternion{}.ExactlyEquals(Quaternion{0, 0, 0, 0}));
static_assert(Quaternion::Identity().ExactlyEquals(Quaternion{0, 0, 0, 1}));
static_assert(Mathf::Clamp(5, 0, 3) == 3);
// The same split holds for matrices: a default one is all zeros, so its bottom-right element is 0
// where the identity has 1.
static_assert(Matrix4x4::Identity()(3, 3) == 1.0f && Matrix4x4{}(3, 3) == 0.0f);

// The type of the first argument picks the overload, which lets callers write the expected value
// as a bare braced list. EXPECT_NEAR does not stop the test, so one call can report all three
// components, and a NaN component fails because no comparison with NaN holds. Failures are
// reported at these lines, not at the caller's, hence the vector in the message.
void ExpectNear(Vector3 actual, Vector3 expected, float tol = kTol) {
    EXPECT_NEAR(actual.x, expected.x, tol) << "x of " << ToString(actual);
    EXPECT_NEAR(actual.y, expected.y, tol) << "y of " << ToString(actual);
    EXPECT_NEAR(actual.z, expected.z, tol) << "z of " << ToString(actual);
}

void ExpectNear(Vector2 actual, Vector2 expected, float tol = kTol) {
    EXPECT_NEAR(actual.x, expected.x, tol);
    EXPECT_NEAR(actual.y, expected.y, tol);
}

// Same components (not merely the same rotation: q and -q fail this).
void ExpectNear(Quaternion actual, Quaternion expected, float tol = kTol) {
    EXPECT_NEAR(actual.x, expected.x, tol) << ToString(actual) << " vs " << ToString(expected);
    EXPECT_NEAR(actual.y, expected.y, tol) << ToString(actual) << " vs " << ToString(expected);
    EXPECT_NEAR(actual.z, expected.z, tol) << ToString(actual) << " vs " << ToString(expected);
    EXPECT_NEAR(actual.w, expected.w, tol) << ToString(actual) << " vs " << ToString(expected);
}

// Same rotation: q or -q, judged by where the three axes go.
void ExpectSameRotation(Quaternion actual, Quaternion expected, float tol = kTol) {
    // Where the three axes land fixes a rotation completely. An all-zero quaternion leaves vectors
    // unchanged, so it passes here as the identity; use ExactlyEquals or the component-wise
    // ExpectNear where that difference matters.
    ExpectNear(actual * Vector3::Right(), expected * Vector3::Right(), tol);
    ExpectNear(actual * Vector3::Up(), expected * Vector3::Up(), tol);
    ExpectNear(actual * Vector3::Forward(), expected * Vector3::Forward(), tol);
}

// Euler angles compared modulo 360 (so 359.99995 matches 0).
void ExpectAnglesNear(Vector3 actual, Vector3 expected, float tol = kTol) {
    // DeltaAngle gives the signed shortest turn, so the difference is compared with 0. Plain
    // subtraction would report almost 360 for two angles on either side of the wrap.
    EXPECT_NEAR(Mathf::DeltaAngle(expected.x, actual.x), 0.0f, tol) << ToString(actual);
    EXPECT_NEAR(Mathf::DeltaAngle(expected.y, actual.y), 0.0f, tol) << ToString(actual);
    EXPECT_NEAR(Mathf::DeltaAngle(expected.z, actual.z), 0.0f, tol) << ToString(actual);
}

// Needed beside ExpectAnglesNear, which works modulo 360 and would accept -10 for 350. The range
// is half open: 0 is allowed, 360 is not.
void ExpectInDegreeRange(Vector3 e) {
    for (int i = 0; i < 3; ++i) {
        EXPECT_GE(e[i], 0.0f) << ToString(e);
        EXPECT_LT(e[i], 360.0f) << ToString(e);
    }
}

// ---------------------------------------------------------------- Mathf

TEST(MathfTest, Constants) {
    // This epsilon is the smallest positive denormal float, about 1.4e-45, not the machine
    // epsilon. Adding it to an ordinary value such as 1 changes nothing, so it is no use as a
    // general comparison tolerance.
    EXPECT_EQ(Mathf::kEpsilon, std::numeric_limits<float>::denorm_min());
    EXPECT_EQ(Mathf::kPi, static_cast<float>(3.14159265358979323846));
    EXPECT_EQ(Mathf::kRad2Deg, 57.29578f);
    EXPECT_EQ(Mathf::kDeg2Rad, 0.0174532924f);
}

TEST(MathfTest, ClampTestsMinFirst) {
    EXPECT_EQ(Mathf::Clamp(-1.0f, 0.0f, 2.0f), 0.0f);
    EXPECT_EQ(Mathf::Clamp(3.0f, 0.0f, 2.0f), 2.0f);
    EXPECT_EQ(Mathf::Clamp(1.5f, 0.0f, 2.0f), 1.5f);
    // min > max: small values give min, the rest max.
    EXPECT_EQ(Mathf::Clamp(0.0f, 5.0f, 1.0f), 5.0f);
    // 9 is not below the minimum 5, but it is above the maximum 1, so it gives 1, while 0 is below
    // 5 and gives 5. A nested min(max(v, lo), hi) is no substitute: for 0 it yields min(5, 1) = 1.
    EXPECT_EQ(Mathf::Clamp(9.0f, 5.0f, 1.0f), 1.0f);
    EXPECT_EQ(Mathf::Clamp(7, 1, 5), 5);
    EXPECT_EQ(Mathf::Clamp(-7, 1, 5), 1);
    EXPECT_EQ(Mathf::Clamp01(1.5f), 1.0f);
    EXPECT_EQ(Mathf::Clamp01(-0.5f), 0.0f);
}

TEST(MathfTest, LerpsAndInverse) {
    EXPECT_EQ(Mathf::Lerp(2.0f, 4.0f, 0.5f), 3.0f);
    EXPECT_EQ(Mathf::Lerp(2.0f, 4.0f, 2.0f), 4.0f);
    EXPECT_EQ(Mathf::Lerp(2.0f, 4.0f, -1.0f), 2.0f);
    // Without the clamp on t the line continues past its end: 2 + (4 - 2) * 2 = 6, where Lerp
    // stops at 4.
    EXPECT_EQ(Mathf::LerpUnclamped(2.0f, 4.0f, 2.0f), 6.0f);
    EXPECT_EQ(Mathf::InverseLerp(2.0f, 4.0f, 3.0f), 0.5f);
    EXPECT_EQ(Mathf::InverseLerp(2.0f, 4.0f, 9.0f), 1.0f);
    // Equal ends leave no span to divide by; the result has to be 0 rather than an infinity or
    // NaN.
    EXPECT_EQ(Mathf::InverseLerp(2.0f, 2.0f, 9.0f), 0.0f);
    EXPECT_EQ(Mathf::SmoothStep(0.0f, 10.0f, 0.5f), 5.0f);
    EXPECT_EQ(Mathf::SmoothStep(0.0f, 10.0f, 2.0f), 10.0f);
    // The curve is t * t * (3 - 2t): for 0.25 that is 0.0625 * 2.5 = 0.15625, below the 0.25 a
    // straight line would give.
    EXPECT_NEAR(Mathf::SmoothStep(0.0f, 1.0f, 0.25f), 0.15625f, 1e-7f);
}

TEST(MathfTest, MoveTowardsNeverOvershoots) {
    EXPECT_EQ(Mathf::MoveTowards(0.0f, 10.0f, 3.0f), 3.0f);
    EXPECT_EQ(Mathf::MoveTowards(0.0f, 10.0f, 30.0f), 10.0f);
    EXPECT_EQ(Mathf::MoveTowards(0.0f, -10.0f, 3.0f), -3.0f);
    // A full step would reach 10.5, so the target itself is returned.
    EXPECT_EQ(Mathf::MoveTowards(9.5f, 10.0f, 1.0f), 10.0f);
}

TEST(MathfTest, SignOfZeroIsOne) {
    EXPECT_EQ(Mathf::Sign(0.0f), 1.0f);
    // Negative zero compares equal to zero, so a test such as v >= 0 gives 1 here. Reading the
    // sign bit, as copysign does, would give -1.
    EXPECT_EQ(Mathf::Sign(-0.0f), 1.0f);
    EXPECT_EQ(Mathf::Sign(-3.0f), -1.0f);
    EXPECT_EQ(Mathf::Sign(2.0f), 1.0f);
}

TEST(MathfTest, Approximately) {
    EXPECT_TRUE(Mathf::Approximately(1.0f, 1.0f + 5e-7f));
    EXPECT_FALSE(Mathf::Approximately(1.0f, 1.00001f));
    // The slack scales with the values: a gap of 0.5 passes at a million, while a gap of 1e-5
    // fails at 1. Close to zero hardly any slack remains, so 1e-30 already counts as different
    // from 0, and a check against zero needs an absolute tolerance instead.
    EXPECT_TRUE(Mathf::Approximately(1e6f, 1e6f + 0.5f));
    EXPECT_TRUE(Mathf::Approximately(0.0f, 0.0f));
    EXPECT_FALSE(Mathf::Approximately(0.0f, 1e-30f));
}

TEST(MathfTest, RepeatPingPong) {
    EXPECT_NEAR(Mathf::Repeat(7.0f, 3.0f), 1.0f, 1e-6f);
    // The result stays in the range from 0 to the length even for negative input: -1 - floor(-1 /
    // 3) * 3 = 2. std::fmod would keep the sign and give -1.
    EXPECT_NEAR(Mathf::Repeat(-1.0f, 3.0f), 2.0f, 1e-6f);
    // The value climbs to 3 and falls back, with a period of 6. 4 is one past the top, so it gives
    // 2; 7 is one into the next period, so it gives 1.
    EXPECT_NEAR(Mathf::PingPong(4.0f, 3.0f), 2.0f, 1e-6f);
    EXPECT_NEAR(Mathf::PingPong(7.0f, 3.0f), 1.0f, 1e-6f);
    EXPECT_NEAR(Mathf::PingPong(1.0f, 3.0f), 1.0f, 1e-6f);
}

// Angles in degrees; delta is the signed shortest turn that takes current to target.
struct AnglePairCase {
    float current, target, delta;
};

TEST(MathfTest, DeltaAngleAndLerpAngle) {
    // The pairs cover both directions across the 0/360 seam (350 to 10 is +20, 10 to 350 is -20),
    // whole extra turns that must drop out (720 counts as 0), and the exact half turn, a tie that
    // has to come out as +180 and not -180.
    const AnglePairCase cases[] = {
        {0, 90, 90},   {0, 270, -90}, {350, 10, 20}, {10, 350, -20},
        {0, 180, 180}, {720, 45, 45}, {-30, 30, 60},
    };
    for (const auto& c : cases) {
        EXPECT_NEAR(Mathf::DeltaAngle(c.current, c.target), c.delta, kTol) << c.current << " -> " << c.target;
    }
    // The result is current plus a share of the shortest turn and is not wrapped back: 350 + 20 *
    // 0.5 = 360, not 0. In the next line the turn is -90, so half of it gives -45 rather than 315.
    EXPECT_NEAR(Mathf::LerpAngle(350.0f, 10.0f, 0.5f), 360.0f, kTol);
    EXPECT_NEAR(Mathf::LerpAngle(0.0f, 270.0f, 0.5f), -45.0f, kTol);
    EXPECT_NEAR(Mathf::MoveTowardsAngle(350.0f, 10.0f, 5.0f), 355.0f, kTol);
    // The remaining turn is 20, less than the step of 50, so the target comes back exactly as
    // passed in: 10, not the equivalent 370.
    EXPECT_EQ(Mathf::MoveTowardsAngle(350.0f, 10.0f, 50.0f), 10.0f);
}

TEST(MathfTest, RoundHalvesToEven) {
    // Exact halves go to the even neighbour, so 2.5 falls to 2 while 3.5 rises to 4. std::round
    // moves halves away from zero and would give 3 for the first.
    EXPECT_EQ(Mathf::Round(2.5f), 2.0f);
    EXPECT_EQ(Mathf::Round(3.5f), 4.0f);
    EXPECT_EQ(Mathf::RoundToInt(-2.5f), -2);
    // Floor goes towards minus infinity; a plain cast to int would cut -0.5 to 0.
    EXPECT_EQ(Mathf::FloorToInt(-0.5f), -1);
    EXPECT_EQ(Mathf::CeilToInt(0.2f), 1);
}

// ---------------------------------------------------------------- Vector3

TEST(Vector3Test, DefaultsFactoriesAndAxes) {
    EXPECT_TRUE(Vector3{}.ExactlyEquals({0, 0, 0}));
    EXPECT_TRUE(Vector3::One().ExactlyEquals({1, 1, 1}));
    EXPECT_TRUE(Vector3::Forward().ExactlyEquals({0, 0, 1}));
    EXPECT_TRUE(Vector3::Back().ExactlyEquals({0, 0, -1}));
    EXPECT_TRUE(Vector3::Left().ExactlyEquals({-1, 0, 0}));
    EXPECT_TRUE(Vector3::Down().ExactlyEquals({0, -1, 0}));
    // Together with the static_assert on Right x Up, these close the cycle x to y to z. Swapping
    // the operands of a cross product flips its sign, so the order matters.
    EXPECT_TRUE(Vector3::Cross(Vector3::Up(), Vector3::Forward()).ExactlyEquals(Vector3::Right()));
    EXPECT_TRUE(Vector3::Cross(Vector3::Forward(), Vector3::Right()).ExactlyEquals(Vector3::Up()));
    // The two-value constructor leaves z at 0.
    EXPECT_TRUE((Vector3{1, 2}).ExactlyEquals({1, 2, 0}));
}

TEST(Vector3Test, ArithmeticAndIndex) {
    Vector3 v{1, 2, 3};
    EXPECT_TRUE((v + Vector3{1, 1, 1}).ExactlyEquals({2, 3, 4}));
    EXPECT_TRUE((v - Vector3{1, 1, 1}).ExactlyEquals({0, 1, 2}));
    EXPECT_TRUE((v * 2.0f).ExactlyEquals({2, 4, 6}));
    EXPECT_TRUE((2.0f * v).ExactlyEquals({2, 4, 6}));
    EXPECT_TRUE((v / 2.0f).ExactlyEquals({0.5f, 1, 1.5f}));
    EXPECT_TRUE((-v).ExactlyEquals({-1, -2, -3}));
    // The four steps undo each other: (2, 3, 4), then (4, 6, 8), (2, 4, 6) and back to (1, 2, 3).
    // Every value on the way is exact in a float, which is why the check needs no tolerance.
    v += {1, 1, 1};
    v *= 2.0f;
    v -= {2, 2, 2};
    v /= 2.0f;
    EXPECT_TRUE(v.ExactlyEquals({1, 2, 3}));
    v[2] = 7.0f;
    EXPECT_EQ(v[0], 1.0f);
    EXPECT_EQ(v[2], 7.0f);
    // An index past the last component must throw instead of reading neighbouring memory. The cast
    // to void only marks the result as deliberately dropped.
    EXPECT_THROW((void)v[3], std::out_of_range);
    EXPECT_EQ(Vector3::Dot({1, 2, 3}, {4, 5, 6}), 32.0f);
    EXPECT_EQ((Vector3{3, 4, 12}).Magnitude(), 13.0f);
    EXPECT_EQ((Vector3{3, 4, 12}).SqrMagnitude(), 169.0f);
    EXPECT_EQ(Vector3::Distance({1, 1, 1}, {4, 5, 1}), 5.0f);
}

TEST(Vector3Test, ApproximateEquality) {
    // Compared as raw bits, so that a change to the constant shows up even if it moves the value
    // by a single rounding step.
    EXPECT_EQ(std::bit_cast<std::uint32_t>(Vector3::kEqualSqrDistance), 0x2EDBE6FEu);
    const Vector3 v{1, 2, 3};
    // The very next float above 3, about 2.4e-7 away. It is the smallest difference z can have
    // here: == must overlook it and ExactlyEquals must see it. Because == is tolerant it is not
    // transitive, so it makes a poor key comparison for lookups or sorting.
    const Vector3 nextZ{1, 2, std::nextafter(3.0f, 4.0f)};
    EXPECT_TRUE(v == (Vector3{1, 2, 3.000001f}));
    EXPECT_TRUE(v != (Vector3{1, 2, 3.01f}));
    EXPECT_TRUE(v == nextZ);
    EXPECT_FALSE(v.ExactlyEquals(nextZ));
}

struct NormalizeCase {
    Vector3 input;
    Vector3 expected;
};

TEST(Vector3Test, NormalizeUsesTheOneEMinusFiveRule) {
    // The cases straddle the length limit: 1e-5 itself still gives the zero vector, 2e-5 gives a
    // unit vector. Returning zero for short input avoids dividing by a length near zero.
    const NormalizeCase cases[] = {
        {{3, 4, 0}, {0.6f, 0.8f, 0}}, {{0, 0, 0}, {0, 0, 0}},
        {{1e-6f, 0, 0}, {0, 0, 0}},   {{1e-5f, 0, 0}, {0, 0, 0}},  // exactly 1e-5 is still "too short"
        {{2e-5f, 0, 0}, {1, 0, 0}},   {{0, -5, 0}, {0, -1, 0}},
    };
    for (const auto& c : cases) {
        const Vector3 n = c.input.Normalized();
        ExpectNear(n, c.expected, 1e-6f);
        Vector3 inPlace = c.input;
        inPlace.Normalize();
        // The member, in-place and static forms must agree without tolerance, so callers can swap
        // one for another.
        EXPECT_TRUE(inPlace.ExactlyEquals(n));
        EXPECT_TRUE(Vector3::Normalize(c.input).ExactlyEquals(n));
    }
}

struct AngleCase {
    Vector3 from, to;
    float degrees;
};

TEST(Vector3Test, Angle) {
    // Lengths must not affect the angle: (0, 0, 3) and (5, 0, 5) still meet at 45 degrees. A zero
    // vector has no direction and reads 0 instead of NaN. The two 1e-8 vectors are perpendicular,
    // yet so short that the angle is expected to read 0 as well.
    const AngleCase cases[] = {
        {{1, 0, 0}, {0, 1, 0}, 90}, {{1, 0, 0}, {1, 0, 0}, 0}, {{1, 0, 0}, {-2, 0, 0}, 180},
        {{1, 0, 0}, {1, 1, 0}, 45}, {{0, 0, 0}, {1, 0, 0}, 0}, {{1e-8f, 0, 0}, {0, 1e-8f, 0}, 0},
        {{0, 0, 3}, {5, 0, 5}, 45},
    };
    for (const auto& c : cases) {
        EXPECT_NEAR(Vector3::Angle(c.from, c.to), c.degrees, kTol)
            << ToString(c.from) << " " << ToString(c.to);
    }
    // Left-handed, y-up: forward to right is a clockwise (positive) turn about up, seen from above.
    EXPECT_NEAR(Vector3::SignedAngle(Vector3::Forward(), Vector3::Right(), Vector3::Up()), 90.0f, kTol);
    // The sign comes from the side of the given axis on which the turn lies, so mirroring the
    // target from right to left flips it.
    EXPECT_NEAR(Vector3::SignedAngle(Vector3::Forward(), Vector3::Left(), Vector3::Up()), -90.0f, kTol);
}

TEST(Vector3Test, ProjectReflectScaleMinMax) {
    // The direction need not have unit length: the dot product 8 divided by the squared length 4
    // gives 2, and 2 * (0, 2, 0) = (0, 4, 0).
    ExpectNear(Vector3::Project({3, 4, 5}, {0, 2, 0}), {0, 4, 0});
    // Projecting onto a zero vector gives zero; the plane version below returns its input
    // unchanged for a zero normal. Either way the two parts still add up to the original vector.
    EXPECT_TRUE(Vector3::Project({3, 4, 5}, {}).ExactlyEquals({}));
    ExpectNear(Vector3::ProjectOnPlane({3, 4, 5}, {0, 2, 0}), {3, 0, 5});
    EXPECT_TRUE(Vector3::ProjectOnPlane({3, 4, 5}, {}).ExactlyEquals({3, 4, 5}));
    // Computed as v - 2 * dot(v, n) * n: the dot product is -1, so two units of up are added and
    // -1 becomes 1. The normal has to be of unit length for this to be a mirror image.
    ExpectNear(Vector3::Reflect({1, -1, 0}, Vector3::Up()), {1, 1, 0});
    EXPECT_TRUE(Vector3::Scale({1, 2, 3}, {2, 3, 4}).ExactlyEquals({2, 6, 12}));
    EXPECT_TRUE(Vector3::Min({1, 5, 3}, {2, 3, 4}).ExactlyEquals({1, 3, 3}));
    EXPECT_TRUE(Vector3::Max({1, 5, 3}, {2, 3, 4}).ExactlyEquals({2, 5, 4}));
    ExpectNear(Vector3::ClampMagnitude({0, 0, 10}, 2.0f), {0, 0, 2});
    EXPECT_TRUE(Vector3::ClampMagnitude({0, 1, 0}, 2.0f).ExactlyEquals({0, 1, 0}));
    ExpectNear(Vector3::Lerp({0, 0, 0}, {10, 0, 0}, 0.25f), {2.5f, 0, 0});
    ExpectNear(Vector3::Lerp({0, 0, 0}, {10, 0, 0}, 3.0f), {10, 0, 0});
    ExpectNear(Vector3::LerpUnclamped({0, 0, 0}, {10, 0, 0}, 3.0f), {30, 0, 0});
    EXPECT_TRUE(Vector3::FromVector2({1, 2}).ExactlyEquals({1, 2, 0}));
    EXPECT_TRUE(Vector2::FromVector3({1, 2, 3}).ExactlyEquals({1, 2}));
}

struct MoveCase {
    Vector3 current, target;
    float maxDelta;
    Vector3 expected;
};

TEST(Vector3Test, MoveTowardsNeverOvershoots) {
    // The step is measured along the line, not per axis: from the origin to (3, 4, 0) is 5 units,
    // so 2.5 covers half, (1.5, 2, 0). The case with equal points has distance 0 and must not
    // divide by it.
    const MoveCase cases[] = {
        {{0, 0, 0}, {10, 0, 0}, 3, {3, 0, 0}},
        {{0, 0, 0}, {10, 0, 0}, 10, {10, 0, 0}},
        {{0, 0, 0}, {10, 0, 0}, 50, {10, 0, 0}},
        {{1, 1, 1}, {1, 1, 1}, 5, {1, 1, 1}},
        {{0, 0, 0}, {3, 4, 0}, 2.5f, {1.5f, 2, 0}},
        {{0, 0, 0}, {10, 0, 0}, -2, {-2, 0, 0}},  // a negative delta moves away
    };
    for (const auto& c : cases) {
        ExpectNear(Vector3::MoveTowards(c.current, c.target, c.maxDelta), c.expected);
    }
    // Landing exactly on the target, not a rounding step beyond it.
    EXPECT_TRUE(Vector3::MoveTowards({0, 0, 0}, {0.1f, 0.2f, 0.3f}, 1.0f).ExactlyEquals({0.1f, 0.2f, 0.3f}));
}

TEST(Vector3Test, SlerpAndRotateTowards) {
    // Sine and cosine of 45 degrees, the components of a unit vector half way between two axes.
    const float h = std::sqrt(0.5f);
    ExpectNear(Vector3::Slerp(Vector3::Right(), Vector3::Forward(), 0.5f), {h, 0, h});
    // Length interpolates linearly while the direction turns.
    const Vector3 mid = Vector3::Slerp(Vector3::Right() * 2.0f, Vector3::Forward() * 4.0f, 0.5f);
    // The ends have lengths 2 and 4, so half way the length is 3. A straight Lerp would give (1,
    // 0, 2), whose length is only about 2.24.
    EXPECT_NEAR(mid.Magnitude(), 3.0f, kTol);
    EXPECT_NEAR(Vector3::Angle(mid, Vector3::Right()), 45.0f, kTol);
    ExpectNear(Vector3::Slerp(Vector3::Right(), Vector3::Forward(), 7.0f), Vector3::Forward());
    // Twice the quarter turn from right to forward is a half turn, which ends at left.
    ExpectNear(Vector3::SlerpUnclamped(Vector3::Right(), Vector3::Forward(), 2.0f), Vector3::Left());
    // Opposite vectors still give a unit vector half way, perpendicular to both.
    const Vector3 half = Vector3::Slerp(Vector3::Forward(), Vector3::Back(), 0.5f);
    // Opposite vectors do not settle which way to turn, so the checks cover length and
    // perpendicularity and leave the chosen side open.
    EXPECT_NEAR(half.Magnitude(), 1.0f, kTol);
    EXPECT_NEAR(Vector3::Dot(half, Vector3::Forward()), 0.0f, kTol);
    // A zero end falls back to Lerp.
    ExpectNear(Vector3::Slerp(Vector3::Zero(), Vector3::Up() * 2.0f, 0.5f), {0, 1, 0});

    // The angle step of Vector3::RotateTowards is in radians, unlike Vector3::Angle, which returns
    // degrees. This is 45 degrees.
    const float quarter = Mathf::kPi / 4.0f;
    ExpectNear(Vector3::RotateTowards(Vector3::Forward(), Vector3::Right(), quarter, 0.0f), {h, 0, h});
    ExpectNear(Vector3::RotateTowards(Vector3::Forward(), Vector3::Right(), 10.0f, 0.0f), Vector3::Right());
    // Direction and length move separately: 10 radians is more than the quarter turn needs, so the
    // direction arrives, while the length may grow by 1 only, from 1 to 2 instead of to 5.
    ExpectNear(Vector3::RotateTowards(Vector3::Forward(), Vector3::Right() * 5.0f, 10.0f, 1.0f), {2, 0, 0});
    ExpectNear(Vector3::RotateTowards(Vector3::Forward(), Vector3::Right(), -quarter, 0.0f), {-h, 0, h});
    // A negative step turns away from the target and stops once it points directly opposite, so
    // -10 radians ends at left instead of spinning on.
    ExpectNear(Vector3::RotateTowards(Vector3::Forward(), Vector3::Right(), -10.0f, 0.0f), Vector3::Left());
}

// ---------------------------------------------------------------- Vector2

TEST(Vector2Test, Basics) {
    EXPECT_TRUE(Vector2{}.ExactlyEquals({0, 0}));
    // The perpendicular is a quarter turn anticlockwise: right goes to up, and up to left.
    EXPECT_TRUE(Vector2::Perpendicular(Vector2::Right()).ExactlyEquals(Vector2::Up()));
    EXPECT_TRUE(Vector2::Perpendicular(Vector2::Up()).ExactlyEquals(Vector2::Left()));
    ExpectNear((Vector2{3, 4}).Normalized(), {0.6f, 0.8f});
    EXPECT_TRUE((Vector2{1e-6f, 0}).Normalized().ExactlyEquals({}));
    EXPECT_EQ((Vector2{3, 4}).Magnitude(), 5.0f);
    EXPECT_NEAR(Vector2::Angle(Vector2::Right(), Vector2::Up()), 90.0f, kTol);
    // In two dimensions anticlockwise is positive, so right to up is +90.
    EXPECT_NEAR(Vector2::SignedAngle(Vector2::Right(), Vector2::Up()), 90.0f, kTol);
    EXPECT_NEAR(Vector2::SignedAngle(Vector2::Up(), Vector2::Right()), -90.0f, kTol);
    ExpectNear(Vector2::MoveTowards({0, 0}, {0, 10}, 4), {0, 4});
    ExpectNear(Vector2::MoveTowards({0, 0}, {0, 10}, 40), {0, 10});
    ExpectNear(Vector2::Reflect({1, -1}, Vector2::Up()), {1, 1});
    ExpectNear(Vector2::ClampMagnitude({0, 10}, 2), {0, 2});
    // The product is taken component by component and gives a vector, not the dot product 11.
    EXPECT_TRUE((Vector2{1, 2} * Vector2{3, 4}).ExactlyEquals({3, 8}));
    EXPECT_TRUE((Vector2{1, 2}) == (Vector2{1, 2.000001f}));
    EXPECT_TRUE((Vector2{1, 2}) != (Vector2{1, 2.01f}));
    EXPECT_THROW((void)Vector2{}[2], std::out_of_range);
}

// ---------------------------------------------------------------- Quaternion

TEST(QuaternionTest, DefaultIsZeroNotIdentity) {
    EXPECT_TRUE(Quaternion{}.ExactlyEquals({0, 0, 0, 0}));
    // A zero quaternion behaves like the identity on vectors but not in products: every term of
    // the next product has a zero factor, so the other rotation is lost and the result is all
    // zeros again.
    EXPECT_TRUE((Quaternion{} * Vector3{1, 2, 3}).ExactlyEquals({1, 2, 3}));
    EXPECT_TRUE((Quaternion{} * Quaternion::Euler(10, 20, 30)).ExactlyEquals({}));
    EXPECT_TRUE((Quaternion::Identity() * Vector3{1, 2, 3}).ExactlyEquals({1, 2, 3}));
    EXPECT_EQ(std::bit_cast<std::uint32_t>(Quaternion::kEqualDot), 0x3F7FFFEFu);
}

// The name becomes the suffix of the generated test's name, so it must be unique in the list and
// made of letters, digits and underscores. The Euler angles are degrees about x, y and z.
struct ConventionCase {
    const char* name;
    Vector3 euler;
    Vector3 input;
    Vector3 expected;
};

class QuaternionConventionTest : public ::testing::TestWithParam<ConventionCase> {};

TEST_P(QuaternionConventionTest, EulerRotatesAsLeftHandedYUp) {
    const ConventionCase& c = GetParam();
    ExpectNear(Quaternion::Euler(c.euler) * c.input, c.expected);
}

// Each case turns one axis so that a failure names the broken convention. Positive yaw takes
// forward to right, positive pitch tips forward down, and positive roll lifts right towards up.
// The lambda supplies the case name in place of a bare index.
INSTANTIATE_TEST_SUITE_P(
    Axes, QuaternionConventionTest,
    ::testing::Values(ConventionCase{"YawRightTurnsForwardToRight", {0, 90, 0}, {0, 0, 1}, {1, 0, 0}},
                      ConventionCase{"YawLeftTurnsForwardToLeft", {0, -90, 0}, {0, 0, 1}, {-1, 0, 0}},
                      ConventionCase{"YawHalfTurnFacesBack", {0, 180, 0}, {0, 0, 1}, {0, 0, -1}},
                      ConventionCase{"PitchDownTurnsForwardToDown", {90, 0, 0}, {0, 0, 1}, {0, -1, 0}},
                      ConventionCase{"PitchUpTurnsForwardToUp", {-90, 0, 0}, {0, 0, 1}, {0, 1, 0}},
                      ConventionCase{"RollTurnsRightToUp", {0, 0, 90}, {1, 0, 0}, {0, 1, 0}},
                      ConventionCase{"RollTurnsUpToLeft", {0, 0, 90}, {0, 1, 0}, {-1, 0, 0}},
                      ConventionCase{"YawLeavesUpAlone", {0, 37, 0}, {0, 1, 0}, {0, 1, 0}}),
    [](const ::testing::TestParamInfo<ConventionCase>& info) { return std::string(info.param.name); });

TEST(QuaternionTest, EulerOrderIsZThenXThenY) {
    const Quaternion euler = Quaternion::Euler(30, 45, 60);
    const Quaternion qx = Quaternion::AngleAxis(30, Vector3::Right());
    const Quaternion qy = Quaternion::AngleAxis(45, Vector3::Up());
    const Quaternion qz = Quaternion::AngleAxis(60, Vector3::Forward());
    // In a product the rightmost factor acts first, so this reads as roll, then pitch, then yaw.
    ExpectNear(euler, qy * qx * qz);
    // The order matters: X-Y-Z (or any other) is a different rotation.
    EXPECT_GT(Quaternion::Angle(euler, qz * qy * qx), 1.0f);
    EXPECT_GT(Quaternion::Angle(euler, qx * qy * qz), 1.0f);
    // Applied one after another to a vector: z first, then x, then y.
    const Vector3 v{0.3f, -0.5f, 0.8f};
    ExpectNear(euler * v, qy * (qx * (qz * v)));
    // Single-axis Euler and AngleAxis agree to the bit.
    EXPECT_TRUE(Quaternion::Euler(0, 90, 0).ExactlyEquals(Quaternion::AngleAxis(90, Vector3::Up())));
    // A quaternion stores half the angle: for 90 degrees both y and w are sin 45 = cos 45.
    ExpectNear(Quaternion::Euler(0, 90, 0), {0, std::sqrt(0.5f), 0, std::sqrt(0.5f)}, 1e-7f);
}

struct EulerCase {
    Vector3 input;
    Vector3 expected;  // in [0, 360)
    // Near gimbal lock yaw and roll are ill-conditioned: float rounding of the quaternion
    // moves them by (1e-7 / cos pitch) radians, though the rotation itself round-trips.
    float tolerance = kTol;
};

class EulerAnglesTest : public ::testing::TestWithParam<EulerCase> {};

TEST_P(EulerAnglesTest, RoundTripsIntoZeroTo360) {
    const EulerCase& c = GetParam();
    const Quaternion q = Quaternion::Euler(c.input);
    const Vector3 e = q.EulerAngles();
    // Checked first on its own, since the comparison with the table ignores whole turns.
    ExpectInDegreeRange(e);
    ExpectAnglesNear(e, c.expected, c.tolerance);
    // Rebuilding the rotation from the angles read back checks them independently of the table's
    // expected column.
    ExpectSameRotation(Quaternion::Euler(e), q);
}

// At a pitch of 90 yaw and roll turn about the same line, so the roll is reported as 0 and folded
// into the yaw: 30 - 20 = 10 when looking down, 30 + 20 = 50 when looking up. Cases are named by
// position, so inserting one renumbers those after it.
INSTANTIATE_TEST_SUITE_P(
    Table, EulerAnglesTest,
    ::testing::Values(EulerCase{{0, 0, 0}, {0, 0, 0}}, EulerCase{{10, 20, 30}, {10, 20, 30}},
                      EulerCase{{-30, 400, 0}, {330, 40, 0}}, EulerCase{{0, -90, 0}, {0, 270, 0}},
                      EulerCase{{80, 200, 350}, {80, 200, 350}}, EulerCase{{-10, -20, -30}, {350, 340, 330}},
                      EulerCase{{45, 0, 0}, {45, 0, 0}}, EulerCase{{0, 0, 181}, {0, 0, 181}},
                      // A pitch past 90 comes back as the equivalent < 90 one.
                      EulerCase{{120, 0, 0}, {60, 180, 180}},
                      // Gimbal lock: the roll folds into the yaw.
                      EulerCase{{90, 30, 0}, {90, 30, 0}}, EulerCase{{90, 30, 20}, {90, 10, 0}},
                      EulerCase{{-90, 30, 20}, {270, 50, 0}},
                      EulerCase{{89.9f, 30, 20}, {89.9f, 30, 20}, 1e-2f}),
    [](const ::testing::TestParamInfo<EulerCase>& info) { return "Case" + std::to_string(info.index); });

// Steps of 22.5 are exact in a float, so the pitch hits -90 and 90 exactly and the grid includes
// gimbal lock. It has 17 * 20 * 13 = 4420 points. Angles are not compared directly, because a
// pitch beyond 90 legitimately comes back as a different triple.
TEST(QuaternionTest, EulerAnglesRoundTripOverAGrid) {
    for (float x = -180.0f; x <= 180.0f; x += 22.5f) {
        for (float y = -180.0f; y <= 540.0f; y += 37.0f) {
            for (float z = -180.0f; z <= 180.0f; z += 29.0f) {
                const Quaternion q = Quaternion::Euler(x, y, z);
                const Vector3 e = q.EulerAngles();
                ExpectInDegreeRange(e);
                ExpectSameRotation(Quaternion::Euler(e), q);
                // The helpers do not know which grid point they are checking, so it is added here.
                // FAIL also leaves the test at the first bad point, which avoids thousands of
                // repeated messages.
                if (HasFailure()) {
                    FAIL() << "at " << x << ", " << y << ", " << z << " -> " << ToString(e);
                }
            }
        }
    }
    EXPECT_TRUE(Quaternion{}.EulerAngles().ExactlyEquals({}));
    // Tiny negative angles never show as 360.
    const Vector3 e = Quaternion::Euler(-1e-6f, 0, 0).EulerAngles();
    // Adding 360 to such a small negative angle rounds to exactly 360 in a float, which lies
    // outside the half-open range, so wrapping alone is not enough.
    ExpectInDegreeRange(e);
}

TEST(QuaternionTest, AngleAxisAndToAngleAxis) {
    // The axis is normalised first, so its length has no effect on the angle.
    ExpectNear(Quaternion::AngleAxis(90, {0, 5, 0}), Quaternion::AngleAxis(90, Vector3::Up()), 1e-7f);
    EXPECT_TRUE(Quaternion::AngleAxis(90, Vector3::Zero()).ExactlyEquals(Quaternion::Identity()));
    // An axis too short to give a direction yields the identity, the same as a zero axis.
    EXPECT_TRUE(Quaternion::AngleAxis(90, {1e-6f, 0, 0}).ExactlyEquals(Quaternion::Identity()));
    ExpectNear(Quaternion::AngleAxis(90, Vector3::Right()) * Vector3::Up(), Vector3::Forward());

    const Vector3 axis = Vector3{1, 2, 3}.Normalized();
    float angle = 0.0f;
    Vector3 outAxis;
    Quaternion::AngleAxis(70, {1, 2, 3}).ToAngleAxis(angle, outAxis);
    EXPECT_NEAR(angle, 70.0f, kTol);
    ExpectNear(outAxis, axis);
    // The identity has no axis of its own, so right is the agreed answer. Both variables still
    // hold the 70-degree result, so this also shows that they are overwritten.
    Quaternion::Identity().ToAngleAxis(angle, outAxis);
    EXPECT_EQ(angle, 0.0f);
    EXPECT_TRUE(outAxis.ExactlyEquals(Vector3::Right()));
}

TEST(QuaternionTest, LookRotation) {
    EXPECT_TRUE(Quaternion::LookRotation(Vector3::Right()) == Quaternion::Euler(0, 90, 0));
    ExpectNear(Quaternion::LookRotation(Vector3::Right()), Quaternion::Euler(0, 90, 0));
    ExpectNear(Quaternion::LookRotation(Vector3::Forward()), Quaternion::Identity());
    // A half turn may come out as q or -q, hence the comparison by rotation and not by component.
    ExpectSameRotation(Quaternion::LookRotation(Vector3::Back()), Quaternion::Euler(0, 180, 0));
    ExpectSameRotation(Quaternion::LookRotation({1, 0, 1}), Quaternion::Euler(0, 45, 0));
    // Length of forward does not matter.
    ExpectNear(Quaternion::LookRotation({0, 0, 7}), Quaternion::Identity());
    EXPECT_TRUE(Quaternion::LookRotation(Vector3::Zero()).ExactlyEquals(Quaternion::Identity()));

    // With an up vector: facing forward with up to the right is a roll of -90.
    const Quaternion rolled = Quaternion::LookRotation(Vector3::Forward(), Vector3::Right());
    ExpectNear(rolled * Vector3::Forward(), Vector3::Forward());
    ExpectNear(rolled * Vector3::Up(), Vector3::Right());
    // A roll of +90 takes right to up, so the opposite roll is the one that takes up to right.
    ExpectSameRotation(rolled, Quaternion::Euler(0, 0, -90));
    // Up not perpendicular to forward: the result's up is up made perpendicular.
    const Quaternion tilted = Quaternion::LookRotation(Vector3::Right(), {0, 1, 1});
    ExpectNear(tilted * Vector3::Forward(), Vector3::Right());
    ExpectNear(tilted * Vector3::Up(), Vector3{0, 1, 1}.Normalized());
    // Pitched down 45° keeps the look direction and an up with positive y.
    const Quaternion pitched = Quaternion::LookRotation({0, -1, 1});
    ExpectNear(pitched * Vector3::Forward(), Vector3{0, -1, 1}.Normalized());
    ExpectSameRotation(pitched, Quaternion::Euler(45, 0, 0));

    // Forward parallel to up: no NaN, still looks along forward.
    for (const Vector3 f : {Vector3::Up(), Vector3::Down(), Vector3{0, 3, 0}}) {
        // With forward along the up vector their cross product is zero, so the usual sideways axis
        // cannot be built. Unit length and look direction are checked; the roll about that
        // direction is left open.
        const Quaternion q = Quaternion::LookRotation(f);
        EXPECT_FALSE(std::isnan(q.x) || std::isnan(q.y) || std::isnan(q.z) || std::isnan(q.w));
        EXPECT_NEAR(std::sqrt(Quaternion::Dot(q, q)), 1.0f, kTol);
        ExpectNear(q * Vector3::Forward(), f.Normalized());
    }
    const Quaternion zeroUp = Quaternion::LookRotation(Vector3::Right(), Vector3::Zero());
    ExpectNear(zeroUp * Vector3::Forward(), Vector3::Right());
}

TEST(QuaternionTest, Angle) {
    EXPECT_NEAR(Quaternion::Angle(Quaternion::Identity(), Quaternion::Euler(0, 90, 0)), 90.0f, kTol);
    EXPECT_NEAR(Quaternion::Angle(Quaternion::Euler(0, 10, 0), Quaternion::Euler(0, 190, 0)), 180.0f, 1e-2f);
    // Close to 0 the dot product hardly changes with the angle, so one rounding step in it moves
    // the result by almost 0.001 degrees. That is more than the default tolerance allows.
    EXPECT_NEAR(Quaternion::Angle(Quaternion::Identity(), Quaternion::AngleAxis(1, Vector3::Up())), 1.0f,
                1e-2f);
    const Quaternion q = Quaternion::Euler(10, 20, 30);
    const Quaternion minusQ{-q.x, -q.y, -q.z, -q.w};
    // Angle measures the rotation, and negating all four components leaves that unchanged, so the
    // result must be exactly 0 although == tells the two apart.
    EXPECT_EQ(Quaternion::Angle(q, minusQ), 0.0f);
    EXPECT_EQ(Quaternion::Angle(q, q), 0.0f);
    // Below the 0.999999 dot threshold (about 0.16°) the angle reads 0, like the engines.
    EXPECT_EQ(Quaternion::Angle(Quaternion::Identity(), Quaternion::AngleAxis(0.1f, Vector3::Up())), 0.0f);
    // == uses the signed dot: q and -q are different values.
    EXPECT_TRUE(q == q);
    EXPECT_TRUE(q != minusQ);
}

TEST(QuaternionTest, Slerp) {
    const Quaternion a = Quaternion::Identity();
    const Quaternion b = Quaternion::Euler(0, 90, 0);
    ExpectNear(Quaternion::Slerp(a, b, 0.5f), Quaternion::Euler(0, 45, 0));
    ExpectNear(Quaternion::Slerp(a, b, 0.0f), a);
    ExpectNear(Quaternion::Slerp(a, b, 1.0f), b);
    ExpectNear(Quaternion::Slerp(a, b, 2.0f), b);   // clamped
    ExpectNear(Quaternion::Slerp(a, b, -1.0f), a);  // clamped
    // Unclamped t scales the turn itself: 1.5 * 90 = 135, and -1 turns backwards to -90.
    ExpectSameRotation(Quaternion::SlerpUnclamped(a, b, 1.5f), Quaternion::Euler(0, 135, 0));
    ExpectSameRotation(Quaternion::SlerpUnclamped(a, b, 2.0f), Quaternion::Euler(0, 180, 0));
    ExpectSameRotation(Quaternion::SlerpUnclamped(a, b, -1.0f), Quaternion::Euler(0, -90, 0));
    // Takes the shorter arc when handed -b.
    const Quaternion minusB{-b.x, -b.y, -b.z, -b.w};
    // The dot product of a and -b is negative, so one end has to be negated first. Without that
    // the path would run 270 degrees the other way round and stand at -135 half way.
    ExpectSameRotation(Quaternion::Slerp(a, minusB, 0.5f), Quaternion::Euler(0, 45, 0));
    // Very close rotations do not blow up.
    const Quaternion near = Quaternion::Euler(0, 0.001f, 0);
    // For 0.001 degrees the dot product rounds to exactly 1, and the usual formula would divide by
    // the sine of zero. The angles are far below the tolerance, so what this catches is a NaN or a
    // wild result.
    ExpectSameRotation(Quaternion::Slerp(a, near, 0.5f), Quaternion::Euler(0, 0.0005f, 0));
    // Lerp is normalised and ends on the ends.
    const Quaternion l = Quaternion::Lerp(a, b, 0.5f);
    EXPECT_NEAR(std::sqrt(Quaternion::Dot(l, l)), 1.0f, 1e-6f);
    // Lerp and Slerp meet half way by symmetry; elsewhere between the ends Lerp turns at an uneven
    // rate.
    ExpectSameRotation(l, Quaternion::Euler(0, 45, 0));
    ExpectNear(Quaternion::Lerp(a, b, 5.0f), b);
}

TEST(QuaternionTest, RotateTowards) {
    const Quaternion a = Quaternion::Identity();
    const Quaternion b = Quaternion::Euler(0, 90, 0);
    // The step here is in degrees, whereas Vector3::RotateTowards takes radians.
    ExpectNear(Quaternion::RotateTowards(a, b, 30.0f), Quaternion::Euler(0, 30, 0));
    // A step beyond the target returns the target itself, component for component. The next line
    // covers a remaining angle of 0, which must not be divided by.
    EXPECT_TRUE(Quaternion::RotateTowards(a, b, 100.0f).ExactlyEquals(b));
    EXPECT_TRUE(Quaternion::RotateTowards(b, b, 1.0f).ExactlyEquals(b));
    ExpectSameRotation(Quaternion::RotateTowards(a, b, -30.0f), Quaternion::Euler(0, -30, 0));
    // Turning away ends at the rotation half a turn from the target: 90 - 180 = -90.
    ExpectSameRotation(Quaternion::RotateTowards(a, b, -500.0f), Quaternion::Euler(0, -90, 0));
}

struct FromToCase {
    Vector3 from, to;
};

TEST(QuaternionTest, FromToRotationMapsFromOntoTo) {
    // Besides ordinary pairs the table holds parallel vectors of different length and three
    // opposite pairs, where the cross product is zero and an axis has to be chosen some other way.
    const FromToCase cases[] = {
        {{0, 0, 1}, {1, 0, 0}},     {{1, 0, 0}, {0, 1, 0}},           {{0, 0, 2}, {0, 0, 5}},
        {{1, 2, 3}, {-3, 1, 0.5f}}, {{0, 0, 1}, {0, 0, -1}},          {{0, 1, 0}, {0, -1, 0}},
        {{1, 1, 0}, {-1, -1, 0}},   {{0.3f, -0.2f, 0.9f}, {0, 1, 0}},
    };
    for (const auto& c : cases) {
        const Quaternion q = Quaternion::FromToRotation(c.from, c.to);
        EXPECT_NEAR(std::sqrt(Quaternion::Dot(q, q)), 1.0f, 1e-6f);
        // Both sides are normalised, because a rotation keeps lengths and cannot stretch one
        // vector into the other.
        ExpectNear(q * c.from.Normalized(), c.to.Normalized());
        // Many rotations map one direction onto another, differing by a twist about the target.
        // Requiring the turn to equal the angle between the vectors leaves just the shortest one.
        EXPECT_NEAR(Quaternion::Angle(Quaternion::Identity(), q), Vector3::Angle(c.from, c.to), 1e-2f)
            << "shortest turn for " << ToString(c.from) << " -> " << ToString(c.to);
    }
    // Turning forward onto back goes about the vertical.
    ExpectSameRotation(Quaternion::FromToRotation(Vector3::Forward(), Vector3::Back()),
                       Quaternion::Euler(0, 180, 0));
    EXPECT_TRUE(
        Quaternion::FromToRotation(Vector3::Zero(), Vector3::Up()).ExactlyEquals(Quaternion::Identity()));
    EXPECT_TRUE(
        Quaternion::FromToRotation(Vector3::Up(), Vector3::Zero()).ExactlyEquals(Quaternion::Identity()));
}

TEST(QuaternionTest, InverseCompositionAndRotation) {
    const Quaternion a = Quaternion::Euler(10, 70, -40);
    const Quaternion b = Quaternion::Euler(-60, 5, 120);
    const Vector3 v{1, -2, 3};
    ExpectNear(Quaternion::Inverse(a) * a, Quaternion::Identity());
    ExpectNear(a * Quaternion::Inverse(a), Quaternion::Identity());
    ExpectNear(Quaternion::Inverse(a) * (a * v), v);
    // One combined rotation must act like two in a row, with b applied to the vector first.
    ExpectNear((a * b) * v, a * (b * v));
    Quaternion c = a;
    c *= b;
    EXPECT_TRUE(c.ExactlyEquals(a * b));
    ExpectNear(a.Forward(), a * Vector3::Forward());
    // Rotation keeps lengths.
    EXPECT_NEAR((a * v).Magnitude(), v.Magnitude(), kTol);
    // The Hamilton product, term by term (B applied first, then A).
    const Quaternion p = a * b;
    // Exact comparison of float sums: addition is not associative, so regrouping the terms in the
    // operator, or here, can change the last bit and fail this check.
    EXPECT_EQ(p.x, a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y);
    EXPECT_EQ(p.w, a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z);
}

TEST(QuaternionTest, NormalizeUsesTheOneEMinusFiveRule) {
    // Too short a quaternion becomes the identity, a usable rotation, whereas a short vector
    // becomes zero.
    EXPECT_TRUE((Quaternion{1e-6f, 0, 0, 0}).Normalized().ExactlyEquals(Quaternion::Identity()));
    EXPECT_TRUE(Quaternion::Normalize(Quaternion{}).ExactlyEquals(Quaternion::Identity()));
    EXPECT_TRUE((Quaternion{0, 0, 0, 2}).Normalized().ExactlyEquals(Quaternion::Identity()));
    ExpectNear((Quaternion{0, 3, 0, 4}).Normalized(), {0, 0.6f, 0, 0.8f}, 1e-7f);
    Quaternion q{0, 0, 0, -3};
    q.Normalize();
    // The sign is kept: normalising scales to unit length but does not switch to the equivalent
    // quaternion with positive w.
    EXPECT_TRUE(q.ExactlyEquals({0, 0, 0, -1}));
    EXPECT_EQ(q[3], -1.0f);
    EXPECT_THROW((void)q[4], std::out_of_range);
}

// ---------------------------------------------------------------- Matrix4x4

TEST(Matrix4x4Test, IdentityAndAccess) {
    const Matrix4x4 id = Matrix4x4::Identity();
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) EXPECT_EQ(id(r, c), r == c ? 1.0f : 0.0f);
    Matrix4x4 m = Matrix4x4::Identity();
    m(0, 3) = 5.0f;
    // Element (row, column) sits at row + 4 * column, so (0, 3) is index 0 + 12. The translation
    // lives in that last column.
    EXPECT_EQ(m[12], 5.0f);  // column-major
    EXPECT_EQ(m.Transpose()(3, 0), 5.0f);
    EXPECT_THROW((void)m(4, 0), std::out_of_range);
    EXPECT_TRUE(Matrix4x4::Translate({1, 2, 3}).GetPosition().ExactlyEquals({1, 2, 3}));
}

TEST(Matrix4x4Test, TrsAgreesWithQuaternion) {
    const Vector3 pos{1, -2, 3};
    const Quaternion rot = Quaternion::Euler(20, 130, -45);
    const Vector3 scale{2, 0.5f, 3};
    const Matrix4x4 m = Matrix4x4::TRS(pos, rot, scale);
    for (const Vector3 v : {Vector3{0, 0, 0}, Vector3{1, 0, 0}, Vector3{0.5f, -3, 2}}) {
        // The order is scale, rotate, translate. The scale is uneven on purpose, since with a
        // uniform one swapping scale and rotation would go unnoticed.
        ExpectNear(m.MultiplyPoint3x4(v), pos + rot * Vector3::Scale(scale, v));
        ExpectNear(m.MultiplyPoint(v), pos + rot * Vector3::Scale(scale, v));
        // Directions skip the translation, so the zero vector stays zero here while as a point it
        // moves to pos.
        ExpectNear(m.MultiplyVector(v), rot * Vector3::Scale(scale, v));
    }
    EXPECT_TRUE(m.GetPosition().ExactlyEquals(pos));
    EXPECT_TRUE(m == Matrix4x4::Translate(pos) * Matrix4x4::Rotate(rot) * Matrix4x4::Scale(scale));
    ExpectSameRotation(m.GetRotation(), rot);
    ExpectNear(m.GetLossyScale(), scale);
    // A pure rotation matrix rotates exactly as the quaternion does.
    const Vector3 v{0.3f, 0.7f, -1.1f};
    // Exact equality ties the two implementations together: reordering the arithmetic in one can
    // break this unless the other follows.
    EXPECT_TRUE(Matrix4x4::Rotate(rot).MultiplyVector(v).ExactlyEquals(rot * v));
    ExpectNear(Matrix4x4::Rotate(Quaternion::Euler(0, 90, 0)).MultiplyVector(Vector3::Forward()),
               Vector3::Right());
}

TEST(Matrix4x4Test, InverseAndProjection) {
    const Matrix4x4 m = Matrix4x4::TRS({4, 5, -6}, Quaternion::Euler(-35, 10, 80), {1.5f, 2, 0.25f});
    const Matrix4x4 inv = m.Inverse();
    const Matrix4x4 product = inv * m;
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) EXPECT_NEAR(product(r, c), r == c ? 1.0f : 0.0f, kTol);
    const Vector3 p{1, 2, 3};
    ExpectNear(inv.MultiplyPoint(m.MultiplyPoint(p)), p);
    // Rotation and translation each contribute a factor of 1, so the determinant is the product of
    // the scales, 0.75.
    EXPECT_NEAR(m.Determinant(), 1.5f * 2.0f * 0.25f, kTol);
    // A scale of 0 on one axis cannot be undone. The result is the zero matrix, which callers can
    // test for, and not one filled with infinities.
    EXPECT_TRUE(Matrix4x4::Scale({1, 0, 1}).Inverse().ExactlyEquals(Matrix4x4::Zero()));
    EXPECT_TRUE(Matrix4x4::Identity().Inverse().ExactlyEquals(Matrix4x4::Identity()));

    // MultiplyPoint divides by w; MultiplyPoint3x4 ignores the bottom row.
    Matrix4x4 projective = Matrix4x4::Identity();
    // This makes w equal to 2 for every point, so the full version halves (2, 4, 6) and the 3x4
    // version leaves it alone.
    projective(3, 3) = 2.0f;
    ExpectNear(projective.MultiplyPoint({2, 4, 6}), {1, 2, 3});
    ExpectNear(projective.MultiplyPoint3x4({2, 4, 6}), {2, 4, 6});
    // A mirrored matrix reports a negative x scale.
    EXPECT_LT(Matrix4x4::Scale({-1, 1, 1}).GetLossyScale().x, 0.0f);
}

// ---------------------------------------------------------------- Color

TEST(ColorTest, ConstructionConstantsAndPacking) {
    EXPECT_TRUE(Color{}.ExactlyEquals({0, 0, 0, 0}));
    // Leaving out alpha means opaque, whereas the default colour above is fully transparent.
    EXPECT_EQ(Color(0.1f, 0.2f, 0.3f).a, 1.0f);
    EXPECT_TRUE(Color::Clear().ExactlyEquals({0, 0, 0, 0}));
    EXPECT_EQ(Color::White().ToRGBA8(), 0xFFFFFFFFu);
    // Red is in the highest byte and alpha in the lowest, so opaque black is 0x000000FF and not 0.
    EXPECT_EQ(Color::Black().ToRGBA8(), 0x000000FFu);
    EXPECT_EQ(Color::Red().ToRGBA8(), 0xFF0000FFu);
    EXPECT_EQ(Color::Green().ToRGBA8(), 0x00FF00FFu);
    EXPECT_EQ(Color::Blue().ToRGBA8(), 0x0000FFFFu);
    EXPECT_EQ(Color::Yellow().ToRGBA8(), 0xFFEB04FFu);
    EXPECT_EQ(Color::Gray().ToRGBA8(), 0x808080FFu);  // 127.5 rounds to even, 128
    // Channels are clamped to 0..1 before packing: 2 becomes 0xFF and -1 becomes 0, so no channel
    // can spill into its neighbour's byte.
    EXPECT_EQ(Color(2.0f, -1.0f, 0.0f, 1.0f).ToRGBA8(), 0xFF0000FFu);
    EXPECT_TRUE(Color::FromRGBA8(0xFF0000FFu).ExactlyEquals(Color::Red()));
    // Four different bytes would expose swapped channels, and each must survive the trip through a
    // float and back.
    EXPECT_EQ(Color::FromRGBA8(0x12345678u).ToRGBA8(), 0x12345678u);
    EXPECT_TRUE(Color::Lerp(Color::Black(), Color::White(), 0.5f) == Color(0.5f, 0.5f, 0.5f, 1.0f));
    EXPECT_TRUE(Color::Lerp(Color::Black(), Color::White(), 3.0f) == Color::White());
    EXPECT_TRUE((Color::White() * Color(0.5f, 0.25f, 1.0f, 0.5f)).ExactlyEquals({0.5f, 0.25f, 1.0f, 0.5f}));
    // Scaling by a number affects alpha too, so half of white is also half transparent.
    EXPECT_TRUE((Color::White() * 0.5f).ExactlyEquals({0.5f, 0.5f, 0.5f, 0.5f}));
}

// ---------------------------------------------------------------- text

TEST(MathTextTest, DefaultTextForms) {
    EXPECT_EQ(ToString(Vector3{1, 2, 3}), "(1.00, 2.00, 3.00)");
    EXPECT_EQ(ToString(Vector2{0.5f, -1.25f}), "(0.50, -1.25)");
    EXPECT_EQ(ToString(Quaternion::Identity()), "(0.00, 0.00, 0.00, 1.00)");
    EXPECT_EQ(ToString(Color::Red()), "RGBA(1.000, 0.000, 0.000, 1.000)");
    // A value that rounds to zero, and negative zero itself, print without a minus sign. printf's
    // %.2f would write -0.00 for both.
    EXPECT_EQ(ToString(Vector3{-0.001f, -1.5f, -0.0f}), "(0.00, -1.50, 0.00)");
    EXPECT_EQ(ToString(Vector3{-std::numeric_limits<float>::infinity(), 0, 0}), "(-inf, 0.00, 0.00)");
    EXPECT_EQ(ToString(Matrix4x4::Identity()),
              "1.00000\t0.00000\t0.00000\t0.00000\n0.00000\t1.00000\t0.00000\t0.00000\n"
              "0.00000\t0.00000\t1.00000\t0.00000\n0.00000\t0.00000\t0.00000\t1.00000\n");
}

// A float and the exact text it should print as.
struct FloatTextCase {
    float value;
    const char* text;
};

TEST(MathTextTest, FloatToStringIsShortestRoundTrip) {
    // The text has just enough digits to identify the float: 0.1 suffices although the stored
    // value is slightly larger, while a third needs eight digits. Exponent form appears when it is
    // shorter, as for 1e+20.
    const FloatTextCase cases[] = {
        {0.1f, "0.1"}, {100.0f, "100"},  {1.0f / 3.0f, "0.33333334"}, {-2.5f, "-2.5"},
        {0.0f, "0"},   {1e20f, "1e+20"}, {16777216.0f, "16777216"},
    };
    for (const auto& c : cases) EXPECT_EQ(FloatToString(c.value), c.text);
    // Every printed value reads back as the same float.
    for (const float f : {0.1f, 1.0f / 3.0f, 3.14159274f, 1e-30f, 123456.79f}) {
        // Exact equality is the point here: text written out and read again must not drift, even
        // for very small values.
        EXPECT_EQ(std::stof(FloatToString(f)), f);
    }
}

}  // namespace
}  // namespace Engine
