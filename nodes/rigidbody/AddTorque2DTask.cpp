#include "nodes/rigidbody/AddTorque2DTask.h"

#include "engine/core/Field.h"
#include "engine/physics2d/Rigidbody2D.h"

namespace Valmora::Ostrel::Nodes {

AddTorque2DTask::~AddTorque2DTask() = default;

void AddTorque2DTask::VisitFields(Engine::FieldVisitor& visit) {
    visit.Field("torque", torque);
    visit.Field("mode", mode);
    Super::VisitFields(visit);
}

bool AddTorque2DTask::HasKeys() const {
    return AllSet(torque);
}

void AddTorque2DTask::Apply(Engine::Rigidbody2D& body) {
    body.AddTorque(torque->GetValue(), mode);
}

}  // namespace Valmora::Ostrel::Nodes
