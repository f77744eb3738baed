/*
 * Checks with GoogleTest how queries compare the value a key holds with the value the query was
 * built with, and how they describe themselves. Most tests build a named key through Holding, hand
 * its raw pointer to Result and compare the answer with a table row or a literal. The transform
 * tests first install an active scene, because their handles point at an object created in it. The
 * closing tests cover what the query classes share: the error for a key of the wrong class or no
 * key, and the description text, which tolerates both.
 */
#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "blackboard/KeyQueries.h"
#include "blackboard/KeyQuery.h"
#include "blackboard/KeyTypeMismatchError.h"
#include "blackboard/Keys.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"

namespace Valmora::Ostrel {
namespace {

// K has to be named by the caller, while V is deduced from the argument and only needs to be
// acceptable to K's SetValue. The returned pointer owns the key and queries borrow it through
// get(), so a key created inside an EXPECT lives just until that expression has been evaluated,
// which is long enough for Result.
template <class K, class V>
std::shared_ptr<K> Holding(const std::string& name, V value) {
    auto key = std::make_shared<K>();
    key->SetName(name);
    key->SetValue(value);
    return key;
}

// These short names keep the tables readable in columns. The description test prints the
// enumerator names letter for letter, for example "IsLessThen", so renaming one means changing the
// expected text too.
constexpr NumberComparer kEq = NumberComparer::IsEqualTo;
constexpr NumberComparer kNe = NumberComparer::IsNotEqualTo;
constexpr NumberComparer kLt = NumberComparer::IsLessThen;
constexpr NumberComparer kLe = NumberComparer::IsLessThenOrEqualTo;
constexpr NumberComparer kGt = NumberComparer::IsGreaterThen;
constexpr NumberComparer kGe = NumberComparer::IsGreaterThenOrEqualTo;
// A value without an enumerator, which the description test shows by expecting the bare number in
// "Health is 6 1". Result has to answer false for it, even where the two operands are equal.
const auto kOutOfRange = static_cast<NumberComparer>(6);

// ---- numbers --------------------------------------------------------------------------------

struct FloatCase {
    // The left operand. A row reads in the order of the comparison, so {2, kGt, 1, true} asks
    // whether 2 > 1.
    float keyValue;
    NumberComparer comparer;
    float queryValue;
    bool expected;
};

// With a NaN on either side, every comparison is false except "not equal". That forbids writing
// kGe as the negation of kLt: for NaN against 1 both must be false, while a negated kLt would make
// kGe true.
TEST(FloatQueryTest, ComparesExactlyWithIeeeNaNRules) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // The closest float below 1, about 6e-8 away. Any tolerance in the comparison would call the
    // two equal and fail the first row.
    const float belowOne = std::nextafter(1.0f, 0.0f);  // 0.99999994
    const std::vector<FloatCase> cases = {
        {belowOne, kEq, 1.0f, false},  // no tolerance
        {belowOne, kNe, 1.0f, true},  {belowOne, kLt, 1.0f, true}, {1.0f, kEq, 1.0f, true},
        {1.0f, kLt, 1.0f, false},     {1.0f, kLe, 1.0f, true},     {2.0f, kGt, 1.0f, true},
        {1.0f, kGt, 2.0f, false},     {1.0f, kGe, 1.0f, true},     {-0.0f, kEq, 0.0f, true},
        {nan, kEq, nan, false},       {nan, kNe, nan, true},       {nan, kLt, 1.0f, false},
        {nan, kLe, 1.0f, false},      {nan, kGt, 1.0f, false},     {nan, kGe, 1.0f, false},
        {1.0f, kNe, nan, true},       {1.0f, kGe, nan, false},     {1.0f, kOutOfRange, 1.0f, false},
    };
    for (const auto& c : cases) {
        const FloatQuery query(c.comparer, c.queryValue);
        const auto key = Holding<FloatKey>("Speed", c.keyValue);
        // The comparer is printed as its number, which also works for the row whose comparer has
        // no name.
        EXPECT_EQ(query.Result(key.get()), c.expected)
            << c.keyValue << " comparer " << static_cast<int>(c.comparer) << " " << c.queryValue;
    }
}

// The pairs {4, kLt, 5} and {5, kLt, 4} fix the operand order: with the sides swapped, the first
// would turn false and the second true.
TEST(IntQueryTest, KeyValueIsTheLeftOperand) {
    struct Case {
        std::int32_t keyValue;
        NumberComparer comparer;
        std::int32_t queryValue;
        bool expected;
    };
    // Guards against comparing through float: -2147483648 and -2147483647 both round to the same
    // float, so kLt between them would come out false.
    const std::int32_t min = std::numeric_limits<std::int32_t>::min();
    const std::vector<Case> cases = {
        {5, kEq, 5, true}, {5, kNe, 5, false}, {4, kLt, 5, true},         {5, kLt, 4, false},
        {5, kLe, 5, true}, {6, kLe, 5, false}, {6, kGt, 5, true},         {5, kGt, 6, false},
        {5, kGe, 5, true}, {4, kGe, 5, false}, {min, kLt, min + 1, true}, {5, kOutOfRange, 5, false},
    };
    for (const auto& c : cases) {
        const IntQuery query(c.comparer, c.queryValue);
        EXPECT_EQ(query.Result(Holding<IntKey>("Health", c.keyValue).get()), c.expected)
            << c.keyValue << " comparer " << static_cast<int>(c.comparer) << " " << c.queryValue;
    }
}

// The query tests for equality with its flag, not for truth, so a query built with false succeeds
// on a key that holds false. The default-constructed query behaves like that one and therefore
// rejects a true key.
TEST(BoolQueryTest, TrueWhenTheKeyHoldsTheConfiguredFlag) {
    EXPECT_TRUE(BoolQuery(true).Result(Holding<BoolKey>("Alerted", true).get()));
    EXPECT_FALSE(BoolQuery(true).Result(Holding<BoolKey>("Alerted", false).get()));
    EXPECT_TRUE(BoolQuery(false).Result(Holding<BoolKey>("Alerted", false).get()));
    EXPECT_FALSE(BoolQuery().Result(Holding<BoolKey>("Alerted", true).get()))
        << "default compares with false";
}

// ---- distances ------------------------------------------------------------------------------

TEST(VectorQueryTest, ComparesTheDistanceToTheConfiguredPoint) {
    // The point is 5 from the origin, since 9 + 16 = 25, and that root is exact in floating point.
    // This lets kEq be tested without a tolerance and puts the limit right on the border where kLe
    // holds and kLt does not.
    const auto key = Holding<Vector3Key>("Goal", Engine::Vector3{3, 4, 0});
    EXPECT_TRUE(VectorQuery(kLe, Engine::Vector3{0, 0, 0}, 5.0f).Result(key.get())) << "distance exactly 5";
    EXPECT_TRUE(VectorQuery(kEq, Engine::Vector3{0, 0, 0}, 5.0f).Result(key.get()));
    EXPECT_FALSE(VectorQuery(kLt, Engine::Vector3{0, 0, 0}, 5.0f).Result(key.get()));
    EXPECT_TRUE(VectorQuery(kGt, Engine::Vector3{0, 0, 0}, 4.99f).Result(key.get()));
    // Measured from the configured point, in all three axes.
    EXPECT_TRUE(VectorQuery(kEq, Engine::Vector3{3, 4, 2}, 2.0f).Result(key.get()));
    // The offset is (2, 2, 0) with squared length 8. The limit is computed as a float square root
    // because kEq is exact: a rounded literal such as 2.83 would not match.
    EXPECT_TRUE(VectorQuery(kEq, Engine::Vector3{1, 2, 0}, std::sqrt(8.0f)).Result(key.get()));
}

TEST(Vector2QueryTest, ComparesThePlaneDistanceToTheConfiguredPoint) {
    // From (1, 2) to (4, 6) the offset is (3, 4), so the distance is again exactly 5 and separates
    // kGe from kGt.
    const auto key = Holding<Vector2Key>("Goal", Engine::Vector2{4, 6});
    EXPECT_TRUE(Vector2Query(kEq, Engine::Vector2{1, 2}, 5.0f).Result(key.get()));
    EXPECT_TRUE(Vector2Query(kGe, Engine::Vector2{1, 2}, 5.0f).Result(key.get()));
    EXPECT_FALSE(Vector2Query(kGt, Engine::Vector2{1, 2}, 5.0f).Result(key.get()));
    EXPECT_TRUE(Vector2Query(kLt, Engine::Vector2{4, 6}, 0.001f).Result(key.get()));
    // One NaN coordinate makes the whole distance NaN, which then follows the rules of the float
    // query: "not equal" to 0 is true, "greater or equal" is false.
    const auto far = Holding<Vector2Key>("Far", Engine::Vector2{std::numeric_limits<float>::quiet_NaN(), 0});
    EXPECT_TRUE(Vector2Query(kNe, Engine::Vector2{}, 0.0f).Result(far.get())) << "a NaN distance differs";
    EXPECT_FALSE(Vector2Query(kGe, Engine::Vector2{}, 0.0f).Result(far.get()));
}

// ---- transforms -----------------------------------------------------------------------------

class TransformQueryTest : public ::testing::Test {
protected:
    // Ownership of the scene moves into the manager, and the fixture keeps only a borrowed pointer
    // to what comes back. GoogleTest builds a new fixture for each test and runs this first, so
    // objects of one test do not show up in the scene of the next.
    void SetUp() override {
        scene = &Engine::SceneManager::SetActiveScene(std::make_unique<Engine::Scene>("Test"));
    }

