/*
 * Loads blackboards from JSON text through the asset database and checks the keys that come out, a
 * write and re-read, the errors for bad input and one asset named by path. The fixture registers
 * the types before each test, then Parse turns text into a Blackboard and Own fetches a key by
 * name and class. Bad input surfaces as Engine::AssetError thrown out of Parse, so those tests
 * catch it and compare its file, JSON path and problem text.
 */
#include <cstdint>
#include <limits>
#include <memory>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "blackboard/Blackboard.h"
#include "blackboard/BlackboardTypes.h"
#include "blackboard/Keys.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/assets/AssetReader.h"

namespace Valmora::Ostrel {
namespace {

class BlackboardAssetTest : public ::testing::Test {
protected:
    // Runs before each test, so the registration is repeated within one process and has to
    // tolerate that.
    void SetUp() override { RegisterBlackboardTypes(); }

    // The second argument is the name that errors give as their file, and the error tests compare
    // against it. The cast yields null for an object of another class, so tests assert non-null
    // before using the result.
    static std::shared_ptr<Blackboard> Parse(const std::string& text) {
        return std::dynamic_pointer_cast<Blackboard>(
            Engine::AssetDatabase::LoadFromText(text, "test.blackboard.json"));
    }

    // K picks both the pointer type and the class the lookup must match. A failed lookup is
    // recorded with the key's name but does not end the test.
    template <class K>
    static std::shared_ptr<K> Own(const Blackboard& blackboard, const std::string& name) {
        std::shared_ptr<K> key;
        EXPECT_TRUE(blackboard.TryGetKey(name, key)) << name << " as the expected class";
        return key;
    }
};

// Shared by the reading and the round-trip test. Nothing has no value at all, while Blank has an
// empty one marked by hasValue, and the two must stay distinct. The parent is written inline, and
// its Score is too large for 32 bits.
constexpr const char* kEnemy = R"({
    "type": "Blackboard", "name": "Enemy",
    "keys": [
        {"type": "TransformKey", "name": "PlayerPos"},
        {"type": "BoolKey", "name": "Is_Death", "value": true, "sync": true},
        {"type": "Vector3Key", "name": "Home", "value": [1, 2, 3.5], "category": "Patrol"},
        {"type": "QuaternionKey", "name": "Facing", "value": [0, 0, 0, 1]},
        {"type": "StringKey", "name": "Said", "value": "Go"},
        {"type": "StringKey", "name": "Nothing"},
        {"type": "StringKey", "name": "Blank", "value": "", "hasValue": true},
        {"type": "FloatKey", "name": "Wait", "value": 0.25, "isLocal": true},
        {"type": "SelfKey", "name": "Self"}
    ],
    "parent": {"type": "Blackboard", "name": "Base", "keys": [{"type": "LongKey", "name": "Score", "value": 5000000000}]}
})";

TEST_F(BlackboardAssetTest, EveryKeyClassReadsItsPersistedFields) {
    const auto blackboard = Parse(kEnemy);
    ASSERT_NE(blackboard, nullptr);
    EXPECT_EQ(blackboard->GetName(), "Enemy");
    // Counts Enemy's own list only; Score belongs to the parent and is not among the nine.
    EXPECT_EQ(blackboard->GetKeys().size(), 9u);

    EXPECT_TRUE(Own<TransformKey>(*blackboard, "PlayerPos")->GetValue().IsEmpty());
    const auto death = Own<BoolKey>(*blackboard, "Is_Death");
    EXPECT_TRUE(death->GetValue());
    EXPECT_TRUE(death->IsSync());
    const auto home = Own<Vector3Key>(*blackboard, "Home");
    // 1, 2 and 3.5 are all exact in a 32-bit float, so comparing without a tolerance is sound.
    EXPECT_TRUE(home->GetValue().ExactlyEquals(Engine::Vector3{1, 2, 3.5f}));
    EXPECT_EQ(home->GetCategory(), "Patrol");
    EXPECT_TRUE(
        Own<QuaternionKey>(*blackboard, "Facing")->GetValue().ExactlyEquals(Engine::Quaternion::Identity()));
    // Said carries a value but no hasValue flag and still counts as set, so the flag is needed
    // only where the text alone would be ambiguous.
    EXPECT_EQ(Own<StringKey>(*blackboard, "Said")->GetOptional(), std::optional<std::string>("Go"));
    EXPECT_FALSE(Own<StringKey>(*blackboard, "Nothing")->HasValue());
    EXPECT_EQ(Own<StringKey>(*blackboard, "Blank")->GetOptional(), std::optional<std::string>(""));
    const auto wait = Own<FloatKey>(*blackboard, "Wait");
    EXPECT_TRUE(wait->IsLocal());
    EXPECT_EQ(wait->ToString(), "0.25");
    EXPECT_NE(Own<SelfKey>(*blackboard, "Self"), nullptr);

    ASSERT_NE(blackboard->GetParent(), nullptr);
    std::shared_ptr<LongKey> score;
    // Score is absent from Enemy's own keys, so this lookup has to continue into the parent.
    ASSERT_TRUE(blackboard->TryFindKey("Score", score));
    EXPECT_EQ(score->GetValue(), 5000000000);
}

