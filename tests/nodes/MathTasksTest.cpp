// The math, trigonometry, vector and rotation tasks: what they write through the shared
// operations, at the edges where a plain implementation goes wrong.

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "behaviour_tree/AssetCheck.h"
#include "blackboard/KeyOperations.h"
#include "engine/app/Application.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Random.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"
#include "nodes/WeightedPick.h"
#include "nodes/math/MathTasks.h"
#include "tests/nodes/NodeTestSupport.h"
#include "tests/support/CaseNames.h"

namespace Valmora::Ostrel::Testing {
namespace {

// Drives one task at a time through a small behaviour tree and reads back what it left on the
// blackboard. A test builds a runner from JSON text, gives its keys their starting values, ticks
// one frame and then compares the tree's state and the keys. The helpers share the member
// `runner`, so it has to point at a live runner before a key is read or set. The parameterised
// suites below reuse this through derived fixtures, while tests that need several frames, two
// runners or a changed node build their runners themselves.
class MathTasksTest : public NodeTest {
protected:
    /// Runs `task` for one frame over a blackboard of `keys`, after `prepare` has given the
    /// runner's keys their values (a runner's keys start at their defaults); the tree's state
    /// afterwards.
    State RunOnce(const std::string& task, const std::string& keys,
                  const std::function<void()>& prepare = {}) {
        // One runner at a time: an earlier one would go on ticking its task every frame.
        if (runner) Engine::DestroyImmediate(&runner->GetGameObject());
        // The pointer has to be replaced before `prepare` runs, because the callbacks reach their
        // keys through `runner`. `prepare` in turn has to come before the frame, or the task would
        // read the default values.
        runner = &Run(Load(SingleTaskTree(task, keys)));
        if (prepare) prepare();
        return Frame(*runner);
    }
    /// Sets the runner's numeric or flag key `name`.
    void SetNumber(const char* name, double value) const {
        // Asks the key for its class instead of taking a type argument, so one table of doubles
        // can feed int, flag and float keys.
        if (auto key = std::dynamic_pointer_cast<IntKey>(KeyOf<Key>(*runner, name))) {
            // The cast cuts off any fraction, and the value has to fit 32 bits: -2147483648.0 is
            // the lowest a case may ask for.
            key->SetValue(static_cast<std::int32_t>(value));
        } else if (auto flag = std::dynamic_pointer_cast<BoolKey>(KeyOf<Key>(*runner, name))) {
            // Any value other than zero counts as true, the reverse of the 1.0 and 0.0 that Number
            // gives for a flag.
            flag->SetValue(value != 0.0);
        } else {
            // Whatever is neither an int nor a flag is taken for a float key, so a vector key's
            // name does not belong here.
            KeyOf<FloatKey>(*runner, name)->SetValue(static_cast<float>(value));
        }
    }
    /// The value of the runner's key `name`, of any numeric or flag class, as a double.
    [[nodiscard]] double Number(const char* name) const {
        // The checks in this method are EXPECT and not ASSERT because GoogleTest's ASSERT macros
        // return without a value, which a method returning double does not allow.
        std::shared_ptr<Key> key;
        EXPECT_TRUE(runner->GetBlackboard()->TryGetKey(name, key)) << name;
        // Flags are turned into 1.0 or 0.0 here, before the general conversion below, so that a
        // case can state its expected flag as a number.
        if (auto flag = std::dynamic_pointer_cast<BoolKey>(key)) return flag->GetValue() ? 1.0 : 0.0;
        // Starts as NaN so that a failed conversion cannot pass for a real number: NaN equals
        // nothing, not even itself, and the equality checks in the callers then fail too.
        double number = std::numeric_limits<double>::quiet_NaN();
        EXPECT_TRUE(key->GetValueObject().TryCastTo(number)) << name;
        return number;
    }
    // For values that do not fit a double, such as vectors and quaternions. The caller names the
    // exact key class, and the result has that class's own value type.
    template <class K>
    [[nodiscard]] typename K::ValueType ValueOf(const char* name) const {
        return KeyOf<K>(*runner, name)->GetValue();
    }

