/*
 * Each update reads one rotation and stores it in the form that targetKeyType selects: straight
 * into the quaternion key, or converted to Euler angles and handed to the shared vector output.
 */
#include "nodes/transform/TrfmGetRotationTask.h"

namespace Valmora::Ostrel::Nodes {

void TrfmGetRotationTask::VisitFields(Engine::FieldVisitor& visit) {
    visit.Field("transform", transform, Engine::kFieldNonLocal);
    visit.Field("space", space);
    visit.Field("targetKeyType", targetKeyType);
    visit.Field("quaternion", quaternion, Engine::kFieldNonLocal);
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
            // Only the selected form's key matters: a missing quaternion key does no harm in the
            // Euler modes.
            if (!quaternion) return State::Failure;
            quaternion->SetValue(rotation);
            return State::Success;
        // The vector output has its own key type, so each Euler mode is mapped to its counterpart
        // here.
        case TrfmRotationKeyType::EulerAngles:
            return angles.Write(TrfmVectorKeyType::Vector, rotation.EulerAngles()) ? State::Success
                                                                                   : State::Failure;
        case TrfmRotationKeyType::EulerAnglesXYZ:
            return angles.Write(TrfmVectorKeyType::XYZ, rotation.EulerAngles()) ? State::Success
                                                                                : State::Failure;
    }
    // Reached when targetKeyType matches no case; nothing has been written then.
    return State::Failure;
}

}  // namespace Valmora::Ostrel::Nodes
