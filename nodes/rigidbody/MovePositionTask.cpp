/*
 * Asks a 3D body to move to the point held in a key.
 */
#include "nodes/rigidbody/MovePositionTask.h"

#include "engine/core/Field.h"
#include "engine/physics/Rigidbody.h"

namespace Valmora::Ostrel::Nodes {

MovePositionTask::~MovePositionTask() = default;

void MovePositionTask::VisitFields(Engine::FieldVisitor& visit) {
    visit.Field("position", position);
    // Visits the base's fields as well, since `target` is kept there.
    Super::VisitFields(visit);
}

bool MovePositionTask::HasKeys() const {
    return AllSet(position);
}

void MovePositionTask::Apply(Engine::Rigidbody& body) {
    body.MovePosition(position->GetValue());
}

}  // namespace Valmora::Ostrel::Nodes
