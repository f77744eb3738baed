/*
 * Pins down the key classes themselves: when a write counts as a change, who is notified and in
 * what order, how destroyed objects are treated, and how values appear as text and as value
 * objects. The equality rules run through one parameterised test. Case packs a key class and two
 * values into a closure, WriteOver plays them on a new key, and KeyWriteTest compares the outcome
 * with the row's flag. The tests that follow check the thresholds those rows depend on, then
 * notifications, transforms and display.
 */
#include <bit>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <type_traits>
#include <variant>
#include <vector>

#include <gtest/gtest.h>

#include "blackboard/IEntityDescription.h"
#include "blackboard/Keys.h"
#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"

namespace Valmora::Ostrel {
namespace {

using Engine::Quaternion;
using Engine::Vector2;
using Engine::Vector3;

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

// ---- the equality rules, as seen through SetValue -------------------------------------------

// Bit-for-bit sameness, so that "the old value was kept" can be told from "an equal-looking new
// value was stored" (NaN, -0, vectors within the tolerance).
bool Same(bool a, bool b) {
    return a == b;
}
bool Same(std::int16_t a, std::int16_t b) {
    return a == b;
}
bool Same(std::int32_t a, std::int32_t b) {
    return a == b;
}
bool Same(std::int64_t a, std::int64_t b) {
    return a == b;
}
// Comparing bits makes a NaN equal to an identical NaN and keeps 0 (0x00000000) apart from -0
// (0x80000000). With the normal == it would be the other way round, and the NaN and minus zero
// rows could not tell which value was kept.
bool Same(float a, float b) {
    return std::bit_cast<std::uint32_t>(a) == std::bit_cast<std::uint32_t>(b);
}
// Goes through the float overload for each component, so a vector containing NaN can still be
// recognised as the one written.
bool Same(Vector2 a, Vector2 b) {
    return Same(a.x, b.x) && Same(a.y, b.y);
}
bool Same(Vector3 a, Vector3 b) {
    return Same(a.x, b.x) && Same(a.y, b.y) && Same(a.z, b.z);
}
bool Same(Quaternion a, Quaternion b) {
    return Same(a.x, b.x) && Same(a.y, b.y) && Same(a.z, b.z) && Same(a.w, b.w);
}
// Optional equality separates none from the empty text, which the rows moving between the two
// need.
bool Same(const std::optional<std::string>& a, const std::optional<std::string>& b) {
    return a == b;
}

// Both flags are true when the two values have the same bits, as with NaN written over NaN. In
// that case only the notification count tells whether the write was treated as a change.
struct WriteOutcome {
    int notifications = 0;
    bool holdsWritten = false;
    bool holdsInitial = false;
};

// The closure hides the key class and value type, so rows for different classes fit into one
// parameter type.
struct WriteCase {
    const char* name;
    std::function<WriteOutcome()> run;
    bool changes;  // a real change: stored and notified once; otherwise neither
};

// GoogleTest finds this function by its name and argument type. Without it a failing row would be
// printed as raw bytes, since the struct has no stream operator.
void PrintTo(const WriteCase& c, std::ostream* os) {
    *os << c.name;
}

// Runs one experiment: store the initial value, start counting, write the second value, then look
// at what the key holds. A new key is used per call, so rows cannot influence each other.
template <class K, class V>
WriteOutcome WriteOver(V initial, V written) {
    K key;
    // String rows pass an optional, and SetOptional is the call that can also write none. K is a
    // template parameter, so the branch not taken is dropped and need not compile for that key
    // class.
    auto set = [&key](const V& v) {
        if constexpr (std::is_same_v<K, StringKey>) {
            key.SetOptional(v);
        } else {
            key.SetValue(v);
        }
    };
    auto get = [&key]() {
        if constexpr (std::is_same_v<K, StringKey>) {
            return key.GetOptional();
        } else {
            return key.GetValue();
        }
    };
    set(initial);
    // Counting starts after the initial write. Subscribing earlier would add the step from the
    // default value to the initial one.
    WriteOutcome outcome;
    key.SubscribeValueChanged([&outcome] { ++outcome.notifications; });
    set(written);
    outcome.holdsWritten = Same(get(), written);
    outcome.holdsInitial = Same(get(), initial);
    return outcome;
}

// K is named by the caller and V is deduced from both values, so these must have exactly the same
// type; hence the explicit std::int32_t{5} or Text{""} in the rows. The values are captured by
// copy because the closure runs later, when the test executes.
template <class K, class V>
WriteCase Case(const char* name, V initial, V written, bool changes) {
    return WriteCase{name, [initial, written] { return WriteOver<K, V>(initial, written); }, changes};
}

class KeyWriteTest : public ::testing::TestWithParam<WriteCase> {};

TEST_P(KeyWriteTest, NotifiesOnlyOnARealChange) {
    const WriteCase& c = GetParam();
    const WriteOutcome outcome = c.run();
    // Only the flag that belongs to the expected outcome is checked, because the other one may be
    // true as well when both values have the same bits.
    if (c.changes) {
        EXPECT_EQ(outcome.notifications, 1);
        EXPECT_TRUE(outcome.holdsWritten) << "the new value must be stored";
    } else {
        EXPECT_EQ(outcome.notifications, 0);
        EXPECT_TRUE(outcome.holdsInitial) << "an equal write must leave the old value in place";
    }
}

// The largest float below 1e-5f, used to get just inside the strict limit that 1e-5f itself fails.
const float kJustUnder1e5 = std::nextafter(1e-5f, 0.0f);
// Must stay above kMinusQ, which reads it: constants in one source file are initialised in the
// order they are written.
const Quaternion kQ = Quaternion::Euler(10.0f, 20.0f, 30.0f);
// Stands for the same rotation as kQ, but their dot product is about -1, which is not above the
// limit. Keys therefore treat it as a different value.
const Quaternion kMinusQ{-kQ.x, -kQ.y, -kQ.z, -kQ.w};

using Text = std::optional<std::string>;

// Two rows look odd but follow from the rules. A vector with NaN has a NaN distance to itself,
// which is not "less" than the threshold, so even an identical write is a change. The zero
// quaternion has a dot product of 0 with itself and so does not equal itself. Row names become
// part of the test names, so they must be unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    EqualityRules, KeyWriteTest,
    ::testing::Values(
        Case<BoolKey>("BoolSame", true, true, false), Case<BoolKey>("BoolFlip", true, false, true),
        Case<IntKey>("IntSame", std::int32_t{5}, std::int32_t{5}, false),
        Case<IntKey>("IntDiffers", std::int32_t{5}, std::int32_t{6}, true),
        Case<LongKey>("LongBeyond32Bits", std::int64_t{1} << 40, (std::int64_t{1} << 40) + 1, true),
        Case<ShortKey>("ShortSame", std::int16_t{-7}, std::int16_t{-7}, false),
        Case<FloatKey>("FloatSame", 1.5f, 1.5f, false), Case<FloatKey>("FloatNaNOverNaN", kNaN, kNaN, true),
        Case<FloatKey>("FloatMinusZeroEqualsZero", 0.0f, -0.0f, false),
        Case<StringKey>("StringNoneToEmpty", Text{}, Text{""}, true),
        Case<StringKey>("StringNoneToNone", Text{}, Text{}, false),
        Case<StringKey>("StringEmptyToNone", Text{""}, Text{}, true),
        Case<StringKey>("StringCaseSensitive", Text{"Go"}, Text{"go"}, true),
        Case<StringKey>("StringSame", Text{"Go"}, Text{"Go"}, false),
        // 1e-5 squared as a float is exactly the threshold, and the rule is "strictly less".
        Case<Vector2Key>("Vector2AtThreshold", Vector2{0, 0}, Vector2{1e-5f, 0}, true),
        Case<Vector2Key>("Vector2JustUnderThreshold", Vector2{0, 0}, Vector2{kJustUnder1e5, 0}, false),
        Case<Vector3Key>("Vector3WithinTolerance", Vector3{1, 2, 3}, Vector3{1, 2, 3.000001f}, false),
        Case<Vector3Key>("Vector3Beyond", Vector3{1, 2, 3}, Vector3{1, 2, 3.01f}, true),
        Case<Vector3Key>("Vector3AtThresholdOnZ", Vector3{0, 0, 0}, Vector3{0, 0, 1e-5f}, true),
        Case<Vector3Key>("Vector3NaN", Vector3{kNaN, 0, 0}, Vector3{kNaN, 0, 0}, true),
        Case<QuaternionKey>("QuaternionSame", kQ, kQ, false),
        Case<QuaternionKey>("QuaternionNegated", kQ, kMinusQ, true),
        Case<QuaternionKey>("QuaternionZeroIsNotEqualToItself", Quaternion{}, Quaternion{}, true)),
    [](const ::testing::TestParamInfo<WriteCase>& info) { return std::string(info.param.name); });

// Keys are described for display as nodes are, and say so with the same marker.
TEST(KeyMarkers, KeysCarryTheDescriptionMarker) {
    // The extra parentheses are needed because the macro would otherwise read the comma between
    // the template arguments as the start of another argument.
    EXPECT_TRUE((std::is_base_of_v<IEntityDescription, Key>));
    EXPECT_TRUE((std::is_base_of_v<IEntityDescription, FloatKey>));
}

// The product 1e-5f * 1e-5f lands slightly below the float nearest to 1e-10. If the constant were
// written as 1e-10f, that product would count as less than it, and the rows placed exactly at the
// threshold would turn into "no change". The quaternion limit lies 17 float steps below 1, at
// about 0.999999.
TEST(KeyConstants, MatchTheirBitPatterns) {
    EXPECT_EQ(kKeyVectorEqualSqrDistance, 9.99999944e-11f);
    EXPECT_EQ(1e-5f * 1e-5f, kKeyVectorEqualSqrDistance) << "the vector threshold cases rely on it";
    EXPECT_LT(kJustUnder1e5 * kJustUnder1e5, kKeyVectorEqualSqrDistance);
    EXPECT_EQ(std::bit_cast<std::uint32_t>(kKeyQuaternionEqualDot), 0x3F7FFFEFu);
}

// The stored quaternion is (0, 0, 0, 1), so its dot product with (0, 0, 0, w) is w itself. That
// lets the test hit the limit exactly and then go one float step above it.
TEST(QuaternionKey, DotMustBeStrictlyAboveTheConstant) {
    QuaternionKey key;
    key.SetValue(Quaternion{0, 0, 0, 1});
    // A dot product of exactly the constant is not "the same rotation".
    EXPECT_FALSE(key.Equals(Quaternion{0, 0, 0, kKeyQuaternionEqualDot}));
    EXPECT_TRUE(key.Equals(Quaternion{0, 0, 0, std::nextafter(kKeyQuaternionEqualDot, 2.0f)}));
}

// ---- notifications ----------------------------------------------------------------------------

TEST(KeyValueChanged, EachSubscriberOnceInOrderAndNewOnesFromTheNextChange) {
    // The first callback adds "late" while a notification is running, and the round in progress
    // must not call it. The second change then reaches "first" and "late", in the order they
    // subscribed, as "second" has been removed. "first saw 1" also shows that the new value is
    // stored before callbacks run.
    IntKey key;
    std::vector<std::string> calls;
    Engine::EventToken late = 0;
    key.SubscribeValueChanged([&] {
        calls.push_back("first saw " + std::to_string(key.GetValue()));
        // The zero token stands for "not subscribed yet". Without this check each change would add
        // another "late" callback.
        if (late == 0) late = key.SubscribeValueChanged([&] { calls.push_back("late"); });
    });
    const Engine::EventToken second = key.SubscribeValueChanged([&] { calls.push_back("second"); });

    key.SetValue(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"first saw 1", "second"}));

    calls.clear();
    key.UnsubscribeValueChanged(second);
    key.UnsubscribeValueChanged(second);  // a second removal does nothing
    key.SetValue(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"first saw 2", "late"}));
}

