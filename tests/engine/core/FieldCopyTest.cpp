/*
 * Clones one object holding every kind of field the test cares about and compares the clone with
 * its source. Each type reports its persisted fields through VisitFields, and the clone carries
 * over just what is reported there. Part and Wide are registered before the clone is taken.
 */
#include <array>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/assets/FieldKinds.h"
#include "engine/core/Field.h"
#include "engine/core/Object.h"
#include "engine/core/Type.h"

namespace {

struct Waypoint {
    Engine::Vector3 position;
    std::vector<int> tags;
    void VisitFields(Engine::FieldVisitor& visit) {
        visit.Field("position", position);
        visit.Field("tags", tags);
    }
};

class Part final : public Engine::Object {
    ENGINE_OBJECT(Part, Engine::Object)

public:
    int value = 0;
    void VisitFields(Engine::FieldVisitor& visit) override {
        visit.Field("value", value);
        // Passing the visit up is what reports the base class's fields; without it they would be
        // missing from a copy.
        Super::VisitFields(visit);
    }
};

// More persisted fields than the copier records at once, so a copy spans several windows.
class Wide final : public Engine::Object {
    ENGINE_OBJECT(Wide, Engine::Object)

public:
    std::array<int, 70> numbers{};
    std::vector<Waypoint> route;
    std::shared_ptr<Part> owned;   // inline: copied with its owner
    std::shared_ptr<Part> shared;  // a reference: shared by copies
    int scratch = 0;               // not persisted: copies keep the default

    void VisitFields(Engine::FieldVisitor& visit) override {
        // All 70 elements go by the name "n", so only the order of the visits tells them apart.
        for (std::size_t i = 0; i < numbers.size(); ++i) visit.Field("n", numbers[i]);
        visit.Field("route", route);
        visit.Field("owned", owned, Engine::kFieldInline);
        visit.Field("shared", shared);
        Super::VisitFields(visit);
    }
};

TEST(FieldCopyTest, CloneCopiesEveryPersistedFieldHoweverManyAndOnlyThose) {
    Engine::TypeRegistry::Register<Part>();
    Engine::TypeRegistry::Register<Wide>();
    Wide source;
    source.SetName("Wide one");
    // The values run from 1 to 70, so an element left at its default 0 or copied into another slot
    // shows up.
    for (std::size_t i = 0; i < source.numbers.size(); ++i) source.numbers[i] = static_cast<int>(i) + 1;
    // One waypoint has tags and one has none, so a nested list is copied both filled and empty.
    source.route = {Waypoint{{1, 2, 3}, {7, 8}}, Waypoint{{4, 5, 6}, {}}};
    source.owned = std::make_shared<Part>();
    source.owned->value = 11;
    source.shared = std::make_shared<Part>();
    source.scratch = 99;

    const auto copy = Engine::CloneAs<Wide>(source);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->numbers, source.numbers) << "fields past the first windows are copied too";
    // Stops the test on a wrong size, as the next lines index into the route.
    ASSERT_EQ(copy->route.size(), 2u);
    EXPECT_EQ(copy->route[0].position, (Engine::Vector3{1, 2, 3}));
    EXPECT_EQ(copy->route[0].tags, (std::vector<int>{7, 8}));
    EXPECT_EQ(copy->route[1].position, (Engine::Vector3{4, 5, 6}));
    ASSERT_NE(copy->owned, nullptr);
    EXPECT_NE(copy->owned, source.owned) << "an inline object is copied";
    EXPECT_EQ(copy->owned->value, 11);
    EXPECT_EQ(copy->shared, source.shared) << "a reference is shared";
    EXPECT_EQ(copy->GetName(), "Wide one") << "the base class's fields, visited last";
    EXPECT_EQ(copy->scratch, 0);
}

}  // namespace
