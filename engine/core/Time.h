#pragma once

#include <cstdint>

#include "engine/core/World.h"

namespace Engine {

/// The clock's values; see `Time`.
struct TimeState {
    static constexpr WorldStage kWorldStage = WorldStage::Services;
    float time = 0.0f;
    float deltaTime = 0.0f;
    float fixedDeltaTime = 0.02f;
    float unscaledTime = 0.0f;
    float unscaledDeltaTime = 0.0f;
    float timeScale = 1.0f;
    float frameStartTime = 0.0f;
    std::int64_t frameCount = 0;
    bool inFixedStep = false;
};

/// The game clock of the current world, advanced by its frame loop once per frame.
///
/// `time` is the scaled game time at the start of the current frame; during a physics step it is
/// the time of that step. `deltaTime` is the scaled duration of the current frame, or the fixed
/// step while physics-step callbacks run. Scaling by `timeScale` (0 pauses the game clock)
/// applies to both; `unscaledTime` and `unscaledDeltaTime` ignore it.
class Time final {
public:
    [[nodiscard]] static float GetTime() { return State().time; }
    [[nodiscard]] static float GetDeltaTime() {
        const TimeState& state = State();
        return state.inFixedStep ? state.fixedDeltaTime : state.deltaTime;
    }
    [[nodiscard]] static float GetFixedDeltaTime() { return State().fixedDeltaTime; }
    [[nodiscard]] static float GetUnscaledTime() { return State().unscaledTime; }
    [[nodiscard]] static float GetUnscaledDeltaTime() { return State().unscaledDeltaTime; }
    [[nodiscard]] static float GetTimeScale() { return State().timeScale; }
    [[nodiscard]] static std::int64_t GetFrameCount() { return State().frameCount; }
    [[nodiscard]] static bool InFixedStep() { return State().inFixedStep; }
    [[nodiscard]] static double GetRealtimeSinceStartup();

    /// Fixed physics step in seconds; 0.02 by default. Non-positive values are ignored.
    static void SetFixedDeltaTime(float seconds);
    /// Scale of the game clock; negative values are clamped to 0.
    static void SetTimeScale(float scale);

    /// The frame loop's side of the clock.
    struct Driver {
        /// Starts a new frame that lasted `unscaledDelta` seconds; returns the scaled delta.
        static float BeginFrame(float unscaledDelta);
        static void BeginFixedStep(float stepTime);
        static void EndFixedStep();
        /// Back to time zero, frame zero, scale one, step 0.02 (tests and a fresh game).
        static void Reset();
    };

private:
    // The clock of the world current on this thread.
    [[nodiscard]] static TimeState& State() { return World::Current().Get<TimeState>(); }
};

}  // namespace Engine
