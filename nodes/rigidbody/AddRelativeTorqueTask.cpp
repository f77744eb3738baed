#include "nodes/rigidbody/AddRelativeTorqueTask.h"

#include "engine/core/Field.h"
#include "engine/physics/Rigidbody.h"

namespace Valmora::Ostrel::Nodes {

AddRelativeTorqueTask::~AddRelativeTorqueTask() = default;

void AddRelativeTorqueTask::VisitFields(Engine::FieldVisitor& visit) {
    visit.Field("torque", torque);
    visit.Field("mode", mode);
    Super::VisitFields(visit);
}

bool AddRelativeTorqueTask::HasKeys() const {
    return AllSet(torque);
}

void AddRelativeTorqueTask::Apply(Engine::Rigidbody& body) {
    body.AddRelativeTorque(torque->GetValue(), mode);
}

}  // namespace Valmora::Ostrel::Nodes
