#pragma once

#include <cstdint>
#include <optional>

namespace Engine {

/// Steers `Application::Run` from outside the game: a tool that watches the running game (the
/// tree studio's live view) pauses it, steps it, slows it down and applies its requests between
/// frames, where nothing of the game is half done.
class FrameGate {
public:
    virtual ~FrameGate() = default;
    /// Called before every frame with the delta the loop measured (or its fixed frame time):
    /// the delta to run the frame with, or none to run no frame this time round (paused; the
    /// gate has waited a moment and the loop asks again, after checking for a quit).
    [[nodiscard]] virtual std::optional<float> BeforeFrame(float delta) = 0;
    /// Called after every frame that ran.
    virtual void AfterFrame() = 0;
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
/// stored preferences and scene loads. The systems it calls and the frame's notifications are
/// `EngineSystems` (in `core`, so that subsystems need not depend on the loop).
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
    /// Lets `gate` steer every frame of `Run` from now on (null: none, the default). The gate must
    /// outlive its use; an unsteered loop pays one test per frame.
    static void SetFrameGate(FrameGate* gate);
    /// Stops the loop after the current frame (`EngineSystems::RequestQuit`).
    static void Quit();
    [[nodiscard]] static bool IsQuitting();

    /// Most fixed steps one frame may run; a longer frame drops the remaining time.
    static constexpr int kMaxFixedStepsPerFrame = 8;
};

}  // namespace Engine