    // Points at the runner under test without owning it. RunOnce destroys the old runner's object
    // and stores a new one, so a reference to the earlier runner or its keys must not be used
    // after the next RunOnce.
    BehaviourRunner* runner = nullptr;
};

// ---- number tasks ------------------------------------------------------------------------------

struct NumberCase {
    // Shown in the failure messages, and for the curve suite also handed to the naming helper. The
    // three text fields are plain pointers, so they should point at string literals, which outlive
    // the parameterised tests.
    const char* label;
    const char* task;
    // The blackboard entries as JSON objects, separated by commas if there are several. One of
    // them has to be called "R", since the test body sets and reads that name.
    const char* keys;
    double expected;       // the value of the key "R" after one tick; NaN matches NaN
    double initial = 0.0;  // the value of "R" before it
};

// Takes its parameter through WithParamInterface because the fixture already brings a GoogleTest
// base class; TestWithParam would add a second one.
class NumberTaskTest : public MathTasksTest, public ::testing::WithParamInterface<NumberCase> {};

// Sets "R" to the case's initial value, ticks once and compares by the kind of number expected.
// Tasks that work in place read that initial value; for the others it is merely overwritten.
TEST_P(NumberTaskTest, WritesTheResultAndSucceeds) {
    const NumberCase& c = GetParam();
    ASSERT_EQ(RunOnce(c.task, c.keys, [&] { SetNumber("R", c.initial); }), State::Success) << c.label;
    const double written = Number("R");
    // NaN compares unequal to itself, so it can only be recognised with isnan.
    if (std::isnan(c.expected)) {
        EXPECT_TRUE(std::isnan(written)) << c.label << ": " << written;
    } else if (std::isinf(c.expected)) {
        // Infinity needs exact equality: the difference of two equal infinities is NaN, which lies
        // within no tolerance. Equality also tells -infinity from +infinity.
        EXPECT_EQ(written, c.expected) << c.label;
    } else {
        // The tolerance is absolute up to 1 and relative above it: 1e-5 for an expected 0.5, but
        // 3e-4 for 30 degrees. For -2147483648 it is about 21475, still far from the 2147483647
        // that a saturating addition would give.
        EXPECT_NEAR(written, c.expected, 1e-5 * std::max(1.0, std::fabs(c.expected))) << c.label;
    }
}

// These three declare the same name "R" under different classes. The class decides which branch
// SetNumber and Number take, so it has to suit the task's result.
constexpr const char* kIntR = R"({"type": "IntKey", "name": "R"})";
constexpr const char* kFloatR = R"({"type": "FloatKey", "name": "R"})";
constexpr const char* kBoolR = R"({"type": "BoolKey", "name": "R"})";
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInfinity = std::numeric_limits<double>::infinity();

// Integer results are expected to keep their low 32 bits: 2147483647 + 1 becomes -2147483648, and
// 65536 * 65536 = 2^32 leaves 0. Two divisions have no valid result in plain C++: by zero, where 0
// is expected, and -2147483648 / -1, whose quotient 2147483648 does not fit and is expected to
// wrap back. Float division follows IEEE rules instead, so -1 / 0 is -infinity and 0 / 0 is NaN.
INSTANTIATE_TEST_SUITE_P(
    Operators, NumberTaskTest,
    ::testing::Values(
        NumberCase{"int add wraps", R"({"type": "IntOperatorTask", "key1": {"value": 2147483647},
            "key2": {"value": 1}, "storeResult": "R", "operation": {"type": "AddIntOperation"}})",
                   kIntR, -2147483648.0},
        NumberCase{"int multiply keeps the low bits", R"({"type": "IntOperatorTask",
            "key1": {"value": 65536}, "key2": {"value": 65536}, "storeResult": "R",
            "operation": {"type": "MultiplyIntOperation"}})",
                   kIntR, 0.0},
        NumberCase{"int divide by zero", R"({"type": "IntOperatorTask", "key1": {"value": 7},
            "key2": {"value": 0}, "storeResult": "R", "operation": {"type": "DivideIntOperation"}})",
                   kIntR, 0.0},
        NumberCase{"int min over -1", R"({"type": "IntOperatorTask", "key1": {"value": -2147483648},
            "key2": {"value": -1}, "storeResult": "R", "operation": {"type": "DivideIntOperation"}})",
                   kIntR, -2147483648.0},
        NumberCase{"float divide by zero", R"({"type": "FloatOperatorTask", "key1": {"value": -1},
            "key2": {"value": 0}, "storeResult": "R", "operation": {"type": "DivideFloatOperation"}})",
                   kFloatR, -kInfinity},
        NumberCase{"float zero over zero", R"({"type": "FloatOperatorTask", "key1": {"value": 0},
            "key2": {"value": 0}, "storeResult": "R", "operation": {"type": "DivideFloatOperation"}})",
                   kFloatR, kNaN},
        NumberCase{"bool xor", R"({"type": "BoolOperatorTask", "bool1": {"value": true},
            "bool2": {"value": true}, "storeResult": "R", "operation": {"type": "LogicXORperation"}})",
                   kBoolR, 0.0},
        NumberCase{"bool nand", R"({"type": "BoolOperatorTask", "bool1": {"value": true},
            "bool2": {"value": false}, "storeResult": "R", "operation": {"type": "LogicNANDOperation"}})",
                   kBoolR, 1.0}));

