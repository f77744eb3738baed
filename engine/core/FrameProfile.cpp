/*
 * Measures time and allocations of nested scopes, keyed by phase and owner. Begin and End each
 * charge what passed since the previous boundary to the scope that was innermost until then, so a
 * parent is not billed for its charged children. Entries sit in a vector of fixed capacity and are
 * found through a hash table of indices. SetEnabled(true) has to come first, since it allocates
 * that table and Begin returns early without it. Begin and End must pair up in nested order.
 */
#include "engine/core/FrameProfile.h"

#include <array>
#include <chrono>
#include <cstdint>
#include <memory>
#include <vector>

namespace Engine {
namespace {

// Owners per phase are the systems and the component types of a game: a few dozen. Past the
// capacity, new owners are charged to the enclosing scope rather than growing the table mid-frame.
constexpr std::size_t kMaxEntries = 1024;
// Must stay a power of two, because probing wraps with the mask kSlots - 1. Being larger than
// kMaxEntries guarantees an empty slot, which is what ends a search for an unknown key.
constexpr std::size_t kSlots = 2048;  // open addressing, at most half full
constexpr int kMaxDepth = 64;
constexpr std::uint32_t kNoEntry = UINT32_MAX;

struct Open {
    std::uint32_t entry = kNoEntry;
};

struct ProfileState {
    static constexpr WorldStage kWorldStage = WorldStage::Services;
    std::vector<FrameProfile::Entry> entries;  // reserved to capacity once: never reallocates
    std::unique_ptr<std::uint32_t[]> slots;
    std::array<Open, kMaxDepth> stack{};
    int depth = 0;
    // Scopes deeper than the stack, or opened while the table was full: closed without charging.
    int uncharged = 0;
    // Clock reading at the last boundary; time after it has not been charged to a scope yet.
    std::int64_t stamp = 0;
    std::size_t allocationStamp = 0;
    std::size_t (*allocationCounter)() = nullptr;
    std::int64_t frames = 0;
    std::int64_t frameNanoseconds = 0;
    std::int64_t frameStart = 0;
};

ProfileState& State() {
    return World::Current().Get<ProfileState>();
}

std::int64_t Now() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

std::size_t Hash(FrameProfile::Phase phase, const void* owner) {
    auto bits = static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(owner));
    bits ^= static_cast<std::uint64_t>(phase) * 0x9E3779B97F4A7C15ull;
    bits *= 0xBF58476D1CE4E5B9ull;
    // Takes bits 40 to 50 of the product, eleven bits for slots 0 to 2047, since multiplication
    // carries the differences of low pointer bits upwards.
    return static_cast<std::size_t>(bits >> 40) & (kSlots - 1);
}

std::uint32_t FindOrAdd(ProfileState& state, FrameProfile::Phase phase, const void* owner,
                        std::string_view name) {
    // Linear probing. Entries are never removed, so reaching an empty slot proves that the pair is
    // not in the table.
    for (std::size_t slot = Hash(phase, owner);; slot = (slot + 1) & (kSlots - 1)) {
        const std::uint32_t index = state.slots[slot];
        if (index == kNoEntry) {
            if (state.entries.size() == kMaxEntries) return kNoEntry;
            state.entries.push_back(FrameProfile::Entry{phase, owner, name, 0, 0, 0});
            state.slots[slot] = static_cast<std::uint32_t>(state.entries.size() - 1);
            return state.slots[slot];
        }
        const FrameProfile::Entry& entry = state.entries[index];
        if (entry.owner == owner && entry.phase == phase) return index;
    }
}

// Charges the time (and allocations) since the last boundary to the innermost open scope.
void ChargeInnermost(ProfileState& state, std::int64_t now) {
    std::size_t allocations = state.allocationCounter ? state.allocationCounter() : 0;
    // With A open from 0 to 50 and B inside it from 10 to 30, A gets 10 + 20 = 30 and B gets 20.
    // With no scope open only the stamps move, so time between outermost scopes goes to nobody.
    if (state.depth > 0) {
        FrameProfile::Entry& entry = state.entries[state.stack[state.depth - 1].entry];
        entry.nanoseconds += now - state.stamp;
        entry.allocations += static_cast<std::int64_t>(allocations - state.allocationStamp);
    }
    state.stamp = now;
    // Read again so the counter's own cost and the charging are nobody's.
    state.allocationStamp = state.allocationCounter ? state.allocationCounter() : 0;
}

}  // namespace

