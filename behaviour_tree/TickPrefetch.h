#pragma once

#include <atomic>
#include <cstdint>

namespace Valmora::Ostrel {

/// Brings an agent's tree into the cache ahead of its tick.
///
/// With many agents, a tick finds the nodes it visits out of cache and reads them one after
/// another, since each node's address comes from its parent: every visit waits for memory in
/// turn. Runners tick in the same order every frame (the scene's component order), so each tick
/// records what it visits into the tree that ticked two places before it; when that tree ticks
/// in the next frame, it prefetches those addresses first, and they arrive while it runs its own
/// tick. The order is learnt per thread and follows whatever order the game ticks in.
///
/// The tick protocol records every node it runs; a node may also record an object of its own
/// that its tick reads (a key, a query). Nothing here changes what a tick does: a stale entry (a
/// node since left, a tree gone) costs one useless prefetch, which never faults and is never
/// read through. Trees are ticked and destroyed on the thread that runs their frames.
class TickPrefetch {
public:
    /// Addresses kept per tick; a longer tick keeps its first ones.
    static constexpr std::uint32_t kCapacity = 14;
    /// With fewer trees ticking on a thread than this, their nodes stay in cache from one frame
    /// to the next, and recording and prefetching are skipped: they would only add work (with
    /// 10 agents of the enemy tree, 894 instructions a tick instead of 700). With 100 agents
    /// they cost about 4% in all; with 300, they save about 23%.
    static constexpr std::uint32_t kFewTrees = 64;

    /// The addresses one tick visited, in 64 bytes, which each tick reads: their low 32 bits,
    /// completed from the address of the tree that keeps them (an object in another 4 GiB region
    /// than its tree gets a useless prefetch). Not aligned to a cache line on purpose: an
    /// over-aligned tree changes where the heap puts the nodes copied after it, and measured
    /// slower.
    struct Path {
        std::uint32_t entries[kCapacity] = {};
        std::uint32_t count = 0;
        std::uint32_t lastTick = 0;  // the thread's tick count at this tree's last tick
    };

    /// Brackets one tree's tick. `prefetched` is the path that tree keeps, recorded for it by
    /// the tree that ticked two places after it. A tick inside another (a tree run by a node)
    /// records into the outer tick's path: its nodes are part of that agent's tick.
    class Scope {
    public:
        explicit Scope(Path& prefetched);
        ~Scope();
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;
    };

    /// Notes an address the current tick reads.
    static void Record(const void* address);

    /// To be called when the tree that keeps `path` is destroyed: no tick may record into it
    /// any more, on this thread or another.
    static void Forget(const Path& path);
};

namespace Detail {

// Constant-initialised, so that every access is a plain thread-local load or store. Outside a
// tick, and in a tick that records for no tree, `count` stays full and records are dropped.
struct TickPrefetchState {
    std::uint32_t visited[TickPrefetch::kCapacity] = {};
    std::uint32_t count = TickPrefetch::kCapacity;  // entries of `visited` in use; full outside a tick
    std::uint32_t depth = 0;
    std::uint32_t ticks = 0;                       // top-level ticks so far, wrapping around
    TickPrefetch::Path* recording = nullptr;       // where this tick's records go at its end
    TickPrefetch::Path* previous = nullptr;        // the path kept by the tree that ticked last
    TickPrefetch::Path* beforePrevious = nullptr;  // and by the one before it
    std::uint64_t generation = 0;                  // of the paths above
};
inline thread_local TickPrefetchState tickPrefetchState;
// Moves on whenever a tree is destroyed: every thread then drops the paths it remembers.
inline std::atomic<std::uint64_t> tickPrefetchGeneration{0};

}  // namespace Detail

inline void TickPrefetch::Record(const void* address) {
    Detail::TickPrefetchState& s = Detail::tickPrefetchState;
    if (s.count < kCapacity) {
        s.visited[s.count++] = static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(address));
    }
}

}  // namespace Valmora::Ostrel