// The key is both input and output here, so the last number of each case is what the task starts
// from. With a minimum of 5 above a maximum of 1, the lower bound is tested first and only one
// bound applies: 3 is below 5 and becomes 5, while 7 is not below 5 but above 1 and becomes 1.
// std::clamp leaves such crossed bounds undefined. The absolute value of -2147483648 does not fit
// 32 bits, so it is expected to stay as it is.
INSTANTIATE_TEST_SUITE_P(
    InPlace, NumberTaskTest,
    ::testing::Values(NumberCase{"int clamp min above max, small", R"({"type": "IntClampTask", "key": "R",
            "minValue": {"value": 5}, "maxValue": {"value": 1}})",
                                 R"({"type": "IntKey", "name": "R"})", 5.0, 3.0},
                      NumberCase{"int clamp min above max, large", R"({"type": "IntClampTask", "key": "R",
            "minValue": {"value": 5}, "maxValue": {"value": 1}})",
                                 R"({"type": "IntKey", "name": "R"})", 1.0, 7.0},
                      NumberCase{"float clamp inside", R"({"type": "FloatClampTask", "key": "R",
            "minValue": {"value": -1}, "maxValue": {"value": 1}})",
                                 R"({"type": "FloatKey", "name": "R"})", 0.5, 0.5},
                      NumberCase{"float clamp above", R"({"type": "FloatClampTask", "key": "R",
            "minValue": {"value": -1}, "maxValue": {"value": 1}})",
                                 R"({"type": "FloatKey", "name": "R"})", 1.0, 3.0},
                      NumberCase{"int abs of the minimum", R"({"type": "IntAbsTask", "key": "R"})",
                                 R"({"type": "IntKey", "name": "R"})", -2147483648.0, -2147483648.0},
                      NumberCase{"int abs", R"({"type": "IntAbsTask", "key": "R"})",
                                 R"({"type": "IntKey", "name": "R"})", 5.0, -5.0},
                      NumberCase{"float abs", R"({"type": "FloatAbsTask", "key": "R"})",
                                 R"({"type": "FloatKey", "name": "R"})", 2.5, -2.5},
                      NumberCase{"bool flip", R"({"type": "BoolFlipTask", "boolKey": "R"})",
                                 R"({"type": "BoolKey", "name": "R"})", 0.0, 1.0}));

// Inputs are chosen so that a mix-up changes the answer. Without the degree conversion, the cosine
// of 180 would be about -0.598 and not -1. For x = -1 and y = 0 the angle is pi, but swapped
// arguments would give -pi/2. The vector [1, 1, 0] gives 45 degrees only if x and y are the
// default axes, since pairing either with z gives 0 or 90. With x and z chosen, [0, 5, -1] gives
// -90 and the 5 plays no part.
INSTANTIATE_TEST_SUITE_P(
    Trigonometry, NumberTaskTest,
    ::testing::Values(NumberCase{"cos of 180 degrees", R"({"type": "GetCosTask", "value": {"value": 180},
            "degToRag": true, "storeResult": "R"})",
                                 kFloatR, -1.0},
                      NumberCase{"sin in radians", R"({"type": "GetSinTask", "value": {"value": 1.5707964},
            "storeResult": "R"})",
                                 kFloatR, 1.0},
                      NumberCase{"tan of 45 degrees", R"({"type": "GetTanTask", "value": {"value": 45},
            "degToRag": true, "storeResult": "R"})",
                                 kFloatR, 1.0},
                      NumberCase{"asin in degrees", R"({"type": "GetASinTask", "value": {"value": 0.5},
            "radToDeg": true, "storeResult": "R"})",
                                 kFloatR, 30.0},
                      NumberCase{"acos out of its domain", R"({"type": "GetACosTask", "value": {"value": 2},
            "storeResult": "R"})",
                                 kFloatR, kNaN},
                      NumberCase{"atan in degrees", R"({"type": "GetAtanTask", "value": {"value": 1},
            "radToDeg": true, "storeResult": "R"})",
                                 kFloatR, 45.0},
                      NumberCase{"atan2 takes y first", R"({"type": "GetAtan2Task", "XValue": {"value": -1},
            "YValue": {"value": 0}, "storeResult": "R"})",
                                 kFloatR, 3.14159265},
                      NumberCase{"atan2 of a 2D vector", R"({"type": "GetAtan2FromV2Task",
            "vector2": {"value": [0, -2]}, "radToDeg": true, "storeResult": "R"})",
                                 kFloatR, -90.0},
                      NumberCase{"atan2 of a 3D vector, default axes", R"({"type": "GetAtan2FromV3Task",
            "vector3": {"value": [1, 1, 0]}, "storeResult": "R"})",
                                 kFloatR, 0.7853982},
                      NumberCase{"atan2 of a 3D vector in degrees", R"({"type": "GetAtan2FromV3Task",
            "vector3": {"value": [1, 1, 0]}, "radToDeg": true, "storeResult": "R"})",
                                 kFloatR, 45.0},
                      NumberCase{"atan2 of a 3D vector over x and z", R"({"type": "GetAtan2FromV3Task",
            "vector3": {"value": [0, 5, -1]}, "XAxis": "X", "YAxis": "Z", "radToDeg": true,
            "storeResult": "R"})",
                                 kFloatR, -90.0},
                      NumberCase{"vector length",
                                 R"({"type": "V3GetLengthTask", "vector3": {"value": [2, 3, 6]},
            "storeLength": "R"})",
                                 kFloatR, 7.0}));