// The written text has to carry enough to tell an unset string from an empty one, since both would
// otherwise come back alike. The text is added to failure messages to show which side lost the
// difference.
TEST_F(BlackboardAssetTest, WritingAndReadingBackKeepsNoneApartFromEmpty) {
    const auto original = Parse(kEnemy);
    ASSERT_NE(original, nullptr);
    Engine::AssetWriter writer;
    const std::string text = writer.WriteObject(*original).dump();
    const auto again = Parse(text);
    ASSERT_NE(again, nullptr) << text;

    EXPECT_FALSE(Own<StringKey>(*again, "Nothing")->HasValue()) << text;
    EXPECT_EQ(Own<StringKey>(*again, "Blank")->GetOptional(), std::optional<std::string>("")) << text;
    EXPECT_EQ(Own<StringKey>(*again, "Said")->GetOptional(), std::optional<std::string>("Go")) << text;
    EXPECT_TRUE(Own<BoolKey>(*again, "Is_Death")->IsSync());
    EXPECT_TRUE(Own<Vector3Key>(*again, "Home")->GetValue().ExactlyEquals(Engine::Vector3{1, 2, 3.5f}));
    // The inline parent is written out with its child, so its single Score key survives the trip.
    EXPECT_EQ(again->GetParent()->GetKeys().size(), 1u);
}

// Blackboard is a registered asset type, yet it is refused as a list element because it is not a
// key class.
TEST_F(BlackboardAssetTest, OnlyKeysGoInTheKeyList) {
    try {
        (void)Parse(R"({"type": "Blackboard", "keys": [{"type": "Blackboard", "name": "Nested"}]})");
        FAIL() << "a blackboard is not a key";
    } catch (const Engine::AssetError& failure) {
        EXPECT_EQ(failure.File(), "test.blackboard.json");
        // Searching backwards from position 0 can match only at the start, so this is a prefix
        // test: "$.keys[0]" passes and so does "$.keys[0].type".
        EXPECT_EQ(failure.JsonPath().rfind("$.keys[0]", 0), 0u) << failure.what();
    }
}