    Engine::Scene* scene = nullptr;
};

// Walks through the three states a transform key can be in: pointing at a live object, not yet
// written, and pointing at an object that has since been destroyed. The last two must give the
// same answers, so the query has to ask whether the object still exists and not merely whether
// something was assigned.
TEST_F(TransformQueryTest, SetMeansALiveTransformAndSelfKeysCount) {
    Engine::GameObject& player = scene->CreateGameObject("Player");
    const auto target =
        Holding<TransformKey>("Target", Engine::Handle<Engine::Transform>(player.GetTransform()));
    const auto unset = std::make_shared<TransformKey>();
    // Accepting this key means that the class check follows inheritance. A check for exactly
    // TransformKey would turn it away.
    const auto self = Holding<SelfKey>("Self", Engine::Handle<Engine::Transform>(player.GetTransform()));
    const TransformQuery isSet(ObjectComparer::IsSet);
    const TransformQuery isNotSet(ObjectComparer::IsNotSet);

    EXPECT_TRUE(isSet.Result(target.get()));
    EXPECT_FALSE(isNotSet.Result(target.get()));
    EXPECT_FALSE(isSet.Result(unset.get()));
    EXPECT_TRUE(isNotSet.Result(unset.get()));
    EXPECT_TRUE(isSet.Result(self.get())) << "a self key is a transform key";
    EXPECT_FALSE(TransformQuery(static_cast<ObjectComparer>(2)).Result(target.get()));

    // Takes effect at once, so the player reference must not be used after this call. Nothing
    // writes to the key: its answer flips from set to not set only because the handle notices that
    // its object is gone.
    Engine::DestroyImmediate(&player);
    EXPECT_FALSE(isSet.Result(target.get())) << "a destroyed target is not set";
    EXPECT_TRUE(isNotSet.Result(target.get()));
}

// ---- strings --------------------------------------------------------------------------------

TEST(StringQueryTest, OrdinalCaseSensitiveComparers) {
    struct Case {
        // None and the empty text are different values here. IsEqualTo keeps them apart, so an
        // empty key does not equal a none query, yet Contains treats a none query as the empty
        // text and finds it in "Guard".
        std::optional<std::string> keyText;
        StringComparer comparer;
        std::optional<std::string> queryText;
        bool expected;
    };
    using enum StringComparer;
    const std::nullopt_t none = std::nullopt;
    // A key that holds none contains nothing, not even the empty text, whereas a key holding ""
    // does contain it. NotContains is the exact opposite, so none with NotContains "a" is true.
    // The last row uses a comparer without a name on two equal texts, to show that the answer is
    // false and not a fallback to equality.
    const std::vector<Case> cases = {
        {"Go", IsEqualTo, "Go", true},
        {"Go", IsEqualTo, "go", false},
        {"Go", IsNotEqualTo, "go", true},
        {"", IsEqualTo, "", true},
        {none, IsEqualTo, none, true},  // none equals only none
        {none, IsEqualTo, "", false},
        {"", IsEqualTo, none, false},
        {none, IsNotEqualTo, "", true},
        {"Guard tower", Contains, "tower", true},
        {"Guard tower", Contains, "Tower", false},
        {"Guard tower", NotContains, "Tower", true},
        {"Guard tower", NotContains, "tower", false},
        {"Guard", Contains, "", true},  // the empty text occurs in every text
        {"", Contains, "", true},
        {"Guard", Contains, none, true},  // a blank value looks for the empty text
        {none, Contains, "", false},      // none contains nothing
        {none, NotContains, "a", true},
        {"Guard", static_cast<StringComparer>(4), "Guard", false},
    };
    for (const auto& c : cases) {
        // Built by hand and not through Holding, because a row may ask for none and SetOptional
        // can write both text and none.
        auto key = std::make_shared<StringKey>();
        key->SetOptional(c.keyText);
        const StringQuery query(c.comparer, c.queryText);
        EXPECT_EQ(query.Result(key.get()), c.expected)
            << (c.keyText ? "\"" + *c.keyText + "\"" : "none") << " comparer " << static_cast<int>(c.comparer)
            << " " << (c.queryText ? "\"" + *c.queryText + "\"" : "none");
    }
}

// ---- dispatch and descriptions --------------------------------------------------------------

TEST(KeyQueryTest, KeyOfAnotherClassOrNoKeyFailsWithTheMismatchMessage) {
    // The float key and the 64-bit key both hold 1, the very value the query looks for. They must
    // still be refused, since a query reads only its own key class and converts no numbers.
    const IntQuery intQuery(kEq, 1);
    const auto floatKey = Holding<FloatKey>("Speed", 1.0f);
    const auto longKey = Holding<LongKey>("Score", std::int64_t{1});
    const TransformQuery transformQuery;
    const auto point = Holding<Vector3Key>("Point", Engine::Vector3{});
    // The pairs hold borrowed pointers through the base classes. The queries and keys are locals
    // declared above, so they outlive the loop.
    const std::vector<std::pair<const KeyQuery*, const Key*>> mismatches = {{&intQuery, floatKey.get()},
                                                                            {&intQuery, longKey.get()},
                                                                            {&intQuery, nullptr},
                                                                            {&transformQuery, point.get()}};
    for (const auto& [query, key] : mismatches) {
        // A try block is used, not EXPECT_THROW, so that the message can be checked as well as the
        // type. An exception of another type leaves the test body, and GoogleTest reports it as a
        // failure.
        try {
            (void)query->Result(key);
            // Reached only when Result returned normally. The key can be null here, hence the
            // guard around its class name.
            ADD_FAILURE() << query->GetType().Name() << " accepted "
                          << (key ? key->GetType().Name() : "no key");
        } catch (const KeyTypeMismatchError& error) {
            EXPECT_STREQ(error.what(),
                         "The specified key type does not match the type of this KeyQuery type.");
        }
    }
}

// The expected strings are compared whole, so a change in spacing, spelling or number format shows
// up here. Two of the keys get a name but no value, which shows that a description needs no value
// in the key.
TEST(KeyQueryTest, DescriptionsPrintKeyNameComparerNameAndValue) {
    const auto health = Holding<IntKey>("Health", 3);
    const auto speed = Holding<FloatKey>("Speed", 0.0f);
    const auto alerted = Holding<BoolKey>("Alerted", false);
    const auto goal = Holding<Vector3Key>("Goal", Engine::Vector3{});
    const auto goal2 = Holding<Vector2Key>("Goal2", Engine::Vector2{});
    const auto target = std::make_shared<TransformKey>();
    target->SetName("Target");
    auto order = std::make_shared<StringKey>();
    order->SetName("Order");

    // The key holds 3, but the text shows 10: a description tells what the query compares with,
    // not what the key holds at the moment.
    EXPECT_EQ(IntQuery(kLt, 10).GetDescription(health.get()), "Health is IsLessThen 10");
    EXPECT_EQ(FloatQuery(kGe, 2.5f).GetDescription(speed.get()), "Speed is IsGreaterThenOrEqualTo 2.5");
    EXPECT_EQ(BoolQuery(true).GetDescription(alerted.get()), "Alerted is True");
    // Vector components print with two decimals, while a plain number prints in its short form:
    // 0.5 here, and 4 with no decimals below. The word after the comparer name belongs to the
    // expected text.
    EXPECT_EQ(VectorQuery(kLt, Engine::Vector3{1, 2, 3}, 0.5f).GetDescription(goal.get()),
              "Distance between Goal and (1.00, 2.00, 3.00) IsLessThen then 0.5");
    EXPECT_EQ(Vector2Query(kGt, Engine::Vector2{1, 2}, 4.0f).GetDescription(goal2.get()),
              "Distance between Goal2 and (1.00, 2.00) IsGreaterThen then 4");
    EXPECT_EQ(TransformQuery(ObjectComparer::IsNotSet).GetDescription(target.get()), "Target is IsNotSet");
    EXPECT_EQ(StringQuery(StringComparer::Contains, "Go").GetDescription(order.get()),
              "Order is Contains \"Go\"");
    EXPECT_EQ(IntQuery(kOutOfRange, 1).GetDescription(health.get()), "Health is 6 1");

    // Result throws for a null key, but a description returns the empty text, so callers can ask
    // for one before a key has been assigned.
    EXPECT_EQ(IntQuery(kLt, 10).GetDescription(nullptr), "") << "no key, no text, no failure";
    EXPECT_EQ(StringQuery().GetDescription(nullptr), "");
    // Descriptions never check the key's class.
    EXPECT_EQ(IntQuery(kEq, 1).GetDescription(speed.get()), "Speed is IsEqualTo 1");
}

}  // namespace
}  // namespace Valmora::Ostrel
