#pragma once

#include <memory>
#include <string>

#include "behaviour_tree/TaskNode.h"
#include "blackboard/Key.h"
#include "perception/SignalType.h"

namespace Engine {
class Transform;
}

namespace Valmora::Ostrel::PerceptionSystem {

class AIDetectionSignal;

/// Ramps the agent's detection level (its `AIDetectionSignal`) up over `detectionTime` seconds
/// (`Alert`), turning the agent towards `lookTarget` as it goes, or down over `lossTime`
/// seconds (`Neutral`). The ramp continues from wherever the level stands on entry, so an alert
/// entered at half level takes half the time. Succeeds when the level reaches its end (at once
/// for a time of 0); fails on every tick when the agent has no detection signal.
class DetectionSignalTask final : public TaskNode {
    ENGINE_OBJECT(DetectionSignalTask, TaskNode)

public:
    DetectionSignalTask() = default;
    ~DetectionSignalTask() override;

    /// "Detection Signal: Alert\nDuration: 1".
    [[nodiscard]] std::string GetDescription() const override;

    [[nodiscard]] SignalType GetSignalType() const { return signalType; }
    void SetSignalType(SignalType value) { signalType = value; }
    [[nodiscard]] float GetDetectionTime() const { return detectionTime; }
    void SetDetectionTime(float value) { detectionTime = value; }
    [[nodiscard]] float GetLossTime() const { return lossTime; }
    void SetLossTime(float value) { lossTime = value; }
    [[nodiscard]] const std::shared_ptr<Key>& GetLookTarget() const { return lookTarget; }
    void SetLookTarget(std::shared_ptr<Key> key) { lookTarget = std::move(key); }

    void VisitFields(Engine::FieldVisitor& visit) override;

protected:
    void OnInitialize() override;
    void OnEntry() override;
    State OnUpdate() override;

private:
    /// Turns the owner about the vertical axis to face `lookTarget`, when it gives a point.
    void LootTarget();

    SignalType signalType = SignalType::Alert;
    float detectionTime = 1.0f;
    float lossTime = 1.0f;
    std::shared_ptr<Key> lookTarget;
    // Run-time.
    AIDetectionSignal* detectionSignal = nullptr;  // on the owner's object; lives as long as it
    Engine::Transform* ownerTransform = nullptr;
    float startTime = 0.0f;
    float duration = 0.0f;
    float delta = 0.0f;
};

}  // namespace Valmora::Ostrel::PerceptionSystem
