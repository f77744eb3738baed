/*
 * Asks a 3D body to turn to the rotation held in a key.
 */
#include "nodes/rigidbody/MoveRotationTask.h"

#include "engine/core/Field.h"
#include "engine/physics/Rigidbody.h"

namespace Valmora::Ostrel::Nodes {

MoveRotationTask::~MoveRotationTask() = default;

void MoveRotationTask::VisitFields(Engine::FieldVisitor& visit) {
    visit.Field("rotation", rotation);
    Super::VisitFields(visit);
}

bool MoveRotationTask::HasKeys() const {
    // Without this check, `Apply` would dereference a null `rotation` when no key is set.
    return AllSet(rotation);
}

void MoveRotationTask::Apply(Engine::Rigidbody& body) {
    body.MoveRotation(rotation->GetValue());
}

}  // namespace Valmora::Ostrel::Nodes
