/*
 * Fills one object with a field of each kind the test covers and sends it down two paths that both
 * rest on VisitFields: writing to JSON and reading back, and cloning. The JSON serves as the
 * yardstick, since the source, the object read back and the clone must all write the same text. A
 * value dropped on the way falls back to its default and so shows up as a difference. What the
 * JSON cannot show, namely pointer identity and the scene reference, is checked on the objects
 * themselves.
 */
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/assets/AssetReader.h"
#include "engine/assets/FieldKinds.h"
#include "engine/core/Field.h"
#include "engine/core/Type.h"
#include "engine/scene/GameObject.h"
#include "tests/engine/EngineTestSupport.h"

namespace {

enum class Mood { Calm, Alert, Angry };

}  // namespace

// The strings are the form used in JSON, so Mood::Angry is written as "Angry" and not as a number.
ENGINE_ENUM(Mood, {"Calm", Mood::Calm}, {"Alert", Mood::Alert}, {"Angry", Mood::Angry})

namespace {

struct Stop {
    Engine::Vector3 at;
    float wait = 0.0f;
    void VisitFields(Engine::FieldVisitor& visit) {
        visit.Field("at", at);
        visit.Field("wait", wait);
    }
};

class Gear final : public Engine::Object {
    ENGINE_OBJECT(Gear, Engine::Object)

public:
    int teeth = 0;
    void VisitFields(Engine::FieldVisitor& visit) override {
        visit.Field("teeth", teeth);
        Super::VisitFields(visit);
    }
};

// A field of every kind, each set away from its default.
class EveryKind final : public Engine::Object {
    ENGINE_OBJECT(EveryKind, Engine::Object)

public:
    bool flag = false;
    std::int16_t small = 0;
    std::int32_t medium = 0;
    std::int64_t large = 0;
    float ratio = 0.0f;
    double precise = 0.0;
    std::string label;
    Engine::Vector2 flat;
    Engine::Vector3 place;
    Engine::Quaternion turn = Engine::Quaternion::Identity();
    Engine::Color tint;
    Mood mood = Mood::Calm;
    std::shared_ptr<Gear> gear;
    Engine::Handle<Engine::GameObject> target;
    Stop stop;
    std::vector<Stop> route;

    void VisitFields(Engine::FieldVisitor& visit) override {
        visit.Field("flag", flag);
        visit.Field("small", small);
        visit.Field("medium", medium);
        visit.Field("large", large);
        visit.Field("ratio", ratio);
        visit.Field("precise", precise);
        visit.Field("label", label);
        visit.Field("flat", flat);
        visit.Field("place", place);
        visit.Field("turn", turn);
        visit.Field("tint", tint);
        visit.Field("mood", mood);
        // Inline makes the gear part of its owner: it is written in place inside the owner's JSON,
        // and a clone gets a Gear of its own.
        visit.Field("gear", gear, Engine::kFieldInline);
        visit.Field("target", target);
        visit.Field("stop", stop);
        visit.Field("route", route);
        Super::VisitFields(visit);
    }
};

class FieldKindsTest : public EngineTest::SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        Engine::TypeRegistry::Register<Gear>();
        Engine::TypeRegistry::Register<EveryKind>();
    }

    static nlohmann::ordered_json Written(Engine::Object& object) {
        Engine::AssetWriter writer;
        // Fields at their defaults are written too, so comparing two results covers the whole
        // field list.
        writer.SetSkipDefaults(false);
        return writer.WriteObject(object);
    }
};

TEST_F(FieldKindsTest, EveryKindReadsBackWhatItWroteAndCopiesTheSame) {
    EveryKind source;
    source.SetName("All");
    source.flag = true;
    source.small = -12;
    // 70000 is past the 16-bit maximum of 32767, and 1LL << 40 below is past 32 bits, so a path
    // that narrowed either integer would change it.
    source.medium = 70000;
    source.large = 1LL << 40;
    source.ratio = 0.1f;
    // Needs the full precision of a double; a detour through float would alter the digits.
    source.precise = 1.0 / 3.0;
    source.label = "a label";
    source.flat = {1.5f, -2.0f};
    source.place = {1, 2, 3};
    source.turn = Engine::Quaternion::Euler(0, 90, 0);
    source.tint = {0.25f, 0.5f, 0.75f, 1.0f};
    source.mood = Mood::Angry;
    source.gear = std::make_shared<Gear>();
    source.gear->teeth = 24;
    Engine::GameObject& aimed = scene->CreateGameObject("Aimed");
    source.target = aimed;
    source.stop = {{4, 5, 6}, 1.25f};
    source.route = {{{1, 0, 0}, 0.5f}, {{2, 0, 0}, 0.0f}};

    const nlohmann::ordered_json written = Written(source);
    EXPECT_EQ(written["mood"], "Angry");
    EXPECT_TRUE(written["target"].is_null()) << "scene references belong to scenes, not to files";

    Engine::AssetReader reader("every.json");
    // The "$" is the root from which JSON paths in errors are counted.
    const std::shared_ptr<Engine::Object> read = reader.ReadObject(written, EveryKind::StaticType(), "$");
    ASSERT_NE(read, nullptr);
    auto& back = static_cast<EveryKind&>(*read);
    EXPECT_EQ(Written(back), written);
    ASSERT_NE(back.gear, nullptr);
    EXPECT_EQ(back.gear->teeth, 24);
    EXPECT_EQ(back.route.size(), 2u);

    const auto copy = Engine::CloneAs(source);
    EXPECT_EQ(Written(*copy), written);
    EXPECT_NE(copy->gear, source.gear) << "an inline object is copied with its owner";
    // The written form has null here whether or not the clone kept its target, so the handle must
    // be compared directly.
    EXPECT_EQ(copy->target.Get(), &aimed) << "a scene reference is copied as the same reference";
}

}  // namespace
