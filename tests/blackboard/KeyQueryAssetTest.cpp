/*
 * Loads queries, receivers and operations from JSON text as parts of an owner object and checks
 * them by running them, not by reading their fields. SetUp registers the class names, Parse builds
 * the owner, and the parts are then applied to keys or numbers made for the purpose. The tests
 * also cover the refusal of a part of the wrong class and the deep copying of an owner.
 */
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "blackboard/BlackboardTypes.h"
#include "blackboard/KeyOperations.h"
#include "blackboard/KeyQueries.h"
#include "blackboard/KeyQuery.h"
#include "blackboard/KeyQueryTypes.h"
#include "blackboard/KeyReceiver.h"
#include "blackboard/KeyReceivers.h"
#include "blackboard/Keys.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/assets/AssetReader.h"
#include "engine/assets/FieldKinds.h"
#include "engine/core/Field.h"
#include "engine/core/Object.h"
#include "engine/core/Type.h"

namespace Valmora::Ostrel {
namespace {

// Stands in for the nodes that own a query, a receiver and an operation.
class PartsOwner final : public Engine::Object {
    ENGINE_OBJECT(PartsOwner, Engine::Object)

public:
    // The inline flag makes each part an object written inside the owner, with its class name in
    // "type". The names given here are the JSON field names.
    void VisitFields(Engine::FieldVisitor& visit) override {
        visit.Field("query", query, Engine::kFieldInline);
        visit.Field("receiver", receiver, Engine::kFieldInline);
        visit.Field("operation", operation, Engine::kFieldInline);
        Super::VisitFields(visit);
    }
    std::shared_ptr<KeyQuery> query;
    std::shared_ptr<KeyReceiver> receiver;
    std::shared_ptr<IntOperation> operation;
};

class KeyQueryAssetTest : public ::testing::Test {
protected:
    // Parsing finds classes by the names in "type", so the registrations have to come before it.
    // They run again for each test, so registering a type twice has to be harmless.
    void SetUp() override {
        RegisterBlackboardTypes();
        RegisterKeyQueryTypes();
        Engine::TypeRegistry::Register<PartsOwner>();
    }

    // Gives nullptr if the text holds another class than PartsOwner, so callers assert before
    // using the result.
    static std::shared_ptr<PartsOwner> Parse(const std::string& text) {
        return std::dynamic_pointer_cast<PartsOwner>(
            Engine::AssetDatabase::LoadFromText(text, "test.owner.json"));
    }

    // Callers pass .get() on the returned temporary. The key lives until the end of that full
    // expression, long enough for one call but not for keeping the pointer.
    template <class K, class V>
    static std::shared_ptr<K> Holding(V value) {
        auto key = std::make_shared<K>();
        key->SetName("K");
        key->SetValue(value);
        return key;
    }
};

TEST_F(KeyQueryAssetTest, PartsAreWrittenInlineByClassNameAndReadTheirFields) {
    const auto owner = Parse(R"({
        "type": "PartsOwner",
        "query": {"type": "FloatQuery", "comparer": "IsLessThen", "value": 10},
        "receiver": {"type": "StringReceiver", "value": "", "hasValue": true},
        "operation": {"type": "DivideIntOperation"}
    })");
    ASSERT_NE(owner, nullptr);
    ASSERT_NE(owner->query, nullptr);
    // The limit is strict: 9.5 is below 10 and passes, 10 is not.
    EXPECT_TRUE(owner->query->Result(Holding<FloatKey>(9.5f).get()));
    EXPECT_FALSE(owner->query->Result(Holding<FloatKey>(10.0f).get()));
    EXPECT_EQ(owner->query->GetDescription(Holding<FloatKey>(0.0f).get()), "K is IsLessThen 10");