// The default curve eases in and out from (0, 0) to (1, 1); a file's curve is the designer's.
INSTANTIATE_TEST_SUITE_P(
    Curves, NumberTaskTest,
    ::testing::Values(NumberCase{"default curve at its middle", R"({"type": "SampleCurveTask",
            "sampleAt": {"value": 0.5}, "storeValue": "R"})",
                                 kFloatR, 0.5},
                      NumberCase{"default curve eases in", R"({"type": "SampleCurveTask",
            "sampleAt": {"value": 0.25}, "storeValue": "R"})",
                                 kFloatR, 0.15625},
                      NumberCase{"default curve holds its end after it", R"({"type": "SampleCurveTask",
            "sampleAt": {"value": 3}, "storeValue": "R"})",
                                 kFloatR, 1.0},
                      NumberCase{"a file's straight curve",
                                 R"({"type": "SampleCurveTask", "sampleAt": {"value": 0.25},
            "storeValue": "R", "curve": {"keys": [{"time": 0, "value": 0, "outTangent": 2},
            {"time": 1, "value": 2, "inTangent": 2}]}})",
                                 kFloatR, 0.5},
                      NumberCase{"a file's curve looping after its keys", R"({"type": "SampleCurveTask",
            "sampleAt": {"value": 1.25}, "storeValue": "R", "curve": {"keys": [{"time": 0, "value": 0,
            "outTangent": 2}, {"time": 1, "value": 2, "inTangent": 2}], "postWrapMode": "Loop"}})",
                                 kFloatR, 0.5}),
    ::CaseNames::NamedBy([](const NumberCase& c) { return c.label; }));

// Each entry leaves out one key its task needs: the second operand, the angle, the upper bound,
// and the key to store into. The task has to report Failure, and "R" has to keep its 9.
TEST_F(MathTasksTest, AMissingKeyFailsAndWritesNothing) {
    // Order does not matter, as each entry gets a fresh runner. A new entry should work with a
    // float key "R", because the loop declares only that one.
    const char* const tasks[] = {
        R"({"type": "FloatOperatorTask", "key1": {"value": 1}, "storeResult": "R",
            "operation": {"type": "AddFloatOperation"}})",
        R"({"type": "GetSinTask", "storeResult": "R"})",
        R"({"type": "FloatClampTask", "key": "R", "minValue": {"value": 5}})",
        R"({"type": "RandomFloatTask", "min": {"value": 1}, "max": {"value": 2}})",
    };
    for (const char* task : tasks) {
        // The 9 differs from the key's default, so a task that reset the key on failure would be
        // noticed.
        EXPECT_EQ(RunOnce(task, kFloatR, [this] { SetNumber("R", 9); }), State::Failure) << task;
        EXPECT_EQ(Number("R"), 9.0) << task;
    }
}

// Covers both ways a task can end up with no operation. A tree file is stopped by the asset check
// before it runs, while a node changed in code is only caught when it ticks.
TEST_F(MathTasksTest, AnOperatorTaskWithoutAnOperationIsRefusedByTheCheckAndFailsWhenBuiltInCode) {
    // The file's name turns up again in the expected error text, so the two have to be changed
    // together.
    const std::filesystem::path file = std::filesystem::path(::testing::TempDir()) / "no_operation.tree.json";
    // The stream is a temporary that is destroyed at the end of this statement. That flushes and
    // closes the file before the check opens it.
    std::ofstream(file) << SingleTaskTree(
        R"({"type": "IntOperatorTask", "key1": {"value": 1}, "key2": {"value": 2}, "storeResult": "R"})",
        kIntR);
    const AssetCheckResult check = CheckAssetFile(file);
    EXPECT_FALSE(check.Ok());
    // The message has to name the file, the JSON path of the absent member and the expected type.
    // The path starts at $.root because the single task is the root of the tree. Only this part is
    // compared, so other text may surround it.
    EXPECT_NE(check.error.find("no_operation.tree.json: $.root.operation: expected a IntOperation"),
              std::string::npos)
        << check.error;
    std::filesystem::remove(file);

    // Loads a complete tree first, because the operation is to be removed from the built node and
    // not from the text.
    runner = &Run(Load(SingleTaskTree(R"({"type": "FloatOperatorTask", "key1": {"value": 1},
                                           "key2": {"value": 2}, "storeResult": "R",
                                           "operation": {"type": "AddFloatOperation"}})",
                                      kFloatR)));
    SetNumber("R", 9);
    // Has to come before the frame. With the operation still in place the task would store 1 + 2 =
    // 3, so the 9 read afterwards shows that nothing was written.
    NodeOf<Nodes::FloatOperatorTask>(*runner).SetOperation(nullptr);
    EXPECT_EQ(Frame(*runner), State::Failure);
    EXPECT_EQ(Number("R"), 9.0);
}

