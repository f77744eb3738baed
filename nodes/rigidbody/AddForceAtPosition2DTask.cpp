/*
 * Pushes a 2D body at a chosen point. `HasKeys` admits the run only with both keys set, and
 * `Apply` then reads their current values.
 */
#include "nodes/rigidbody/AddForceAtPosition2DTask.h"

#include "engine/core/Field.h"
#include "engine/physics2d/Rigidbody2D.h"

namespace Valmora::Ostrel::Nodes {

AddForceAtPosition2DTask::~AddForceAtPosition2DTask() = default;

void AddForceAtPosition2DTask::VisitFields(Engine::FieldVisitor& visit) {
    visit.Field("force", force);
    visit.Field("position", position);
    visit.Field("mode", mode);
    // The base holds `target`, so its fields must be visited too.
    Super::VisitFields(visit);
}

bool AddForceAtPosition2DTask::HasKeys() const {
    return AllSet(force, position);
}

void AddForceAtPosition2DTask::Apply(Engine::Rigidbody2D& body) {
    body.AddForceAtPosition(force->GetValue(), position->GetValue(), mode);
}

}  // namespace Valmora::Ostrel::Nodes
