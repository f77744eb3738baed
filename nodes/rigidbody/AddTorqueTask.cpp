/*
 * Applies to a 3D body a torque stored in the task itself. With no key of its own to miss, it
 * keeps the base's `HasKeys`, which returns true.
 */
#include "nodes/rigidbody/AddTorqueTask.h"

#include "engine/core/Field.h"
#include "engine/physics/Rigidbody.h"

namespace Valmora::Ostrel::Nodes {

AddTorqueTask::~AddTorqueTask() = default;

void AddTorqueTask::VisitFields(Engine::FieldVisitor& visit) {
    visit.Field("torque", torque);
    visit.Field("mode", mode);
    Super::VisitFields(visit);
}

void AddTorqueTask::Apply(Engine::Rigidbody& body) {
    body.AddTorque(torque, mode);
}

}  // namespace Valmora::Ostrel::Nodes
