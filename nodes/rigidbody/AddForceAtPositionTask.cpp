/*
 * Pushes a 3D body at a world point, reading the force and the point from keys when it runs.
 */
#include "nodes/rigidbody/AddForceAtPositionTask.h"

#include "engine/core/Field.h"
#include "engine/physics/Rigidbody.h"

namespace Valmora::Ostrel::Nodes {

AddForceAtPositionTask::~AddForceAtPositionTask() = default;

void AddForceAtPositionTask::VisitFields(Engine::FieldVisitor& visit) {
    visit.Field("force", force);
    visit.Field("position", position);
    visit.Field("mode", mode);
    Super::VisitFields(visit);
}

bool AddForceAtPositionTask::HasKeys() const {
    // `mode` is left out: it is a plain value, whereas `Apply` dereferences both of these keys.
    return AllSet(force, position);
}

void AddForceAtPositionTask::Apply(Engine::Rigidbody& body) {
    body.AddForceAtPosition(force->GetValue(), position->GetValue(), mode);
}

}  // namespace Valmora::Ostrel::Nodes