TEST(KeyValueChanged, ACallbackMayWriteTheSameKeyAgain) {
    IntKey key;
    std::vector<int> seen;
    // The value is recorded before the nested write, which gives the order 1, 2, 3: writing 1
    // calls back, that writes 2, which calls back and writes 3. The limit of 3 ends the recursion.
    key.SubscribeValueChanged([&] {
        seen.push_back(key.GetValue());
        if (key.GetValue() < 3) key.SetValue(key.GetValue() + 1);
    });
    key.SetValue(1);
    EXPECT_EQ(seen, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(key.GetValue(), 3);
}

// ---- transforms: destroyed objects and the emptiness rule --------------------------------------

class TransformKeyTest : public ::testing::Test {
protected:
    void SetUp() override {
        scene = &Engine::SceneManager::SetActiveScene(std::make_unique<Engine::Scene>("Test"));
    }
    Engine::Scene* scene = nullptr;
};

// Two rules meet here. Equals treats a destroyed object as none, but SetValue also looks at
// whether the stored handle is empty. If SetValue relied on Equals alone, writing none over a
// destroyed target would be ignored and the key would keep its stale handle.
TEST_F(TransformKeyTest, DestroyedObjectEqualsNoneButIsNotEmpty) {
    Engine::GameObject& target = scene->CreateGameObject("Target");
    TransformKey key;
    key.SetValue(target.GetTransform());
    int notifications = 0;
    key.SubscribeValueChanged([&] { ++notifications; });

    // The target reference is invalid from here on; the test goes on with the key alone.
    Engine::DestroyImmediate(&target);
    EXPECT_TRUE(key.Equals(nullptr)) << "a destroyed object compares equal to none";
    EXPECT_TRUE(key.GetValueObject().IsNone());

    // The reference still points somewhere, so writing none is a change...
    key.SetValue(nullptr);
    EXPECT_EQ(notifications, 1);
    EXPECT_TRUE(key.GetValue().IsEmpty());
    // ...and writing none over none is not.
    key.SetValue(nullptr);
    EXPECT_EQ(notifications, 1);
}

TEST_F(TransformKeyTest, SameObjectIsNoChangeAndAnotherObjectIs) {
    Engine::GameObject& a = scene->CreateGameObject("A");
    Engine::GameObject& b = scene->CreateGameObject("B");
    SelfKey key;
    int notifications = 0;
    key.SubscribeValueChanged([&] { ++notifications; });

    key.SetValue(a.GetTransform());
    key.SetValue(a.GetTransform());
    EXPECT_EQ(notifications, 1);
    key.SetValue(b.GetTransform());
    EXPECT_EQ(notifications, 2);
    EXPECT_EQ(key.GetValue().Get(), &b.GetTransform());
    const Engine::Value object = key.GetValueObject();
    // The value object carries the reference as a handle to SceneObject, although the key's own
    // value is a handle to Transform, so this is the type to ask for.
    const auto* held = object.TryGet<Engine::Handle<Engine::SceneObject>>();
    ASSERT_NE(held, nullptr);
    EXPECT_EQ(held->Get(), &b.GetTransform());
}

// ---- text form and value objects ----------------------------------------------------------------

TEST(KeyText, LocalKeysShowTheirValueOthersTheirName) {
    // IsLocal(true) is a setter here, and it switches the same key from showing its name to
    // showing its value. For text, none appears as "Null" while the empty text stays empty, so the
    // two remain distinguishable on screen.
    FloatKey wait;
    wait.SetName("Delay");
    wait.SetValue(2.5f);
    EXPECT_EQ(wait.ToString(), "Delay");
    wait.IsLocal(true);
    EXPECT_EQ(wait.ToString(), "2.5");

    StringKey text;
    text.IsLocal(true);
    EXPECT_EQ(text.ToString(), "Null");
    text.SetValue(std::string());
    EXPECT_EQ(text.ToString(), "");

    BoolKey flag;
    flag.IsLocal(true);
    flag.SetValue(true);
    EXPECT_EQ(flag.ToString(), "True");

    TransformKey transform;
    transform.IsLocal(true);
    EXPECT_EQ(transform.ToString(), "Null");
}

TEST(KeyValueObject, CarriesTheValueTypeAndNoneForEmptyReferences) {
    // The 16-bit value keeps its own type inside the value object and is not widened to a 32-bit
    // integer.
    ShortKey shortKey;
    shortKey.SetValue(3);
    EXPECT_NE(shortKey.GetValueObject().TryGet<std::int16_t>(), nullptr);
    EXPECT_EQ(shortKey.GetValueType(), typeid(std::int16_t));

    StringKey text;
    EXPECT_TRUE(text.GetValueObject().IsNone());
    text.SetValue("Go");
    ASSERT_NE(text.GetValueObject().TryGet<std::string>(), nullptr);
    EXPECT_EQ(*text.GetValueObject().TryGet<std::string>(), "Go");

    // An empty reference yields a value object with nothing in it, not an empty handle.
    // GetValueType still reports the handle type, because it describes the key class and not its
    // current content.
    SelfKey self;
    EXPECT_TRUE(std::holds_alternative<std::monostate>(self.GetValueObject().storage));
    EXPECT_EQ(self.GetValueType(), typeid(Engine::Handle<Engine::Transform>));
}

}  // namespace
}  // namespace Valmora::Ostrel