TEST_F(MathTasksTest, RandomTasksDrawFromTheirRanges) {
    // A fixed seed makes the 180 draws below the same on each run, so the test cannot fail now and
    // then by chance.
    Engine::Random::InitState(7);
    // A set keeps each distinct value once. After 60 draws its contents show both which values
    // came up and that no others did.
    std::set<double> ints;
    bool floatsInRange = true;
    std::set<double> flags;
    for (int i = 0; i < 60; ++i) {
        ASSERT_EQ(RunOnce(R"({"type": "RandomIntTask", "min": {"value": 1}, "max": {"value": 3},
                              "storeResult": "R"})",
                          kIntR),
                  State::Success);
        ints.insert(Number("R"));
        ASSERT_EQ(RunOnce(R"({"type": "RandomFloatTask", "min": {"value": -2}, "max": {"value": -1},
                              "storeResult": "R"})",
                          kFloatR),
                  State::Success);
        // Gathers the verdict over all draws, so a bad draw is reported once after the loop. Both
        // ends are accepted, unlike for the integers.
        floatsInRange = floatsInRange && Number("R") >= -2.0 && Number("R") <= -1.0;
        ASSERT_EQ(RunOnce(R"({"type": "RandomBoolTask", "storedResult": "R"})", kBoolR), State::Success);
        flags.insert(Number("R"));
    }
    EXPECT_EQ(ints, (std::set<double>{1.0, 2.0}));  // the maximum is excluded
    EXPECT_TRUE(floatsInRange);
    // Two distinct values mean that both true and false came up.
    EXPECT_EQ(flags.size(), 2u);
}

// ---- vector tasks ------------------------------------------------------------------------------

TEST_F(MathTasksTest, VectorTasksWriteWhatTheirComponentKeysSay) {
    // Local to this test, since every task in the table works on the one Vector3Key "V".
    struct Case {
        const char* task;
        Engine::Vector3 initial;  // the value of "V" before the tick
        Engine::Vector3 expected;
    };
    // A vector of length 10 clamped to 5 is halved, so (6, 8, 0) becomes (3, 4, 0), and one of
    // length 5 already meets the limit and stays. Setting only y keeps x and z. Adding only z
    // starts from the source (1, 1, 1) and not from the (9, 9, 9) already in "V". In the V3AddTask
    // row "V" is both operand and result, so it has to be read before it is written.
    const Case cases[] = {
        {R"({"type": "V3ClampMagTask", "vector3": "V", "maxLength": {"value": 5}})", {6, 8, 0}, {3, 4, 0}},
        {R"({"type": "V3ClampMagTask", "vector3": "V", "maxLength": {"value": 5}})", {3, 4, 0}, {3, 4, 0}},
        {R"({"type": "V3InvertTask", "vector3": "V"})", {1, -2, 3}, {-1, 2, -3}},
        {R"({"type": "V3SetXYZTask", "storeResult": "V", "setY": {"value": 7}})", {1, 2, 3}, {1, 7, 3}},
        {R"({"type": "V3AddXYZTask", "vector3": {"value": [1, 1, 1]}, "addZ": {"value": 2},
             "storedResult": "V"})",
         {9, 9, 9},
         {1, 1, 3}},
        {R"({"type": "V3AddTask", "vectorA": {"value": [1, 2, 3]}, "vectorB": "V", "storedResult": "V"})",
         {1, 1, 1},
         {2, 3, 4}},
        {R"({"type": "V3SetValueTask", "sourceVector": {"value": [4, 5, 6]}, "storeResult": "V"})",
         {0, 0, 0},
         {4, 5, 6}},
    };
    for (const Case& c : cases) {
        // The callback looks up "V" through `runner`, which by then is the runner made for this
        // case.
        ASSERT_EQ(RunOnce(c.task, R"({"type": "Vector3Key", "name": "V"})",
                          [&] { KeyOf<Vector3Key>(*runner, "V")->SetValue(c.initial); }),
                  State::Success)
            << c.task;
        EXPECT_EQ(ValueOf<Vector3Key>("V"), c.expected) << c.task;
    }
}

TEST_F(MathTasksTest, TwoDimensionalTasksKeepTheComponentsTheyDoNotSet) {
    const std::string keys = R"({"type": "Vector2Key", "name": "V"}, {"type": "FloatKey", "name": "X"},
                                {"type": "FloatKey", "name": "Y"})";
    // Passed to each RunOnce below, because every run has a new blackboard where "V" would
    // otherwise hold its default and not (1, 2).
    const auto start = [this] { KeyOf<Vector2Key>(*runner, "V")->SetValue({1, 2}); };
    ASSERT_EQ(RunOnce(R"({"type": "V2SetXYTask", "storeResult": "V", "setY": {"value": 5}})", keys, start),
              State::Success);
    // Only y was given, so x keeps its 1.
    EXPECT_EQ(ValueOf<Vector2Key>("V"), Engine::Vector2(1, 5));

    ASSERT_EQ(
        RunOnce(R"({"type": "V2ClampMagTask", "vector2": "V", "maxLength": {"value": 1}})", keys, start),
        State::Success);
    // The start vector (1, 2) is about 2.236 long, so the limit of 1 does apply. The length is
    // compared with a tolerance because scaling the components rounds them.
    EXPECT_NEAR(ValueOf<Vector2Key>("V").Magnitude(), 1.0f, 1e-6f);

    ASSERT_EQ(
        RunOnce(R"({"type": "V2GetXYTask", "vector2": "V", "storeX": "X", "storeY": "Y"})", keys, start),
        State::Success);
    EXPECT_EQ(Number("X"), 1.0);
    EXPECT_EQ(Number("Y"), 2.0);
    // Every output of a getter is required: with one missing nothing is written.
    ASSERT_EQ(RunOnce(R"({"type": "V2GetXYTask", "vector2": "V", "storeX": "X"})", keys, start),
              State::Failure);
    // This is the default of a new runner's key. The 1 read above belonged to the runner that
    // RunOnce has since destroyed.
    EXPECT_EQ(Number("X"), 0.0);
}

