#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Event.h"

namespace Engine {

/// A part of the engine that runs at fixed points of the frame (physics, navigation, animation,
/// tweens, audio, presentation). Systems are called in ascending `Order()`.
class EngineSystem {
public:
    virtual ~EngineSystem() = default;
    [[nodiscard]] virtual int Order() const { return 0; }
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

/// Options of one run of the engine.
struct ApplicationOptions {
    bool headless = false;
    /// Frame time used when `headless` (seconds); windowed runs measure real time.
    float fixedFrameTime = 1.0f / 60.0f;
    std::uint32_t seed = 12345;
    /// Stop after this many frames; 0 runs until `Quit`.
    std::int64_t maxFrames = 0;
};

/// The main loop. One frame: advance time; start components that have not started; run as many
/// fixed physics steps as the accumulated time calls for (zero or several); `Update`; systems'
/// after-update; `LateUpdate`; systems' after-late-update (presentation); end-of-frame destroys,
/// stored preferences and scene loads.
class Application final {
public:
    static void Configure(const ApplicationOptions& options);
    [[nodiscard]] static const ApplicationOptions& GetOptions();

    /// True between `BeginPlay` and `EndPlay`: objects are being run, not edited.
    [[nodiscard]] static bool IsPlaying();
    static void BeginPlay();
    static void EndPlay();

    /// Runs one frame that lasted `deltaSeconds` of real time.
    static void RunFrame(float deltaSeconds);
    /// Runs frames until `Quit` or the frame limit; headless runs use the fixed frame time.
    static void Run();
    static void Quit();
    [[nodiscard]] static bool IsQuitting();

    static void AddSystem(EngineSystem* system);
    static void RemoveSystem(EngineSystem* system);

    /// Raised at the end of each frame, after destroys (stored preferences flush here).
    static Event<>& FrameEnded();
    /// Raised once when the program quits.
    static Event<>& Quitting();

    /// Most fixed steps one frame may run; a longer frame drops the remaining time.
    static constexpr int kMaxFixedStepsPerFrame = 8;
};

}  // namespace Engine
