#include "behaviour_tree/TickPrefetch.h"

#include <algorithm>

namespace Valmora::Ostrel {

TickPrefetch::Scope::Scope(Path& prefetched) {
    Detail::TickPrefetchState& s = Detail::tickPrefetchState;
    if (s.depth++ != 0) return;
    const std::uint64_t generation = Detail::tickPrefetchGeneration.load(std::memory_order_relaxed);
    if (s.generation != generation) {
        s.previous = nullptr;
        s.beforePrevious = nullptr;
        s.generation = generation;
    }
    // The ticks since this tree's last one are about the number of trees ticking here; a tree's
    // first tick does not know it yet.
    const std::uint32_t now = ++s.ticks;
    const bool many = prefetched.lastTick != 0 && now - prefetched.lastTick >= kFewTrees;
    prefetched.lastTick = now;
    // Two lines each: a node's header and the fields after it, which most ticks read. One line
    // left many visits waiting; a third fetched more than it saved (measured).
    const std::uint32_t count = many ? prefetched.count : 0;
    const std::uintptr_t region = reinterpret_cast<std::uintptr_t>(&prefetched) & ~std::uintptr_t{0xFFFFFFFF};
    for (std::uint32_t i = 0; i < count; ++i) {
        const auto* address = reinterpret_cast<const char*>(region | prefetched.entries[i]);
        __builtin_prefetch(address);
        __builtin_prefetch(address + 64);
    }
    // Two places ahead: a whole tick lies between the prefetch and the use, long enough for
    // memory and short enough for the lines to stay in cache.
    s.recording = many ? s.beforePrevious : nullptr;
    s.beforePrevious = s.previous;
    s.previous = &prefetched;
    s.count = s.recording ? 0 : kCapacity;
}

TickPrefetch::Scope::~Scope() {
    Detail::TickPrefetchState& s = Detail::tickPrefetchState;
    if (--s.depth != 0) return;
    if (Path* target = s.recording) {
        std::copy_n(s.visited, kCapacity, target->entries);
        target->count = s.count;
        s.recording = nullptr;
    }
    s.count = kCapacity;
}

void TickPrefetch::Forget(const Path& path) {
    Detail::TickPrefetchState& s = Detail::tickPrefetchState;
    // A tree destroyed in the middle of another tree's tick (an agent killed by a task): that
    // tick must not write into it when it ends.
    if (s.recording == &path) s.recording = nullptr;
    if (s.previous == &path) s.previous = nullptr;
    if (s.beforePrevious == &path) s.beforePrevious = nullptr;
    Detail::tickPrefetchGeneration.fetch_add(1, std::memory_order_relaxed);
}

}  // namespace Valmora::Ostrel
