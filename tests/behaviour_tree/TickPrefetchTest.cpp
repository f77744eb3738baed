#include <cstdint>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "behaviour_tree/TickPrefetch.h"

namespace {

using Valmora::Ostrel::TickPrefetch;
using Path = TickPrefetch::Path;

std::vector<std::uint32_t> Entries(const Path& path) {
    return {path.entries, path.entries + path.count};
}

std::uint32_t Low(const void* address) {
    return static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(address));
}

// Starts from a known order: forgetting any path makes the thread drop the trees it remembers.
void ForgetOrder() {
    const Path unrelated;
    TickPrefetch::Forget(unrelated);
}

void Tick(Path& path, const std::vector<const void*>& reads) {
    const TickPrefetch::Scope scope(path);
    for (const void* address : reads) TickPrefetch::Record(address);
}

TEST(TickPrefetchTest, EachTickRecordsForTheTreeTwoPlacesBeforeIt) {
    ForgetOrder();
    Path first, second, third, fourth;
    int objects[6] = {};
    Tick(first, {&objects[0]});
    Tick(second, {&objects[1]});
    EXPECT_EQ(first.count, 0u) << "nothing ticked two places after the first two yet";
    Tick(third, {&objects[2], &objects[3]});
    Tick(fourth, {&objects[4]});
    EXPECT_EQ(Entries(first), (std::vector{Low(&objects[2]), Low(&objects[3])}));
    EXPECT_EQ(Entries(second), std::vector{Low(&objects[4])});
    EXPECT_EQ(third.count, 0u);

    // The next frame in the same order: the first tree is followed by the third again, and the
    // addresses it now keeps complete to the third tree's reads.
    Tick(first, {&objects[0]});
    Tick(second, {&objects[5]});
    EXPECT_EQ(Entries(third), std::vector{Low(&objects[0])});
    EXPECT_EQ(Entries(fourth), std::vector{Low(&objects[5])});
}

TEST(TickPrefetchTest, NestedTicksLongTicksAndReadsOutsideTicks) {
    ForgetOrder();
    Path outer, other, nested, target;
    int objects[20] = {};
    TickPrefetch::Record(&objects[0]);  // outside any tick: kept nowhere
    Tick(target, {});
    Tick(other, {});
    {
        // A tree ticked by a node of another belongs to that agent's tick.
        const TickPrefetch::Scope scope(outer);
        TickPrefetch::Record(&objects[1]);
        Tick(nested, {&objects[2]});
        TickPrefetch::Record(&objects[3]);
    }
    EXPECT_EQ(Entries(target), (std::vector{Low(&objects[1]), Low(&objects[2]), Low(&objects[3])}));
    EXPECT_EQ(nested.count, 0u);

    // The order went on from the outer tick only: `other` is two places before this one.
    std::vector<const void*> many;
    for (int& object : objects) many.push_back(&object);
    Tick(target, many);
    ASSERT_EQ(other.count, TickPrefetch::kCapacity) << "a long tick keeps its first addresses";
    EXPECT_EQ(other.entries[0], Low(&objects[0]));
    EXPECT_EQ(other.entries[TickPrefetch::kCapacity - 1], Low(&objects[TickPrefetch::kCapacity - 1]));
}

TEST(TickPrefetchTest, ADestroyedTreeIsNeverWrittenAgain) {
    ForgetOrder();
    auto doomed = std::make_unique<Path>();
    Path second, third, fourth;
    int object = 0;
    Tick(*doomed, {});
    Tick(second, {});
    {
        // The tick that would record into the destroyed tree's path: a task of this agent
        // destroys the other agent in the middle of it.
        const TickPrefetch::Scope scope(third);
        TickPrefetch::Record(&object);
        TickPrefetch::Forget(*doomed);
        doomed.reset();  // written after this point, the sanitiser would report it
    }
    // Forgetting also drops the order learnt so far: the next ticks record for no one.
    Tick(fourth, {&object});
    Tick(second, {&object});
    EXPECT_EQ(second.count, 0u);
    EXPECT_EQ(third.count, 0u);
}

}  // namespace
