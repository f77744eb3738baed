#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/core/World.h"

namespace Engine {

namespace Detail {
/// Whether the current world's frame profile records; read on every phase, so kept inline.
struct FrameProfileSwitch {
    static constexpr WorldStage kWorldStage = WorldStage::Services;
    bool enabled = false;
};
}  // namespace Detail

/// Opt-in timing of the frame, split by phase and by who ran in it: each system in each of its
/// phases, each component type in each component phase, and the few entry points that mark
/// themselves (a weapon's shot, a navigation agent's new destination, trigger reports).
///
/// Time is exclusive: a scope's nested scopes are charged to themselves, not to it, so the
/// entries of a frame add up to the frame. What the loop itself spends between the scopes it
/// opens is charged to the phase with no owner ("frame loop"). Entries accumulate from `Reset`
/// on; `GetFrames` says over how many frames.
///
/// Off (the default) it costs one test of a flag per phase and per marked entry point; on, two
/// clock reads per scope. Nothing is allocated while recording: the table is made when the
/// profile is first switched on. Each world has its own profile, used on the world's thread.
class FrameProfile final {
public:
    /// The phases of the frame, in frame order.
    enum class Phase : std::uint8_t {
        PendingStarts,
        FixedUpdate,
        FixedStep,
        Update,
        AfterUpdate,
        LateUpdate,
        AfterLateUpdate,
        Destroys,
        EndOfFrame,
    };
    static constexpr int kPhaseCount = 9;
    [[nodiscard]] static const char* PhaseName(Phase phase);

    /// One owner's share of one phase since `Reset`.
    struct Entry {
        Phase phase = Phase::PendingStarts;
        /// A system, a component type, ...: compared by address only.
        const void* owner = nullptr;
        /// The owner's display name; "frame loop" for the phase's own share.
        std::string_view name;
        std::int64_t nanoseconds = 0;
        std::int64_t calls = 0;
        /// Allocations made while the scope was innermost (only with an allocation counter).
        std::int64_t allocations = 0;
    };

    /// Switches recording on or off. The first switch-on makes the table.
    static void SetEnabled(bool on);
    [[nodiscard]] static bool IsEnabled() {
        return World::Current().Get<Detail::FrameProfileSwitch>().enabled;
    }

    /// A function returning the program's running count of allocations (a benchmark's counting
    /// allocator), read at every scope boundary; null (the default) records none.
    static void SetAllocationCounter(std::size_t (*counter)());
    [[nodiscard]] static bool CountsAllocations();

    /// Forgets what was recorded (not the owners' names).
    static void Reset();
    /// Frames recorded since `Reset` (counted by `BeginFrame`).
    [[nodiscard]] static std::int64_t GetFrames();
    /// Time of the recorded frames, from `BeginFrame` to `EndFrame`, summed.
    [[nodiscard]] static std::int64_t GetFrameNanoseconds();

    /// Calls `fn(const Entry&)` for every owner that ran since `Reset`, in first-seen order.
    template <class Fn>
    static void ForEachEntry(Fn&& fn) {
        for (std::size_t i = 0; i < EntryCount(); ++i) fn(EntryAt(i));
    }

    /// The frame loop's side: a frame begins and ends (only while enabled).
    static void BeginFrame();
    static void EndFrame();

    /// Charges time to `owner` in `phase` until the matching `End`. `name` must outlive the
    /// profile (a type's or a system's name).
    static void Begin(Phase phase, const void* owner, std::string_view name);
    /// As above, in the phase of the enclosing scope (an entry point inside some phase).
    static void Begin(const void* owner, std::string_view name);
    static void End();

    /// A scope for the duration of a block; does nothing while the profile is off.
    class Scope final {
    public:
        Scope(Phase phase, const void* owner, std::string_view name) : active(IsEnabled()) {
            if (active) Begin(phase, owner, name);
        }
        Scope(const void* owner, std::string_view name) : active(IsEnabled()) {
            if (active) Begin(owner, name);
        }
        ~Scope() {
            if (active) End();
        }
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        bool active;
    };

private:
    [[nodiscard]] static std::size_t EntryCount();
    [[nodiscard]] static const Entry& EntryAt(std::size_t index);
};

}  // namespace Engine
