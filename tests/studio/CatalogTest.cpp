// What the page is told of the registered classes: read from the registry and the class descriptors.

#include <algorithm>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/core/Field.h"
#include "engine/core/FieldRange.h"
#include "engine/core/Type.h"
#include "framework/FrameworkTypes.h"
#include "studio/Catalog.h"

namespace Valmora::Ostrel::Studio {
namespace {

using json = nlohmann::ordered_json;

const json* FieldOf(const json& catalog, const std::string& className, const std::string& field) {
    for (const auto& entry : catalog["classes"][className]["fields"]) {
        if (entry["name"] == field) return &entry;
    }
    return nullptr;
}

TEST(CatalogTest, DescribesWhatTheInspectorAndTheMenuOffer) {
    RegisterFrameworkTypes();
    Engine::TypeRegistry::Find("GameObject")
        ->AddMessage("CatalogTestJump", [](Engine::Object&, const Engine::Value*) {});
    const json catalog = BuildCatalog();

    const json& wait = catalog["classes"]["WaitTask"];
    EXPECT_EQ(wait["node"]["displayName"], "Wait");
    EXPECT_EQ(wait["node"]["menuPath"], "Tasks/Common/Wait");
    EXPECT_TRUE(catalog["classes"]["RootNode"]["node"]["hidden"].get<bool>());
    EXPECT_EQ(catalog["classes"]["BoolQuery"]["keyClass"], "BoolKey");
    EXPECT_EQ(catalog["classes"]["EQCircleGenerator"]["partName"], "Circle");
    // A limit declared on a base applies to the field in every subclass.
    const json* interval = FieldOf(catalog, "RunEQSService", "interval");
    ASSERT_NE(interval, nullptr);
    EXPECT_EQ((*interval)["min"], 0.001);
    const json* abort = FieldOf(catalog, "BlackboardConditionDecorator", "observerAbort");
    ASSERT_NE(abort, nullptr);
    EXPECT_EQ((*abort)["default"], "None");
    EXPECT_NE(std::find(catalog["messages"].begin(), catalog["messages"].end(), "CatalogTestJump"),
              catalog["messages"].end());
}

// A limit naming a field its class does not have would silently limit nothing.
TEST(CatalogTest, EveryEditorLimitNamesAFieldOfItsClass) {
    RegisterFrameworkTypes();
    int limits = 0;
    for (const Engine::TypeInfo* type : Engine::TypeRegistry::All()) {
        const auto* ranges = type->GetAttribute<Engine::FieldRangeAttribute>();
        if (!ranges) continue;
        // An abstract class is checked through a concrete subclass, which has its fields.
        const Engine::TypeInfo* sample = type;
        for (const Engine::TypeInfo* other : Engine::TypeRegistry::DerivedFrom(*type)) {
            if (!sample->CanCreate() && other->CanCreate()) sample = other;
        }
        ASSERT_TRUE(sample->CanCreate()) << type->Name();
        const auto object = sample->Create();
        const auto fields = Engine::CollectFields(*object);
        for (const auto& range : ranges->ranges) {
            ++limits;
            const bool found =
                std::any_of(fields.begin(), fields.end(),
                            [&](const Engine::CollectedField& f) { return f.name == range.field; });
            EXPECT_TRUE(found) << type->Name() << " has no field " << range.field;
        }
    }
    EXPECT_GT(limits, 0);
}

}  // namespace
}  // namespace Valmora::Ostrel::Studio
