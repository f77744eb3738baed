/*
 * Asks a 2D body to turn to an angle held in a key.
 */
#include "nodes/rigidbody/MoveRotation2DTask.h"

#include "engine/core/Field.h"
#include "engine/physics2d/Rigidbody2D.h"

namespace Valmora::Ostrel::Nodes {

MoveRotation2DTask::~MoveRotation2DTask() = default;

void MoveRotation2DTask::VisitFields(Engine::FieldVisitor& visit) {
    visit.Field("rotation", rotation);
    Super::VisitFields(visit);
}

bool MoveRotation2DTask::HasKeys() const {
    return AllSet(rotation);
}

void MoveRotation2DTask::Apply(Engine::Rigidbody2D& body) {
    // The angle is a goal, not a step: 90 turns the body to 90 degrees, not by 90.
    body.MoveRotation(rotation->GetValue());
}

}  // namespace Valmora::Ostrel::Nodes