struct WeightedCase {
    const char* label;
    // A JSON array that is pasted into the task's "vectors" member. Its elements may refer to the
    // keys "A" and "B", which the test fills.
    const char* vectors;
    Engine::Vector3 only;  // the only value any draw may write
};

// Adds the weighted cases to the same fixture, in the same way as NumberTaskTest.
class SelectRandomEdgeTest : public MathTasksTest, public ::testing::WithParamInterface<WeightedCase> {};

// Repeats the draw 40 times from a fixed seed, so a result that depended on the random number
// would have many chances to show. A draw of exactly 0, too rare to wait for, is covered by
// WeightedPickTest.
TEST_P(SelectRandomEdgeTest, EveryDrawWritesTheSameVector) {
    Engine::Random::InitState(11);
    const std::string keys = R"({"type": "Vector3Key", "name": "Out"}, {"type": "Vector3Key", "name": "A"},
                                {"type": "Vector3Key", "name": "B"})";
    for (int i = 0; i < 40; ++i) {
        // The vectors are spliced in as text, and the added "}" closes the task's object.
        ASSERT_EQ(RunOnce(std::string(R"({"type": "V3SelectRandomTask", "storeResult": "Out", "vectors": )") +
                              GetParam().vectors + "}",
                          keys,
                          [this] {
                              // Neither a candidate nor zero, so the cases that expect a zero
                              // vector can tell a written zero from an untouched key.
                              KeyOf<Vector3Key>(*runner, "Out")->SetValue({9, 9, 9});
                              // "A" and "B" get different values so that the result reveals which
                              // element was picked.
                              KeyOf<Vector3Key>(*runner, "A")->SetValue({1, 0, 0});
                              KeyOf<Vector3Key>(*runner, "B")->SetValue({0, 1, 0});
                          }),
                  State::Success);
        ASSERT_EQ(ValueOf<Vector3Key>("Out"), GetParam().only) << GetParam().label << ", draw " << i;
    }
}

// The last two cases still expect Success with a written zero: an empty list has nothing to pick,
// and an element of weight 1 without a key has nothing to read.
INSTANTIATE_TEST_SUITE_P(
    Weights, SelectRandomEdgeTest,
    ::testing::Values(WeightedCase{"a weight of zero is never picked",
                                   R"([{"vector": "A", "weight": 0}, {"vector": "B", "weight": 0.5}])",
                                   {0, 1, 0}},
                      WeightedCase{"all weights zero pick the first",
                                   R"([{"vector": "A", "weight": 0}, {"vector": "B", "weight": 0}])",
                                   {1, 0, 0}},
                      WeightedCase{"an empty list writes zero", "[]", {0, 0, 0}},
                      WeightedCase{"a picked element without a key writes zero",
                                   R"([{"weight": 1}, {"vector": "B", "weight": 0}])",
                                   {0, 0, 0}}));

// Calls the picking function directly with a chosen fraction, because the interesting draws lie at
// the exact ends of the range and a random generator would hardly ever produce them.
TEST(WeightedPickTest, PicksByTheDrawAtTheEdgesOfTheRange) {
    struct Case {
        std::vector<float> weights;
        // Position of the draw within the sum of the weights, from 0 to 1 with both ends included.
        float fraction;
        // Index of the chosen weight, or -1 for an empty list.
        int picked;
    };
    // The fraction is scaled by the sum of the weights, and each weight is taken off in turn until
    // nothing is left. With 0.2 and 0.8, a draw of 0.25 leaves 0.05 after the first weight, so the
    // second is picked. With 0.5 and 0, a full draw is used up by the first weight, so the
    // trailing zero is not reached.
    const Case cases[] = {
        {{0.2f, 0.8f}, 0.2f, 0},  // r = 0.2 exactly: the first weight brings it to 0
        {{0.2f, 0.8f}, 0.25f, 1},
        {{0.0f, 0.5f}, 0.0f, 0},  // only a draw of exactly 0 reaches a leading zero weight
        {{0.0f, 0.5f}, 1e-6f, 1},
        {{0.0f, 0.0f}, 0.5f, 0},  // all weights zero: the first
        {{0.1f, 0.2f}, 1.0f, 1},  // the top of the range: 0.3 - 0.1 - 0.2 stays above 0 in floats
        {{0.5f, 0.0f}, 1.0f, 0},  // ... and a trailing zero weight does not take it either
        {{}, 0.5f, -1},
    };
    for (const Case& c : cases) {
        // The list holds bare weights here, so the function that fetches an element's weight just
        // returns the element.
        EXPECT_EQ(Nodes::WeightedPickAt(
                      c.weights, [](float weight) { return weight; }, c.fraction),
                  c.picked)
            << c.weights.size() << " weights, draw " << c.fraction;
    }
}

