/*
 * Moves the agent's detection level along a straight line in game time. Entry turns the level
 * already on the signal into a head start in seconds, and each update works out progress afresh
 * from the clock, that head start and the duration, so no error builds up from tick to tick. The
 * owner's components are looked up on initialization, which has to come before entry and updates.
 */
#include "perception/DetectionSignalTask.h"

#include <fmt/format.h>

#include "behaviour_tree/BehaviourRunner.h"
#include "blackboard/KeyUtilities.h"
#include "engine/core/Enum.h"
#include "engine/core/Field.h"
#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "perception/AIDetectionSignal.h"

namespace Valmora::Ostrel::PerceptionSystem {

DetectionSignalTask::~DetectionSignalTask() = default;

void DetectionSignalTask::VisitFields(Engine::FieldVisitor& visit) {
    visit.Field("signalType", signalType);
    visit.Field("detectionTime", detectionTime);
    visit.Field("lossTime", lossTime);
    visit.Field("lookTarget", lookTarget);
    Super::VisitFields(visit);
}

void DetectionSignalTask::OnInitialize() {
    Super::OnInitialize();
    BehaviourRunner* const owner = GetOwner();
    ownerTransform = owner ? &owner->GetTransform() : nullptr;
    detectionSignal = owner ? owner->GetComponent<AIDetectionSignal>() : nullptr;
}

void DetectionSignalTask::OnEntry() {
    Super::OnEntry();
    if (!detectionSignal) return;
    startTime = Engine::Time::GetTime();
    const float level = detectionSignal->GetValue();
    if (signalType == SignalType::Alert) {
        duration = detectionTime;
        // Head start in seconds: with detectionTime 2 and level 0.5, delta is 1, so progress
        // begins at 1 / 2 = 0.5 and the ramp has 1 second left.
        delta = duration * level;
    } else {
        duration = lossTime;
        // Progress counts towards empty here: with lossTime 4 and level 0.75, delta is 1, progress
        // begins at 0.25, and the first update writes 1 - 0.25 = 0.75, so the level does not jump.
        delta = duration * (1.0f - level);
    }
}

State DetectionSignalTask::OnUpdate() {
    if (!detectionSignal) return State::Failure;
    // A ramp of no duration is complete at once; dividing by it would only produce a NaN.
    const bool ramps = duration > 0.0f;
    const float progress = ramps ? (Engine::Time::GetTime() + delta - startTime) / duration : 1.0f;
    if (signalType == SignalType::Neutral) {
        if (ramps && 1.0f - progress > 0.0f) {
            detectionSignal->SetValue(1.0f - progress, SignalType::Neutral);
            return State::Running;
        }
        // A late tick can carry progress past 1, so the end value is written exactly and not
        // computed.
        detectionSignal->SetValue(0.0f, SignalType::Neutral);
        return State::Success;
    }
    if (ramps && progress < 1.0f) {
        detectionSignal->SetValue(progress, SignalType::Alert);
        LootTarget();
        return State::Running;
    }
    LootTarget();
    detectionSignal->SetValue(1.0f, SignalType::Alert);
    return State::Success;
}

void DetectionSignalTask::LootTarget() {
    if (!lookTarget || !ownerTransform) return;
    Engine::Vector3 point;
    if (!KeyUtilities::TryGetPosition3D(lookTarget.get(), point)) return;
    const Engine::Vector3 own = ownerTransform->GetPosition();
    // Using the owner's own height keeps the agent upright: at y 0, facing a target at y 5, it
    // looks at a point at y 0.
    ownerTransform->LookAt(Engine::Vector3{point.x, own.y, point.z}, Engine::Vector3::Up());
}

std::string DetectionSignalTask::GetDescription() const {
    const bool alert = signalType == SignalType::Alert;
    return fmt::format("Detection Signal: {}\nDuration: {}", alert ? "Alert" : "Neutral",
                       alert ? detectionTime : lossTime);
}

}  // namespace Valmora::Ostrel::PerceptionSystem
