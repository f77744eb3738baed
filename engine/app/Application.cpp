/*
 * Drives the game loop: Run repeats RunFrame until a quit is requested, and RunFrame takes scenes
 * and engine systems through one frame in a fixed order of phases. Each phase finishes for all
 * scenes or systems before the next begins. Play state, options and the fixed-step clock live in
 * the current World rather than in globals. BeginPlay must come before the first frame of a
 * session to reset them; Run does this itself, while a caller stepping frames by hand has to pair
 * BeginPlay with EndPlay.
 */
#include "engine/app/Application.h"

#include <algorithm>
#include <chrono>
#include <thread>

#include "engine/core/EngineSystem.h"
#include "engine/core/FrameProfile.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/scene/SceneManager.h"

namespace Engine {
namespace {

struct AppState {
    static constexpr WorldStage kWorldStage = WorldStage::Services;
    ApplicationOptions options;
    bool playing = false;
    bool quitRaised = false;
    // Game time not yet consumed by fixed steps; the remainder carries over to the next frame.
    float fixedAccumulator = 0.0f;
    float fixedTime = 0.0f;
    FrameGate* gate = nullptr;
};

AppState& State() {
    return World::Current().Get<AppState>();
}

}  // namespace

void Application::Configure(const ApplicationOptions& options) {
    State().options = options;
    // Every call reseeds the generator, so configuring again restarts the random sequence.
    Random::InitState(options.seed);
}

const ApplicationOptions& Application::GetOptions() {
    return State().options;
}

bool Application::IsPlaying() {
    return State().playing;
}

void Application::BeginPlay() {
    AppState& state = State();
    state.playing = true;
    // Without this, a quit left over from an earlier session would end Run before its first frame.
    EngineSystems::ClearQuitRequest();
    state.quitRaised = false;
    state.fixedAccumulator = 0.0f;
    state.fixedTime = 0.0f;
}

void Application::EndPlay() {
    AppState& state = State();
    state.playing = false;
    state.fixedAccumulator = 0.0f;
    state.fixedTime = 0.0f;
}

namespace {

using Phase = FrameProfile::Phase;

// Each system's call in a system phase, charged to that system while the profile is on. The
// profile is tested once per phase, so an unprofiled frame walks the plain loop.
template <class Fn>
void RunSystems(Phase phase, Fn&& call) {
    if (!FrameProfile::IsEnabled()) {
        EngineSystems::ForEach(call);
        return;
    }
    FrameProfile::Scope whole(phase, nullptr, "frame loop");
    EngineSystems::ForEach([&](EngineSystem& system) {
        FrameProfile::Scope scope(phase, &system, system.DisplayName());
        call(system);
    });
}

// A phase of the scenes' components; the scenes charge each call to its component's type.
template <class Fn>
void RunScenes(Phase phase, Fn&& call) {
    FrameProfile::Scope whole(phase, nullptr, "frame loop");
    SceneManager::ForEachScene(call);
}

}  // namespace

void Application::RunFrame(float deltaSeconds) {
    AppState& state = State();
    // Read once so that BeginFrame and EndFrame stay paired even if profiling is switched during
    // the frame.
    const bool profiling = FrameProfile::IsEnabled();
    if (profiling) FrameProfile::BeginFrame();
    // From here on the frame uses the delta the time driver returns, not the argument.
    const float delta = Time::Driver::BeginFrame(deltaSeconds);

    RunScenes(Phase::PendingStarts, [](Scene& scene) { scene.RunPendingStarts(); });

    // Fixed steps: as many as the accumulated game time calls for, each at its own time.
    const float step = Time::GetFixedDeltaTime();
    state.fixedAccumulator += delta;
    int steps = 0;
    // A small tolerance keeps 0.02 s frames at exactly one step despite float rounding.
    const float tolerance = step * 1e-4f;
    // With a step of 0.02 and 0.05 accumulated, two steps run and about 0.01 is left for the next
    // frame.
    while (state.fixedAccumulator + tolerance >= step) {
        if (steps == kMaxFixedStepsPerFrame) {
            // Drops the backlog once the limit is reached; carrying it over would make the
            // following frames slower still.
            state.fixedAccumulator = 0.0f;
            break;
        }
        state.fixedAccumulator -= step;
        // A step taken within the tolerance can leave a tiny negative remainder.
        if (state.fixedAccumulator < 0.0f) state.fixedAccumulator = 0.0f;
        state.fixedTime += step;
        ++steps;
        Time::Driver::BeginFixedStep(state.fixedTime);
        RunScenes(Phase::FixedUpdate, [](Scene& scene) { scene.RunFixedUpdate(); });
        RunSystems(Phase::FixedStep, [&](EngineSystem& system) { system.FixedStep(step); });
        Time::Driver::EndFixedStep();
    }

    // Repeated so that components that became pending during the fixed steps start before their
    // first update.
    RunScenes(Phase::PendingStarts, [](Scene& scene) { scene.RunPendingStarts(); });
    RunScenes(Phase::Update, [](Scene& scene) { scene.RunUpdate(); });
    RunSystems(Phase::AfterUpdate, [&](EngineSystem& system) { system.AfterUpdate(delta); });
    RunScenes(Phase::LateUpdate, [](Scene& scene) { scene.RunLateUpdate(); });
    RunSystems(Phase::AfterLateUpdate, [&](EngineSystem& system) { system.AfterLateUpdate(delta); });

    {
        // Destruction waits until every update phase is over, so no scene is flushed while those
        // phases still walk it.
        FrameProfile::Scope destroys(Phase::Destroys, nullptr, "frame loop");
        SceneManager::ForEachScene([](Scene& scene) { scene.FlushDestroyed(); });
    }
    {
        FrameProfile::Scope end(Phase::EndOfFrame, nullptr, "frame loop");
        EngineSystems::FrameEnded().Raise();
        // Loads come after the FrameEnded listeners but before the systems' EndOfFrame.
        SceneManager::ProcessPendingLoad();
    }
    RunSystems(Phase::EndOfFrame, [](EngineSystem& system) { system.EndOfFrame(); });
    if (profiling) FrameProfile::EndFrame();
}

void Application::Run() {
    AppState& state = State();
    BeginPlay();
    auto last = std::chrono::steady_clock::now();
    while (!EngineSystems::IsQuitRequested()) {
        // Headless runs use this value for each frame, independent of the clock.
        float delta = state.options.fixedFrameTime;
        if (!state.options.headless) {
            const auto now = std::chrono::steady_clock::now();
            delta = std::chrono::duration<float>(now - last).count();
            // Stored before the clamp, so a 2 s stall advances the game by 0.1 s and the rest is
            // dropped.
            last = now;
            // A stall (debugger, window drag) must not fast-forward the game.
            delta = std::min(delta, 0.1f);
        }
        if (state.gate) {
            const std::optional<float> steered = state.gate->BeforeFrame(delta);
            // A gate that returns no value skips the frame, but the quit request is still tested
            // on each pass.
            if (!steered) continue;
            delta = *steered;
        }
        RunFrame(delta);
        if (state.gate) state.gate->AfterFrame();
        // Zero means no limit. Quit only sets the request; the loop condition ends the run.
        if (state.options.maxFrames > 0 && Time::GetFrameCount() >= state.options.maxFrames) Quit();
    }
    if (!state.quitRaised) {
        // Set before raising, so listeners are notified once per session, while the application
        // still counts as playing.
        state.quitRaised = true;
        EngineSystems::Quitting().Raise();
    }
    EndPlay();
}

void Application::SetFrameGate(FrameGate* gate) {
    // Only the pointer is kept, so the gate must outlive its use; null removes it.
    State().gate = gate;
}

void Application::Quit() {
    EngineSystems::RequestQuit();
}

bool Application::IsQuitting() {
    return EngineSystems::IsQuitRequested();
}

}  // namespace Engine
