/*
 * Checks the arithmetic, comparison and logic operations as plain functions of two operands, using
 * tables of inputs and expected results. The tables concentrate on the edges: integer overflow and
 * division by zero, NaN and infinity, signed zero. Two more tests check that operations are
 * registered under their class names, so that they can be created from text, and that a key is
 * accepted as operand or result according to the type of value it holds.
 */
#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "blackboard/BlackboardTypes.h"
#include "blackboard/KeyOperations.h"
#include "blackboard/KeyQueryTypes.h"
#include "blackboard/KeyUse.h"
#include "blackboard/Keys.h"
#include "engine/core/Type.h"

namespace Valmora::Ostrel {
namespace {

constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
const float kNaN = std::numeric_limits<float>::quiet_NaN();
const float kInf = std::numeric_limits<float>::infinity();

struct IntCase {
    const IntOperation* operation;
    std::int32_t lhs;
    std::int32_t rhs;
    std::int32_t expected;
};

TEST(IntOperationTest, WrapsOnOverflowAndNeverTraps) {
    const AddIntOperation add;
    const SubtractIntOperation sub;
    const MultiplyIntOperation mul;
    const DivideIntOperation div;
    const MinIntOperation min;
    const MaxIntOperation max;
    // Overflowing results keep the low 32 bits of the exact value. kMax + 1 gives kMin, kMax * 2
    // is 4294967294 and reads as -2, and 0 - kMin is 2^31, which wraps to kMin. Division by zero
    // gives 0, and kMin / -1 gives kMin. A plain C++ int expression has undefined behaviour in
    // these cases, so the operations must handle them explicitly.
    const std::vector<IntCase> cases = {
        {&add, 2, 3, 5},         {&add, kMax, 1, kMin},     {&add, kMin, -1, kMax}, {&sub, 2, 3, -1},
        {&sub, kMin, 1, kMax},   {&sub, 0, kMin, kMin},     {&mul, -4, 6, -24},     {&mul, kMax, 2, -2},
        {&mul, 65536, 65536, 0},                                                // low 32 bits of 2^32
        {&mul, kMin, -1, kMin},  {&div, 7, 2, 3},           {&div, -7, 2, -3},  // truncated toward zero
        {&div, 7, -2, -3},       {&div, 7, 0, 0},           {&div, kMin, 0, 0},     {&div, kMin, -1, kMin},
        {&div, kMax, -1, -kMax}, {&div, kMin, 2, kMin / 2}, {&min, -1, 1, -1},      {&min, kMin, kMax, kMin},
        {&max, -1, 1, 1},        {&max, 4, 4, 4},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.operation->Result(c.lhs, c.rhs), c.expected)
            << c.operation->GetType().Name() << "(" << c.lhs << ", " << c.rhs << ")";
    }
}

struct FloatCase {
    const FloatOperation* operation;
    float lhs;
    float rhs;
    float expected;  // NaN means "NaN expected"
};

TEST(FloatOperationTest, FollowsIeeeRulesAndTheLeftBiasedMinMax) {
    const AddFloatOperation add;
    const SubtractFloatOperation sub;
    const MultiplyFloatOperation mul;
    const DivideFloatOperation div;
    const MinFloatOperation min;
    const MaxFloatOperation max;
    // Division by zero follows the signs of both operands: 1 / -0 gives -inf, while 0 / 0 gives
    // NaN. Min and max match lhs < rhs ? lhs : rhs and lhs > rhs ? lhs : rhs; an ordered
    // comparison with NaN is false, so both fall through to rhs. That gives 1 for (NaN, 1) but NaN
    // for (1, NaN), so swapping the operands changes the result.
    const std::vector<FloatCase> cases = {
        {&add, 0.5f, 0.25f, 0.75f}, {&add, kInf, -kInf, kNaN},  {&sub, 1.0f, 3.0f, -2.0f},
        {&mul, 1.5f, -2.0f, -3.0f}, {&mul, 0.0f, kInf, kNaN},   {&div, 1.0f, 4.0f, 0.25f},
        {&div, 1.0f, 0.0f, kInf},   {&div, -1.0f, 0.0f, -kInf}, {&div, 1.0f, -0.0f, -kInf},
        {&div, 0.0f, 0.0f, kNaN},   {&min, 1.0f, 2.0f, 1.0f},   {&min, 2.0f, 1.0f, 1.0f},
        {&min, kNaN, 1.0f, 1.0f},  // a NaN on either side gives rhs
        {&min, 1.0f, kNaN, kNaN},   {&max, 1.0f, 2.0f, 2.0f},   {&max, 2.0f, 1.0f, 2.0f},
        {&max, kNaN, 1.0f, 1.0f},   {&max, 1.0f, kNaN, kNaN},
    };
    for (const auto& c : cases) {
        const float result = c.operation->Result(c.lhs, c.rhs);
        const std::string label =
            c.operation->GetType().Name() + "(" + std::to_string(c.lhs) + ", " + std::to_string(c.rhs) + ")";
        // NaN is unequal to itself, so EXPECT_EQ would fail even on a correct NaN result.
        if (std::isnan(c.expected)) {
            EXPECT_TRUE(std::isnan(result)) << label << " gave " << result;
        } else {
            EXPECT_EQ(result, c.expected) << label;
        }
    }
    // -0 and 0 compare equal, so the sign bit is needed to tell them apart.
    EXPECT_TRUE(std::signbit(div.Result(-1.0f, kInf))) << "-1 / inf is -0";
}

TEST(ComparisonOperationTest, FloatComparisonsAreFalseWithNaNExceptNotEqual) {
    const EqualFloatOperation eq;
    const NotEqualFloatOperation ne;
    const GreaterFloatOperation gt;
    const LessFloatOperation lt;
    const GreaterOrEqualFloatOperation ge;
    const LessOrEqualFloatOperation le;
    // This order fixes the columns of the expected lists below: ==, !=, >, <, >=, <=. Change both
    // together.
    const std::vector<const FloatComparisonOperation*> all = {&eq, &ne, &gt, &lt, &ge, &le};

    // Expected result of each operation above, per operand pair.
    struct Row {
        float lhs;
        float rhs;
        std::vector<bool> expected;
    };
    // With NaN, >= must be its own comparison. Writing it as the negation of < would turn the
    // false of NaN < 1 into true. The row with 0 and -0 shows that they count as equal.
    const std::vector<Row> rows = {
        {1.0f, 1.0f, {true, false, false, false, true, true}},
        {2.0f, 1.0f, {false, true, true, false, true, false}},
        {1.0f, 2.0f, {false, true, false, true, false, true}},
        {0.0f, -0.0f, {true, false, false, false, true, true}},
        {kNaN, 1.0f, {false, true, false, false, false, false}},
        {1.0f, kNaN, {false, true, false, false, false, false}},
        {kNaN, kNaN, {false, true, false, false, false, false}},
    };
    for (const auto& row : rows) {
        for (std::size_t i = 0; i < all.size(); ++i) {
            EXPECT_EQ(all[i]->Result(row.lhs, row.rhs), row.expected[i])
                << all[i]->GetType().Name() << "(" << row.lhs << ", " << row.rhs << ")";
        }
    }
}

TEST(ComparisonOperationTest, IntComparisons) {
    const EqualIntOperation eq;
    const NotEqualIntOperation ne;
    const GreaterIntOperation gt;
    const LessIntOperation lt;
    const GreaterOrEqualIntOperation ge;
    const LessOrEqualIntOperation le;
    const std::vector<const IntComparisonOperation*> all = {&eq, &ne, &gt, &lt, &ge, &le};
    struct Row {
        std::int32_t lhs;
        std::int32_t rhs;
        std::vector<bool> expected;
    };
    // kMax against kMin rules out comparing by the sign of a difference: kMax - kMin wraps to -1,
    // which would make kMax the smaller one.
    const std::vector<Row> rows = {
        {3, 3, {true, false, false, false, true, true}},
        {kMax, kMin, {false, true, true, false, true, false}},
        {-1, 0, {false, true, false, true, false, true}},
    };
    for (const auto& row : rows) {
        for (std::size_t i = 0; i < all.size(); ++i) {
            EXPECT_EQ(all[i]->Result(row.lhs, row.rhs), row.expected[i])
                << all[i]->GetType().Name() << "(" << row.lhs << ", " << row.rhs << ")";
        }
    }
}

TEST(LogicOperationTest, TruthTables) {
    const LogicANDOperation andOp;
    const LogicNANDOperation nandOp;
    const LogicORperation orOp;
    const LogicXORperation xorOp;
    // Inputs (false,false), (false,true), (true,false), (true,true).
    const std::vector<std::pair<const LogicOperation*, std::vector<bool>>> tables = {
        {&andOp, {false, false, false, true}},
        {&nandOp, {true, true, true, false}},
        {&orOp, {false, true, true, true}},
        {&xorOp, {false, true, true, false}},
    };
    for (const auto& [operation, expected] : tables) {
        for (int i = 0; i < 4; ++i) {
            // Bit 1 of i is lhs and bit 0 is rhs, which matches the input order above: i = 2 is
            // binary 10, so lhs is true and rhs false.
            const bool lhs = (i & 2) != 0;
            const bool rhs = (i & 1) != 0;
            EXPECT_EQ(operation->Result(lhs, rhs), expected[i])
                << operation->GetType().Name() << "(" << lhs << ", " << rhs << ")";
        }
    }
}

TEST(OperationTypesTest, RegisteredByClassNameWithLabelsUnderTheirGroups) {
    // Must come before the lookups: Find and DerivedFrom can return only what has been registered.
    RegisterKeyQueryTypes();
    struct Entry {
        const char* name;
        const char* label;
        const Engine::TypeInfo& group;
    };
    // The name strings must match the class names letter for letter, as in LogicORperation, since
    // Find looks up by that text.
    const std::vector<Entry> entries = {
        {"AddFloatOperation", "Add", FloatOperation::StaticType()},
        {"DivideFloatOperation", "Div", FloatOperation::StaticType()},
        {"MaxIntOperation", "Max", IntOperation::StaticType()},
        {"LessOrEqualFloatOperation", "<=", FloatComparisonOperation::StaticType()},
        {"NotEqualIntOperation", "!=", IntComparisonOperation::StaticType()},
        {"LogicNANDOperation", "NAND", LogicOperation::StaticType()},
        {"LogicORperation", "OR", LogicOperation::StaticType()},
        {"LogicXORperation", "XOR", LogicOperation::StaticType()},
    };
    for (const auto& entry : entries) {
        const Engine::TypeInfo* type = Engine::TypeRegistry::Find(entry.name);
        ASSERT_NE(type, nullptr) << entry.name;
        EXPECT_TRUE(type->IsSubclassOf(entry.group)) << entry.name;
        const auto* label = type->GetAttribute<OperationLabelAttribute>();
        ASSERT_NE(label, nullptr) << entry.name;
        EXPECT_EQ(label->label, entry.label) << entry.name;
        // Tree files name concrete operations, so each must be creatable by name.
        EXPECT_NE(type->Create<Operation>(), nullptr) << entry.name;
    }
    // 28 is six float and six int arithmetic operations, six comparisons for each of the two
    // types, and four logic operations. DerivedFrom includes the root itself, and the total of 34
    // has to change when an operation is added.
    EXPECT_EQ(Engine::TypeRegistry::DerivedFrom(Operation::StaticType()).size(), 6u + 28u)
        << "the root, the five groups and every concrete operation";
    EXPECT_TRUE(Engine::TypeRegistry::Find("FloatOperation")->IsAbstract());
}

// Operations take keys by the type of value they hold, not by key class: the operands and the
// result of a comparison hold different types.
TEST(OperationKeyUseTest, AKeyMustHoldTheOperandOrResultType) {
    // The misfit message lists the key classes that fit, so the key types have to be registered
    // first.
    RegisterBlackboardTypes();
    const LessFloatOperation less;
    FloatKey speed;
    speed.SetName("Speed");
    BoolKey near;
    near.SetName("Near");
    const Engine::Object& owner = less;  // any object: only its class name is shown

    // A less-than takes floats and yields a bool, so the float key fits as operand and the bool
    // key as result.
    EXPECT_EQ(DescribeKeyMisfit(MakeOperandKeyUse("lhs", &speed, "operation", &less), owner), "");
    EXPECT_EQ(DescribeKeyMisfit(MakeResultKeyUse("result", &near, "operation", &less), owner), "");
    EXPECT_EQ(DescribeKeyMisfit(MakeOperandKeyUse("lhs", &near, "operation", &less), owner),
              "the key \"Near\" is a BoolKey, which the LessFloatOperation in \"operation\" of this "
              "LessFloatOperation cannot use (key classes that fit: FloatKey)");
    // Here the roles are reversed: the float key that fits as operand is refused as result.
    EXPECT_NE(DescribeKeyMisfit(MakeResultKeyUse("result", &speed, "operation", &less), owner)
                  .find("fit: BoolKey)"),
              std::string::npos);
    // Nothing to check until both the key and the operation are set.
    EXPECT_EQ(DescribeKeyMisfit(MakeOperandKeyUse("lhs", &near, "operation", nullptr), owner), "");
    EXPECT_EQ(DescribeKeyMisfit(MakeOperandKeyUse("lhs", nullptr, "operation", &less), owner), "");
}

}  // namespace
}  // namespace Valmora::Ostrel
