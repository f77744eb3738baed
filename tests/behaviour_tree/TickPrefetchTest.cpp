#include <cstdint>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "behaviour_tree/TickPrefetch.h"

namespace {

using Valmora::Ostrel::TickPrefetch;
using Path = TickPrefetch::Path;

constexpr std::size_t kTrees = TickPrefetch::kFewTrees;  // the fewest trees that prefetch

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

/// One frame of `paths.size()` trees; tree i reads `reads[i]`.
void Frame(std::vector<Path*>& paths, const std::vector<std::vector<const void*>>& reads) {
    for (std::size_t i = 0; i < paths.size(); ++i) Tick(*paths[i], reads[i]);
}

struct Agents {
    std::vector<Path> storage = std::vector<Path>(kTrees);
    std::vector<Path*> paths;
    int objects[kTrees] = {};
    std::vector<std::vector<const void*>> reads;
    Agents() {
        for (std::size_t i = 0; i < kTrees; ++i) {
            paths.push_back(&storage[i]);
            reads.push_back({&objects[i]});
        }
    }
};

TEST(TickPrefetchTest, EachTickRecordsForTheTreeTwoPlacesBeforeIt) {
    ForgetOrder();
    Agents agents;
    Frame(agents.paths, agents.reads);  // learns the order and when each tree ticks
    Frame(agents.paths, agents.reads);
    for (std::size_t i = 0; i < kTrees; ++i) {
        EXPECT_EQ(Entries(*agents.paths[i]), std::vector{Low(&agents.objects[(i + 2) % kTrees])}) << i;
    }

    // A few trees stay in cache by themselves: nothing is recorded for them.
    ForgetOrder();
    Path few[3];
    int object = 0;
    for (int frame = 0; frame < 4; ++frame) {
        for (Path& path : few) Tick(path, {&object});
    }
    for (const Path& path : few) EXPECT_EQ(path.count, 0u);
}

TEST(TickPrefetchTest, NestedTicksLongTicksAndReadsOutsideTicks) {
    ForgetOrder();
    Agents agents;
    Frame(agents.paths, agents.reads);
    Frame(agents.paths, agents.reads);
    int extra[20] = {};
    TickPrefetch::Record(&extra[0]);  // outside any tick: kept nowhere
    Tick(*agents.paths[0], agents.reads[0]);
    Tick(*agents.paths[1], agents.reads[1]);
    {
        // A tree ticked by a node of another belongs to that agent's tick.
        const TickPrefetch::Scope scope(*agents.paths[2]);
        TickPrefetch::Record(&extra[1]);
        Path nested;
        Tick(nested, {&extra[2]});
        TickPrefetch::Record(&extra[3]);
    }
    EXPECT_EQ(Entries(*agents.paths[0]), (std::vector{Low(&extra[1]), Low(&extra[2]), Low(&extra[3])}));

    // The order went on from the outer tick only: the next tree records for the second.
    std::vector<const void*> many;
    for (int& object : extra) many.push_back(&object);
    Tick(*agents.paths[3], many);
    const Path& second = *agents.paths[1];
    ASSERT_EQ(second.count, TickPrefetch::kCapacity) << "a long tick keeps its first addresses";
    EXPECT_EQ(second.entries[0], Low(&extra[0]));
    EXPECT_EQ(second.entries[TickPrefetch::kCapacity - 1], Low(&extra[TickPrefetch::kCapacity - 1]));
}

TEST(TickPrefetchTest, ADestroyedTreeIsNeverWrittenAgain) {
    ForgetOrder();
    Agents agents;
    auto doomed = std::make_unique<Path>();
    agents.paths[0] = doomed.get();
    Frame(agents.paths, agents.reads);
    Frame(agents.paths, agents.reads);
    const std::vector<std::uint32_t> before = Entries(*agents.paths[1]);
    int other = 0;
    Tick(*agents.paths[0], {&other});
    Tick(*agents.paths[1], {&other});
    {
        // The tick that records into the destroyed tree's path: a task of this agent destroys
        // the other agent in the middle of it.
        const TickPrefetch::Scope scope(*agents.paths[2]);
        TickPrefetch::Record(&other);
        TickPrefetch::Forget(*doomed);
        doomed.reset();  // written after this point, the sanitiser would report it
    }
    // Forgetting also drops the order learnt so far: the next tick records for no one.
    Tick(*agents.paths[3], {&other});
    EXPECT_EQ(Entries(*agents.paths[1]), before);
}

}  // namespace