TEST_F(MathTasksTest, SelectRandomFollowsTheWeightsAndReadsEachRunnersOwnKeys) {
    Engine::Random::InitState(3);
    // One asset serves both runners, which is what makes it possible to see whether the candidates
    // are shared between them.
    auto asset = Load(SingleTaskTree(
        R"({"type": "V2SelectRandomTask", "storeResult": "Out",
            "vectors": [{"vector": "A", "weight": 0.2}, {"vector": "B", "weight": 0.8}]})",
        R"({"type": "Vector2Key", "name": "Out"}, {"type": "Vector2Key", "name": "A"},
           {"type": "Vector2Key", "name": "B"})"));
    BehaviourRunner& first = Run(asset, "First");
    BehaviourRunner& second = Run(asset, "Second");
    KeyOf<Vector2Key>(first, "A")->SetValue({1, 0});
    KeyOf<Vector2Key>(first, "B")->SetValue({0, 1});
    // The candidates are keys of each runner's own blackboard, not of the asset.
    KeyOf<Vector2Key>(second, "A")->SetValue({5, 5});
    // Both of the second runner's candidates are equal, so whichever is drawn its output has to be
    // (5, 5). Anything else would mean that it had read the first runner's keys.
    KeyOf<Vector2Key>(second, "B")->SetValue({5, 5});
    int firstPicked = 0;
    constexpr int kDraws = 2000;
    for (int i = 0; i < kDraws; ++i) {
        // One frame ticks both runners, so each pass of the loop gives one draw for each of them.
        Engine::Application::RunFrame(kFrame);
        if (KeyOf<Vector2Key>(first, "Out")->GetValue() == Engine::Vector2(1, 0)) ++firstPicked;
        ASSERT_EQ(KeyOf<Vector2Key>(second, "Out")->GetValue(), Engine::Vector2(5, 5));
    }
    // Over 2000 draws the share of "A" has a standard deviation of about sqrt(0.2 * 0.8 / 2000) =
    // 0.009, so 0.04 leaves more than four of them. It is still narrow enough to notice equal
    // weights, which would give 0.5.
    EXPECT_NEAR(firstPicked / static_cast<double>(kDraws), 0.2, 0.04);
}

// ---- rotation tasks ----------------------------------------------------------------------------

TEST_F(MathTasksTest, QuaternionProductAppliesTheRightOperandFirst) {
    // Two quarter turns about different axes do not commute, so the result depends on the order of
    // the operands.
    const Engine::Quaternion yaw = Engine::Quaternion::AngleAxis(90, Engine::Vector3::Up());
    const Engine::Quaternion pitch = Engine::Quaternion::AngleAxis(90, Engine::Vector3::Right());
    const std::string keys =
        R"({"type": "QuaternionKey", "name": "A"}, {"type": "QuaternionKey", "name": "B"},
                                {"type": "QuaternionKey", "name": "Q"}, {"type": "Vector3Key", "name": "V"})";
    // The sequence matters: the product has to be in "Q" before the second task turns the forward
    // vector with it.
    const std::string multiply = R"({"type": "SequencerNode", "children": [
        {"type": "QRotMultiplyTask", "quaternionA": "A", "quaternionB": "B", "storeResult": "Q"},
        {"type": "QRotMultiplyByVectorTask", "quaternion": "Q", "vector3": {"value": [0, 0, 1]},
         "storeResult": "V"}]})";
    runner = &Run(Load(SingleTaskTree(multiply, keys)));
    KeyOf<QuaternionKey>(*runner, "A")->SetValue(yaw);
    KeyOf<QuaternionKey>(*runner, "B")->SetValue(pitch);
    ASSERT_EQ(Frame(*runner), State::Success);
    // Pitching forward by 90 degrees points it down, and a yaw leaves down as it is; the other
    // order would point it to the right.
    const Engine::Vector3 turned = ValueOf<Vector3Key>("V");
    // Applying the two rotations one after the other, pitch and then yaw, has to agree with
    // applying their product once.
    EXPECT_LT(Engine::Vector3::Distance(turned, yaw * (pitch * Engine::Vector3::Forward())), 1e-5f);
    EXPECT_LT(Engine::Vector3::Distance(turned, Engine::Vector3::Down()), 1e-5f);

    // The product by components, as the rule spells it out.
    const Engine::Quaternion a = yaw, b = pitch, q = ValueOf<QuaternionKey>("Q");
    EXPECT_FLOAT_EQ(q.x, a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y);
    EXPECT_FLOAT_EQ(q.y, a.w * b.y + a.y * b.w + a.z * b.x - a.x * b.z);
    // The component that shows the order. With a = (0, s, 0, s) and b = (s, 0, 0, s) in x, y, z, w
    // and s = 0.7071, the last term gives z = -0.5, while the swapped product would give +0.5. The
    // other three components are 0.5 either way.
    EXPECT_FLOAT_EQ(q.z, a.w * b.z + a.z * b.w + a.x * b.y - a.y * b.x);
    EXPECT_FLOAT_EQ(q.w, a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z);

    // A quarter turn about y twice is a half turn about y.
    KeyOf<QuaternionKey>(*runner, "B")->SetValue(yaw);
    // Ticks the same runner again. "A" still holds the yaw, so both tasks run anew and overwrite
    // "Q" with yaw times yaw.
    ASSERT_EQ(Frame(*runner), State::Success);
    EXPECT_LT(Engine::Quaternion::Angle(ValueOf<QuaternionKey>("Q"),
                                        Engine::Quaternion::AngleAxis(180, Engine::Vector3::Up())),
              1e-2f);
}

