#pragma once

#include <optional>
#include <string>

#include "behaviour_tree/ServiceNode.h"

namespace Valmora::Ostrel {

/// A service that ticks about every `interval` seconds of game time (each interval changed by a
/// uniform random amount of at most `randomDeviation` either way) while its container is
/// active, instead of on every pass.
///
/// The schedule survives leaving the container, so a service keeps its phase across
/// activations and ticks on the first pass after game time passed its last schedule;
/// `restartTimerOnEntry` starts a fresh interval on every entry instead, and `callTickOnEntry`
/// ticks once on entry as well. Concrete services provide `OnTick`.
class IntervalServiceNode : public ServiceNode {
    ENGINE_OBJECT(IntervalServiceNode, ServiceNode)

public:
    IntervalServiceNode() = default;
    ~IntervalServiceNode() override;

    /// Ticks (and schedules the next tick) when game time is past `nextTickTime`.
    void OnServiceUpdate() override;
    /// The elapsed fraction of the current interval.
    [[nodiscard]] std::optional<float> GetProgress() const override;
    /// "Tick every 0.4s..0.6s", or "Tick every 0.5s" without deviation.
    [[nodiscard]] std::string GetDescription() const override;

    [[nodiscard]] float GetInterval() const { return interval; }
    void SetInterval(float seconds) { interval = seconds; }
    [[nodiscard]] float GetRandomDeviation() const { return randomDeviation; }
    void SetRandomDeviation(float seconds) { randomDeviation = seconds; }
    [[nodiscard]] bool CallTickOnEntry() const { return callTickOnEntry; }
    void CallTickOnEntry(bool value) { callTickOnEntry = value; }
    [[nodiscard]] bool RestartTimerOnEntry() const { return restartTimerOnEntry; }
    void RestartTimerOnEntry(bool value) { restartTimerOnEntry = value; }
    [[nodiscard]] float GetStartTime() const { return startTime; }
    [[nodiscard]] float GetNextTickTime() const { return nextTickTime; }

    void VisitFields(Engine::FieldVisitor& visit) override;

protected:
    /// Restarts the timer and ticks, as configured. Overrides must call it.
    void OnEntry() override;
    /// Sets the next tick one (randomly changed) interval from now.
    void ScheduleNextTick();

    float interval = 0.5f;
    float randomDeviation = 0.1f;
    bool callTickOnEntry = false;
    bool restartTimerOnEntry = false;
    float startTime = 0.0f;
    float nextTickTime = 0.0f;
};

}  // namespace Valmora::Ostrel