    auto order = std::make_shared<StringKey>();
    owner->receiver->Apply(order.get());
    EXPECT_TRUE(order->HasValue()) << "an explicit empty text, not none";
    EXPECT_EQ(owner->operation->Result(7, 0), 0);
}

TEST_F(KeyQueryAssetTest, EveryQueryAndReceiverFieldIsPersisted) {
    const auto owner = Parse(R"({
        "type": "PartsOwner",
        "query": {"type": "VectorQuery", "comparer": "IsGreaterThen", "vector": [1, 0, 0], "distanceThreshold": 2},
        "receiver": {"type": "VectorReceiver", "value": [1, 2, 3]}
    })");
    ASSERT_NE(owner, nullptr);
    // The query measures the distance from [1, 0, 0]. (4, 0, 0) is 3 away, more than the threshold
    // 2; (3, 0, 0) is exactly 2 away and fails. Measured from the origin it would be 3 away and
    // pass, so this also shows that the vector was read.
    EXPECT_TRUE(owner->query->Result(Holding<Vector3Key>(Engine::Vector3{4, 0, 0}).get()));
    EXPECT_FALSE(owner->query->Result(Holding<Vector3Key>(Engine::Vector3{3, 0, 0}).get()));

    const auto strings = Parse(R"({
        "type": "PartsOwner",
        "query": {"type": "StringQuery", "comparer": "NotContains", "value": "Go"},
        "receiver": {"type": "IntReceiver", "value": 30}
    })");
    ASSERT_NE(strings, nullptr);
    auto text = std::make_shared<StringKey>();
    text->SetValue("Stop");
    EXPECT_TRUE(strings->query->Result(text.get()));
    text->SetValue("Go on");
    EXPECT_FALSE(strings->query->Result(text.get()));
    auto ammo = std::make_shared<IntKey>();
    strings->receiver->Apply(ammo.get());
    EXPECT_EQ(ammo->GetValue(), 30);

    const auto flags = Parse(R"({
        "type": "PartsOwner",
        "query": {"type": "TransformQuery", "comparer": "IsNotSet"},
        "receiver": {"type": "BoolReceiver", "value": true}
    })");
    ASSERT_NE(flags, nullptr);
    EXPECT_TRUE(flags->query->Result(std::make_shared<TransformKey>().get()));
    auto alerted = std::make_shared<BoolKey>();
    flags->receiver->Apply(alerted.get());
    EXPECT_TRUE(alerted->GetValue());
}

TEST_F(KeyQueryAssetTest, AWrongPartClassIsRejectedWithThePath) {
    // IntReceiver is a registered class, so the load fails because it is no KeyQuery and not
    // because the name is unknown. The error text has to name the field.
    try {
        (void)Parse(R"({"type": "PartsOwner", "query": {"type": "IntReceiver", "value": 1}})");
        ADD_FAILURE() << "a receiver was accepted as a query";
    } catch (const Engine::AssetError& error) {
        EXPECT_NE(std::string(error.what()).find("query"), std::string::npos) << error.what();
    }
}

TEST_F(KeyQueryAssetTest, CopyingTheOwnerCopiesItsPartsDeeply) {
    const auto owner = Parse(R"({
        "type": "PartsOwner",
        "query": {"type": "IntQuery", "comparer": "IsGreaterThenOrEqualTo", "value": 3},
        "receiver": {"type": "FloatReceiver", "value": 1.5},
        "operation": {"type": "SubtractIntOperation"}
    })");
    ASSERT_NE(owner, nullptr);
    // Different pointers prove that the parts are separate; the calls further down prove that
    // class and settings came along, for instance 1 - 3 = -2 for SubtractIntOperation.
    const auto copy = Engine::CloneAs(*owner);
    ASSERT_NE(copy->query, nullptr);
    EXPECT_NE(copy->query, owner->query) << "each copy owns its query";
    EXPECT_NE(copy->receiver, owner->receiver);
    EXPECT_NE(copy->operation, owner->operation);
    EXPECT_EQ(copy->query->GetDescription(Holding<IntKey>(0).get()), "K is IsGreaterThenOrEqualTo 3");
    auto speed = std::make_shared<FloatKey>();
    copy->receiver->Apply(speed.get());
    EXPECT_EQ(speed->GetValue(), 1.5f);
    EXPECT_EQ(copy->operation->Result(1, 3), -2);
}

}  // namespace
}  // namespace Valmora::Ostrel