// Turns angles into a quaternion and back within one frame, then checks that a transform given the
// same quaternion reports the same angles as the task.
TEST_F(MathTasksTest, EulerAnglesRoundTripAsTransformsReportThem) {
    const std::string keys = R"({"type": "Vector3Key", "name": "In"}, {"type": "QuaternionKey", "name": "Q"},
                                {"type": "Vector3Key", "name": "Out"})";
    const std::string roundTrip = R"({"type": "SequencerNode", "children": [
        {"type": "QRotEulerTask", "eulerAngles": "In", "storeResult": "Q"},
        {"type": "QRotGetEulerAnglesTask", "quaternion": "Q", "storeResult": "Out"}]})";
    struct Case {
        Engine::Vector3 in;
        Engine::Vector3 out;  // each angle wrapped into [0, 360)
    };
    // Adding or taking off 360 gives the expected values: -30 becomes 330, -90 becomes 270 and 400
    // becomes 40.
    const Case cases[] = {
        {{30, 45, 60}, {30, 45, 60}},
        {{-30, -90, 0}, {330, 270, 0}},
        {{10, 400, 350}, {10, 40, 350}},
    };
    runner = &Run(Load(SingleTaskTree(roundTrip, keys)));
    // One object is enough for all the cases, as its rotation is set anew in each.
    auto& probe = Engine::SceneManager::GetActiveScene().CreateGameObject("Probe");
    for (const Case& c : cases) {
        KeyOf<Vector3Key>(*runner, "In")->SetValue(c.in);
        ASSERT_EQ(Frame(*runner), State::Success);
        // This is a plain distance between number triples, which does not treat 359.999 and 0 as
        // close. A new case should keep that in mind for angles near the wrap.
        EXPECT_LT(Engine::Vector3::Distance(ValueOf<Vector3Key>("Out"), c.out), 1e-3f)
            << c.in.x << " " << c.in.y;
        probe.GetTransform().SetRotation(ValueOf<QuaternionKey>("Q"));
        EXPECT_LT(
            Engine::Vector3::Distance(probe.GetTransform().GetEulerAngles(), ValueOf<Vector3Key>("Out")),
            1e-3f);
    }
}

// Checks each way of building a rotation by where it sends the forward vector, and uses the
// inverse task on the same result, so both are tested in one tick.
TEST_F(MathTasksTest, RotationsAgreeWithTheEnginesConventions) {
    const std::string keys = R"({"type": "QuaternionKey", "name": "Q"})";
    struct Case {
        const char* build;  // a task writing "Q"
        Engine::Vector3 forwardTurnsTo;
    };
    const Case cases[] = {
        // Left-handed, y up: a positive turn about up takes forward (+z) to the right (+x).
        {R"({"type": "QRotAngleAxisTask", "angle": {"value": 90}, "axis": {"value": [0, 1, 0]}, "storeResult": "Q"})",
         {1, 0, 0}},
        {R"({"type": "QRotFromToRotation", "fromDirection": {"value": [0, 0, 1]},
             "toDirection": {"value": [0, 3, 0]}, "storeResult": "Q"})",
         {0, 1, 0}},
        {R"({"type": "QRotEulerTask", "eulerAngles": {"value": [0, -90, 0]}, "storeResult": "Q"})",
         {-1, 0, 0}},
    };
    for (const Case& c : cases) {
        // The build task's text is pasted in as the first child. The inverse task names no key to
        // store into and replaces "Q" itself, so it has to come second.
        const std::string tree = std::string(R"({"type": "SequencerNode", "children": [)") + c.build + R"(,
            {"type": "QRotInverseTask", "quaternion": "Q"}]})";
        ASSERT_EQ(RunOnce(tree, keys), State::Success) << c.build;
        // After the tick "Q" holds the inverse, and the rotation that was built is no longer on
        // the blackboard.
        const Engine::Quaternion inverse = ValueOf<QuaternionKey>("Q");
        // Inverting once more in the engine recovers the built rotation, which has to take forward
        // to the expected direction. For the second case that is (0, 1, 0) although the target was
        // given as (0, 3, 0), so only its direction counts.
        EXPECT_LT(Engine::Vector3::Distance(Engine::Quaternion::Inverse(inverse) * Engine::Vector3::Forward(),
                                            c.forwardTurnsTo),
                  1e-5f)
            << c.build;
        // The stored inverse has to undo the turn: for the 90 degree case it takes (1, 0, 0) back
        // to (0, 0, 1).
        EXPECT_LT(Engine::Vector3::Distance(inverse * c.forwardTurnsTo, Engine::Vector3::Forward()), 1e-5f)
            << c.build;
    }
}

}  // namespace
}  // namespace Valmora::Ostrel::Testing
