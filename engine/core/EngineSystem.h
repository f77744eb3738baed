#pragma once

#include <cstddef>
#include <vector>

#include "engine/core/Event.h"

namespace Engine {

/// A part of the engine that runs at fixed points of the frame (physics, navigation, animation,
/// tweens, audio, presentation). Systems are called in ascending `Order()`.
///
/// The base and its list live below every subsystem, so a subsystem joins the frame without
/// depending on the frame loop that calls it (`Application`, above them all).
class EngineSystem {
public:
    EngineSystem() = default;
    EngineSystem(const EngineSystem&) = delete;
    EngineSystem& operator=(const EngineSystem&) = delete;
    /// Leaves the current world's list, if it is there.
    virtual ~EngineSystem();
    [[nodiscard]] virtual int Order() const { return 0; }
    /// The name a frame profile shows for this system; it must live as long as the program.
    [[nodiscard]] virtual const char* DisplayName() const { return "engine system"; }
    /// After every component's `FixedUpdate` of one physics step: simulate, sync, report
    /// trigger contacts.
    virtual void FixedStep(float fixedDeltaTime) { (void)fixedDeltaTime; }
    /// After every component's `Update` (navigation agents, animators, tweens).
    virtual void AfterUpdate(float deltaTime) { (void)deltaTime; }
    /// After every component's `LateUpdate` (presentation).
    virtual void AfterLateUpdate(float deltaTime) { (void)deltaTime; }
    /// At the very end of the frame, after destroys and scene loads.
    virtual void EndOfFrame() {}
};

/// The systems the frame loop calls and the frame's notifications that subsystems subscribe to, of
/// the current world. The frame loop (`Application`) drives them; subsystems only add themselves
/// and listen. A world's systems are parts of the world that add themselves when made.
class EngineSystems final {
public:
    /// Adds `system` (once) in its `Order()`; a system added while the frame walks the list is
    /// called from the next system call on.
    static void Add(EngineSystem* system);
    /// Removes `system`; it is not called again, even later in the walk that removed it.
    static void Remove(EngineSystem* system);

    /// Calls `fn` on every system in order. By index: a system added while running joins at
    /// once, a removed one is skipped from then on.
    template <class Fn>
    static void ForEach(Fn&& fn) {
        const std::vector<EngineSystem*>& systems = List();
        for (std::size_t i = 0; i < systems.size(); ++i) fn(*systems[i]);
    }

    /// Raised at the end of each frame, after destroys (stored preferences flush here).
    static Event<>& FrameEnded();
    /// Raised once when the program quits.
    static Event<>& Quitting();
    /// Raised with false when the player leaves the game without quitting (the window loses the
    /// focus or is minimised; a phone app goes to the background, where the system may end it
    /// without warning) and with true when the player is back. Several losses in a row are
    /// possible (focus lost, then minimised); listeners must not count them.
    static Event<bool>& FocusChanged();

    /// Asks the frame loop to stop after the current frame (a window closed).
    static void RequestQuit();
    [[nodiscard]] static bool IsQuitRequested();
    /// The frame loop's side: a new run starts with no quit pending.
    static void ClearQuitRequest();

private:
    [[nodiscard]] static const std::vector<EngineSystem*>& List();
};

}  // namespace Engine
