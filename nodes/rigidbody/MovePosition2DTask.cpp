/*
 * Asks a 2D body to move to the position held in a key.
 */
#include "nodes/rigidbody/MovePosition2DTask.h"

#include "engine/core/Field.h"
#include "engine/physics2d/Rigidbody2D.h"

namespace Valmora::Ostrel::Nodes {

MovePosition2DTask::~MovePosition2DTask() = default;

void MovePosition2DTask::VisitFields(Engine::FieldVisitor& visit) {
    visit.Field("position", position);
    Super::VisitFields(visit);
}

bool MovePosition2DTask::HasKeys() const {
    return AllSet(position);
}

void MovePosition2DTask::Apply(Engine::Rigidbody2D& body) {
    // The key is read on this run, and `HasKeys` must have passed, since the pointer is
    // dereferenced unchecked.
    body.MovePosition(position->GetValue());
}

}  // namespace Valmora::Ostrel::Nodes
