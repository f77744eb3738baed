#pragma once

#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "perception/SignalType.h"

namespace Valmora::Ostrel::PerceptionSystem {

/// An agent's detection level in [0, 1], shared by every detection task of the agent, and the
/// events that mark its course.
///
/// `detected` switches on when the level reaches exactly 1 and off when it reaches exactly 0;
/// in between it keeps its state, so a level that dips and rises again does not re-announce a
/// detection. Nothing is persisted: every field starts at its default when the game runs.
class AIDetectionSignal : public Engine::Component {
    ENGINE_OBJECT(AIDetectionSignal, Engine::Component)

public:
    AIDetectionSignal() = default;
    ~AIDetectionSignal() override;

    /// Every level change: the stored level and its direction.
    Engine::Event<float, SignalType> OnDetecting;
    /// The level reached 1 while not detected.
    Engine::Event<> OnDetectCompletely;
    /// The level reached 0 while detected.
    Engine::Event<> OnLostCompletely;
    /// The level started to fall before it was ever full (the suspicion fades).
    Engine::Event<> OnLostSightOf;

    /// Stores `level` clamped to [0, 1], updates `detected`, raises the events that apply (full,
    /// empty, fading, in that order), shows the level, and raises `OnDetecting`.
    void SetValue(float level, SignalType signalType);
    [[nodiscard]] float GetValue() const { return value; }
    [[nodiscard]] bool IsDetected() const { return detected; }
    [[nodiscard]] SignalType GetLastSignalType() const { return lastSignalType; }

protected:
    /// Shows the level; called on every `SetValue`.
    virtual void OnDetection(float level) = 0;

private:
    float value = 0.0f;
    SignalType lastSignalType = SignalType::Alert;
    bool detected = false;
};

}  // namespace Valmora::Ostrel::PerceptionSystem
