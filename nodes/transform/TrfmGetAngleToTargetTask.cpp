/*
 * Measures the unsigned angle between a transform's forward axis and the direction to a target,
 * from the arc cosine of their dot product. The keys are checked before any arithmetic, so a
 * failed update leaves storeAngle as it was.
 */
#include "nodes/transform/TrfmGetAngleToTargetTask.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Mathf.h"

namespace Valmora::Ostrel::Nodes {

void TrfmGetAngleToTargetTask::VisitFields(Engine::FieldVisitor& visit) {
    visit.Field("transform", transform, Engine::kFieldNonLocal);
    visit.Field("target", target, Engine::kFieldNonLocal);
    visit.Field("storeAngle", storeAngle, Engine::kFieldNonLocal);
    visit.Field("ignoreHeight", ignoreHeight);
    Super::VisitFields(visit);
}

State TrfmGetAngleToTargetTask::OnUpdate() {
    Engine::Transform* source = TransformIn(transform);
    Engine::Vector3 targetPosition;
    if (!source || !storeAngle || !KeyUtilities::TryGetPosition(target, targetPosition))
        return State::Failure;
    Engine::Vector3 forward = source->GetForward();
    Engine::Vector3 toTarget = targetPosition - source->GetPosition();
    if (ignoreHeight) {
        forward = Engine::Vector3::Normalize({forward.x, 0.0f, forward.z});
        // No rescaling is needed here, because the next step normalizes toTarget in both modes.
        toTarget.y = 0.0f;
    }
    // Distance drops out here, so targets 2 and 200 units away in the same direction give the same
    // angle.
    toTarget = Engine::Vector3::Normalize(toTarget);
    // A zero direction (the target on the agent, or straight above it on the ground plane) reads
    // as no angle rather than NaN.
    const float lengths = std::sqrt(forward.SqrMagnitude() * toTarget.SqrMagnitude());
    float angle = 0.0f;
    if (lengths >= 1e-15f) {
        // A target straight behind gives a cosine of -1 and so 180 degrees.
        const float cosine = std::clamp(Engine::Vector3::Dot(forward, toTarget) / lengths, -1.0f, 1.0f);
        angle = std::acos(cosine) * Engine::Mathf::kRad2Deg;
    }
    storeAngle->SetValue(angle);
    return State::Success;
}

}  // namespace Valmora::Ostrel::Nodes
