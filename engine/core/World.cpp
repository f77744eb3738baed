#include "engine/core/World.h"

#include <algorithm>

namespace Engine {

std::uint32_t World::NewSlot() noexcept {
    static std::atomic<std::uint32_t> next{1};
    const std::uint32_t slot = next.fetch_add(1, std::memory_order_relaxed);
    ENGINE_ASSERT(slot < kMaxParts, "more world part types than World::kMaxParts");
    return slot;
}

World::World() {
    owned.reserve(64);
}

World::~World() {
    WorldScope scope(*this);
    // A part's destructor may still reach a part that is not made yet (a component that leaves a
    // system it never joined): that part is made now and goes in its own turn. So pick the next
    // part afresh each time rather than walking a list fixed up front.
    while (!owned.empty()) {
        const auto next = std::min_element(owned.begin(), owned.end(), [](const Owned& a, const Owned& b) {
            if (a.stage != b.stage) return a.stage < b.stage;
            return a.sequence > b.sequence;
        });
        const Owned part = *next;
        owned.erase(next);
        // The slot keeps pointing at the part while it is destroyed: its destructor may reach
        // itself through the static calls, and must not make a fresh one.
        part.destroy(parts[part.slot]);
        parts[part.slot] = nullptr;
    }
}

void* World::Make(std::uint32_t slot, WorldStage stage, void* (*create)(), void (*destroy)(void*)) {
    ENGINE_ASSERT(!making[slot], "a world part reaches itself while it is being made");
    making[slot] = true;
    void* part = nullptr;
    try {
        part = create();
    } catch (...) {
        making[slot] = false;
        throw;
    }
    making[slot] = false;
    // Numbered once made: the parts its constructor used were made (and numbered) before it, so
    // they outlive it.
    owned.push_back(Owned{slot, nextSequence++, stage, destroy});
    parts[slot] = part;
    return part;
}

void World::Enter() {
    const std::thread::id self = std::this_thread::get_id();
    std::thread::id expected{};
    if (!user.compare_exchange_strong(expected, self)) {
        ENGINE_ASSERT(expected == self, "a world is current on two threads at once");
    }
    ++userDepth;
}

void World::Leave() noexcept {
    if (--userDepth == 0) user.store(std::thread::id{});
}

}  // namespace Engine