TEST_F(BlackboardAssetTest, BadKeyListsAreRefusedNamingThePlace) {
    // The keys text is placed between the list brackets, jsonPath must match in full, and problem
    // need only occur somewhere in the message.
    struct Case {
        const char* keys;
        const char* jsonPath;
        const char* problem;
    };
    // The integer cases cover different JSON number forms: 18446744073709551615 fits only an
    // unsigned 64-bit integer, 9223372036854775808 is one past the signed maximum, and 1e30 is
    // parsed as floating point. -32769.0 is whole but one below the 16-bit range, whereas 2.5 is
    // in range but not whole and so gets a different message. In the last row the later duplicate
    // is blamed, at index 2, even though its class differs from that of the first A.
    const Case cases[] = {
        {R"({"type": "LongKey", "name": "A", "value": 18446744073709551615})", "$.keys[0].value",
         "the number 18446744073709551615 is out of range for a 64-bit integer "
         "(-9223372036854775808 to 9223372036854775807)"},
        {R"({"type": "LongKey", "name": "A", "value": 9223372036854775808})", "$.keys[0].value",
         "out of range for a 64-bit integer"},
        {R"({"type": "LongKey", "name": "A", "value": 1e30})", "$.keys[0].value",
         "the number 1e+30 is out of range for a 64-bit integer"},
        {R"({"type": "LongKey", "name": "A", "value": -1e19})", "$.keys[0].value",
         "out of range for a 64-bit integer"},
        {R"({"type": "IntKey", "name": "A", "value": 2147483648})", "$.keys[0].value",
         "out of range for a 32-bit integer (-2147483648 to 2147483647)"},
        {R"({"type": "ShortKey", "name": "A", "value": -32769.0})", "$.keys[0].value",
         "out of range for a 16-bit integer (-32768 to 32767)"},
        {R"({"type": "IntKey", "name": "A", "value": 2.5})", "$.keys[0].value", "expected a 32-bit integer"},
        {R"({"type": "FloatKey", "name": "A", "value": 1e39})", "$.keys[0].value",
         "the number 1e+39 is out of range for a 32-bit float (-3.4028235e+38 to 3.4028235e+38)"},
        {R"({"type": "FloatKey", "name": "A", "value": -1e39})", "$.keys[0].value",
         "out of range for a 32-bit float"},
        {R"({"type": "Vector3Key", "name": "A", "value": [0, 1e39, 0]})", "$.keys[0].value[1]",
         "out of range for a 32-bit float"},
        {R"({"type": "IntKey", "name": "A"}, {"type": "IntKey", "name": "B"}, {"type": "BoolKey", "name": "A"})",
         "$.keys[2].name", "the key name \"A\" is already used by the key at $.keys[0]"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        try {
            (void)Parse(std::string(R"({"type": "Blackboard", "keys": [)") + c.keys + "]}");
            // Records the missing error without leaving the function, so the remaining cases still
            // run.
            ADD_FAILURE() << "expected an error";
        } catch (const Engine::AssetError& failure) {
            EXPECT_EQ(failure.File(), "test.blackboard.json");
            EXPECT_EQ(failure.JsonPath(), c.jsonPath) << failure.what();
            EXPECT_NE(failure.Problem().find(c.problem), std::string::npos) << failure.what();
        }
    }
}

// The limits themselves must be accepted. The 64-bit maximum has to stay an integer while loading,
// because as a double it would round up to 9223372036854775808. Whole is written in floating form,
// yet it rounds to exactly -2^63 and is therefore valid.
TEST_F(BlackboardAssetTest, NumbersAtTheEdgesOfTheirRangeAreKeptExactly) {
    const auto blackboard = Parse(R"({"type": "Blackboard", "keys": [
        {"type": "LongKey", "name": "Max", "value": 9223372036854775807},
        {"type": "LongKey", "name": "Min", "value": -9223372036854775808},
        {"type": "LongKey", "name": "Whole", "value": -9.2233720368547758e18},
        {"type": "ShortKey", "name": "Short", "value": -32768},
        {"type": "FloatKey", "name": "Large", "value": 3.4028235e38}],
        "parent": {"type": "Blackboard", "keys": [{"type": "LongKey", "name": "Max"}]}})");
    // The parent also has a key named Max, which is allowed: names must be unique within one list,
    // not along the parent chain.
    ASSERT_NE(blackboard, nullptr);
    EXPECT_EQ(Own<LongKey>(*blackboard, "Max")->GetValue(), std::numeric_limits<std::int64_t>::max());
    EXPECT_EQ(Own<LongKey>(*blackboard, "Min")->GetValue(), std::numeric_limits<std::int64_t>::min());
    EXPECT_EQ(Own<LongKey>(*blackboard, "Whole")->GetValue(), std::numeric_limits<std::int64_t>::min());
    EXPECT_EQ(Own<ShortKey>(*blackboard, "Short")->GetValue(), -32768);
    // As a double, 3.4028235e38 lies slightly above the largest float but rounds to it, so a
    // strict comparison against the maximum before conversion would wrongly refuse it.
    EXPECT_EQ(Own<FloatKey>(*blackboard, "Large")->GetValue(), std::numeric_limits<float>::max());
}

TEST_F(BlackboardAssetTest, TheEnemyAssetHasTheKeysTheGameExpects) {
    std::string error;
    // Here a failure is read from the null result and the error string, where Parse is tested
    // through exceptions.
    const auto enemy = Engine::AssetDatabase::Load<Blackboard>("Blackboards/Enemy.blackboard.json", &error);
    ASSERT_NE(enemy, nullptr) << error;
    std::shared_ptr<TransformKey> transform;
    std::shared_ptr<BoolKey> flag;
    std::shared_ptr<SelfKey> self;
    EXPECT_TRUE(enemy->TryGetKey("PlayerPos", transform));
    EXPECT_TRUE(enemy->TryGetKey("MovePointsRandome", transform));
    EXPECT_TRUE(enemy->TryGetKey("Is_Death", flag));
    EXPECT_TRUE(enemy->TryGetKey("Self", self));

    // The parent is given as a path string this time instead of an inline object.
    const auto sniper = Parse(R"({"type": "Blackboard", "name": "Sniper",
        "parent": "Blackboards/Enemy.blackboard.json", "keys": [{"type": "FloatKey", "name": "AimTime"}]})");
    ASSERT_NE(sniper, nullptr);
    // Compares pointers, not contents: the path must resolve to the very object loaded above, so a
    // change to it is seen by both holders.
    EXPECT_EQ(sniper->GetParent(), enemy) << "a parent named by path is the shared asset";
    // Sniper lists only AimTime, so PlayerPos can be found only by going through the parent.
    EXPECT_TRUE(sniper->Contains("PlayerPos", true));
}

}  // namespace
}  // namespace Valmora::Ostrel
