#include "nodes/rigidbody/AddRelativeForce2DTask.h"

#include "engine/core/Field.h"
#include "engine/physics2d/Rigidbody2D.h"

namespace Valmora::Ostrel::Nodes {

AddRelativeForce2DTask::~AddRelativeForce2DTask() = default;

void AddRelativeForce2DTask::VisitFields(Engine::FieldVisitor& visit) {
    visit.Field("relativeForce", relativeForce);
    visit.Field("mode", mode);
    Super::VisitFields(visit);
}

bool AddRelativeForce2DTask::HasKeys() const {
    return AllSet(relativeForce);
}

void AddRelativeForce2DTask::Apply(Engine::Rigidbody2D& body) {
    body.AddRelativeForce(relativeForce->GetValue(), mode);
}

}  // namespace Valmora::Ostrel::Nodes
