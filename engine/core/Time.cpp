/*
 * Advances the current world's clock: each frame adds its scaled duration, and fixed steps
 * temporarily substitute their own time until they end.
 */
#include "engine/core/Time.h"

#include <chrono>

namespace Engine {

namespace {
// Monotonic and shared by all worlds, so `Reset` leaves real time running.
const auto kStartup = std::chrono::steady_clock::now();
}

double Time::GetRealtimeSinceStartup() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - kStartup).count();
}

void Time::SetFixedDeltaTime(float seconds) {
    // NaN fails this comparison too, so the old step stays.
    if (seconds > 0.0f) State().fixedDeltaTime = seconds;
}

void Time::SetTimeScale(float scale) {
    State().timeScale = scale < 0.0f ? 0.0f : scale;
}

float Time::Driver::BeginFrame(float unscaledDelta) {
    if (unscaledDelta < 0.0f) unscaledDelta = 0.0f;
    TimeState& state = State();
    state.frameCount += 1;
    state.unscaledDeltaTime = unscaledDelta;
    state.unscaledTime += unscaledDelta;
    // A 0.02 s frame at scale 0.5 advances game time by 0.01.
    state.deltaTime = unscaledDelta * state.timeScale;
    state.frameStartTime += state.deltaTime;
    state.time = state.frameStartTime;
    return state.deltaTime;
}

void Time::Driver::BeginFixedStep(float stepTime) {
    TimeState& state = State();
    state.inFixedStep = true;
    state.time = stepTime;
}

void Time::Driver::EndFixedStep() {
    TimeState& state = State();
    state.inFixedStep = false;
    // Undoes the step's override using the separately kept frame time.
    state.time = state.frameStartTime;
}

void Time::Driver::Reset() {
    State() = TimeState{};
}

}  // namespace Engine
