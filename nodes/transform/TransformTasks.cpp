/*
 * Implements the rotation and angle tasks, the vector output and the two readers that the
 * vector-reading template takes as arguments. Both tasks follow one path: resolve the transform
 * key, compute the value, then store it through an output key. An unresolved transform or a
 * missing output key ends in Failure with nothing written.
 */
#include "nodes/transform/TransformTasks.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Mathf.h"

namespace Valmora::Ostrel::Nodes {

bool TrfmVectorOutput::Write(TrfmVectorKeyType type, const Engine::Vector3& value) const {
    if (type == TrfmVectorKeyType::Vector) {
        // Only the key of the chosen form is needed, so the component keys may be null here.
        if (!vector) return false;
        vector->SetValue(value);
        return true;
    }
    // All three keys are tested before the first write, so a missing z cannot leave x and y
    // already changed. A type value outside the enum is turned away here too.
    if (type != TrfmVectorKeyType::XYZ || !x || !y || !z) return false;
    x->SetValue(value.x);
    y->SetValue(value.y);
    z->SetValue(value.z);
    return true;
}

void TrfmVectorOutput::Visit(Engine::FieldVisitor& visit, std::string_view vectorName, std::string_view xName,
                             std::string_view yName, std::string_view zName) {
    visit.Field(vectorName, vector, Engine::kFieldNonLocal);
    visit.Field(xName, x, Engine::kFieldNonLocal);
    visit.Field(yName, y, Engine::kFieldNonLocal);
    visit.Field(zName, z, Engine::kFieldNonLocal);
}

Engine::Vector3 PositionIn(const Engine::Transform& transform, Space space) {
    return space == Space::Local ? transform.GetLocalPosition() : transform.GetPosition();
}

Engine::Vector3 ScaleIn(const Engine::Transform& transform, Space space) {
    return space == Space::Local ? transform.GetLocalScale() : transform.GetLossyScale();
}

void TrfmGetRotationTask::VisitFields(Engine::FieldVisitor& visit) {
    visit.Field("transform", transform, Engine::kFieldNonLocal);
    visit.Field("space", space);
    visit.Field("targetKeyType", targetKeyType);
    visit.Field("quaternion", quaternion, Engine::kFieldNonLocal);
    // One output holds the keys of both Euler forms, and all four are visited whatever
    // targetKeyType says.
    angles.Visit(visit, "vector", "xAngle", "yAngle", "zAngle");
    Super::VisitFields(visit);
}

State TrfmGetRotationTask::OnUpdate() {
    Engine::Transform* source = TransformIn(transform);
    if (!source) return State::Failure;
    const Engine::Quaternion rotation =
        space == Space::Local ? source->GetLocalRotation() : source->GetRotation();
    switch (targetKeyType) {
        case TrfmRotationKeyType::Quaternion:
            if (!quaternion) return State::Failure;
            quaternion->SetValue(rotation);
            return State::Success;
        case TrfmRotationKeyType::EulerAngles:
            // Write takes a different enum from targetKeyType, so each Euler case names the
            // matching form itself.
            return angles.Write(TrfmVectorKeyType::Vector, rotation.EulerAngles()) ? State::Success
                                                                                   : State::Failure;
        case TrfmRotationKeyType::EulerAnglesXYZ:
            return angles.Write(TrfmVectorKeyType::XYZ, rotation.EulerAngles()) ? State::Success
                                                                                : State::Failure;
    }
    // Reached only when targetKeyType holds a value outside the enum.
    return State::Failure;
}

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
    // TryGetPosition comes last, and targetPosition is read only once it has succeeded.
    if (!source || !storeAngle || !KeyUtilities::TryGetPosition(target, targetPosition))
        return State::Failure;
    Engine::Vector3 forward = source->GetForward();
    Engine::Vector3 toTarget = targetPosition - source->GetPosition();
    if (ignoreHeight) {
        // Dropping y shortens a tilted forward axis, so it is scaled back to unit length: (0, 0.6,
        // 0.8) becomes (0, 0, 1).
        forward = Engine::Vector3::Normalize({forward.x, 0.0f, forward.z});
        toTarget.y = 0.0f;
    }
    toTarget = Engine::Vector3::Normalize(toTarget);
    // A zero direction (the target on the agent, or straight above it on the ground plane) reads
    // as no angle rather than NaN.
    const float lengths = std::sqrt(forward.SqrMagnitude() * toTarget.SqrMagnitude());
    float angle = 0.0f;
    if (lengths >= 1e-15f) {
        // Rounding can carry the quotient slightly past 1, where acos gives NaN, hence the clamp.
        // With forward (0, 0, 1) and a target offset of (1, 0, 1), the cosine is about 0.707 and
        // the angle about 45 degrees.
        const float cosine = std::clamp(Engine::Vector3::Dot(forward, toTarget) / lengths, -1.0f, 1.0f);
        angle = std::acos(cosine) * Engine::Mathf::kRad2Deg;
    }
    storeAngle->SetValue(angle);
    return State::Success;
}

}  // namespace Valmora::Ostrel::Nodes