const char* FrameProfile::PhaseName(Phase phase) {
    switch (phase) {
        case Phase::PendingStarts:
            return "pending starts";
        case Phase::FixedUpdate:
            return "FixedUpdate";
        case Phase::FixedStep:
            return "FixedStep";
        case Phase::Update:
            return "Update";
        case Phase::AfterUpdate:
            return "AfterUpdate";
        case Phase::LateUpdate:
            return "LateUpdate";
        case Phase::AfterLateUpdate:
            return "AfterLateUpdate";
        case Phase::Destroys:
            return "destroys";
        case Phase::EndOfFrame:
            return "end of frame";
    }
    return "?";
}

void FrameProfile::SetEnabled(bool on) {
    ProfileState& state = State();
    // Allocated on the first enabling only; switching off and on again keeps the entries and their
    // totals.
    if (on && !state.slots) {
        state.entries.reserve(kMaxEntries);
        state.slots = std::make_unique<std::uint32_t[]>(kSlots);
        for (std::size_t i = 0; i < kSlots; ++i) state.slots[i] = kNoEntry;
    }
    World::Current().Get<Detail::FrameProfileSwitch>().enabled = on;
}

void FrameProfile::SetAllocationCounter(std::size_t (*counter)()) {
    State().allocationCounter = counter;
}

bool FrameProfile::CountsAllocations() {
    return State().allocationCounter != nullptr;
}

void FrameProfile::Reset() {
    ProfileState& state = State();
    // Entries are zeroed rather than erased, because the hash slots and the stack of open scopes
    // refer to them by index.
    for (Entry& entry : state.entries) {
        entry.nanoseconds = 0;
        entry.calls = 0;
        entry.allocations = 0;
    }
    state.frames = 0;
    state.frameNanoseconds = 0;
}

std::int64_t FrameProfile::GetFrames() {
    return State().frames;
}

std::int64_t FrameProfile::GetFrameNanoseconds() {
    return State().frameNanoseconds;
}

std::size_t FrameProfile::EntryCount() {
    return State().entries.size();
}

const FrameProfile::Entry& FrameProfile::EntryAt(std::size_t index) {
    // The index is not checked; it must be below EntryCount().
    return State().entries[index];
}

void FrameProfile::BeginFrame() {
    ProfileState& state = State();
    state.frameStart = Now();
}

void FrameProfile::EndFrame() {
    ProfileState& state = State();
    ++state.frames;
    state.frameNanoseconds += Now() - state.frameStart;
}

void FrameProfile::Begin(Phase phase, const void* owner, std::string_view name) {
    ProfileState& state = State();
    if (!state.slots) return;
    // Read before the lookup, so the cost of finding the entry falls to the new scope and not to
    // its parent.
    const std::int64_t now = Now();
    // Once one scope is uncharged, those nested in it are too, even if they have an entry. This
    // keeps uncharged scopes on top of the charged ones, and their time goes to the innermost
    // charged scope.
    const std::uint32_t index =
        state.depth < kMaxDepth && state.uncharged == 0 ? FindOrAdd(state, phase, owner, name) : kNoEntry;
    if (index == kNoEntry) {
        ++state.uncharged;
        return;
    }
    // Has to run before the push: the time up to now belongs to the enclosing scope.
    ChargeInnermost(state, now);
    state.stack[state.depth++].entry = index;
}

void FrameProfile::Begin(const void* owner, std::string_view name) {
    const ProfileState& state = State();
    // Outside the frame (a hook called by hand) it is filed under the first phase.
    const Phase phase =
        state.depth > 0 ? state.entries[state.stack[state.depth - 1].entry].phase : Phase::PendingStarts;
    Begin(phase, owner, name);
}

void FrameProfile::End() {
    ProfileState& state = State();
    // Uncharged scopes were opened last, so they close first, without touching the stack or the
    // stamps.
    if (state.uncharged > 0) {
        --state.uncharged;
        return;
    }
    // An End whose Begin came before the table existed finds nothing open and is ignored.
    if (state.depth == 0) return;
    ChargeInnermost(state, Now());
    // Counted on closing, so a scope that is still open has its time so far but not yet its call.
    ++state.entries[state.stack[state.depth - 1].entry].calls;
    --state.depth;
}

}  // namespace Engine
