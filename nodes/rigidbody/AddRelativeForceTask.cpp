#include "nodes/rigidbody/AddRelativeForceTask.h"

#include "engine/core/Field.h"
#include "engine/physics/Rigidbody.h"

namespace Valmora::Ostrel::Nodes {

AddRelativeForceTask::~AddRelativeForceTask() = default;

void AddRelativeForceTask::VisitFields(Engine::FieldVisitor& visit) {
    visit.Field("force", force);
    visit.Field("mode", mode);
    Super::VisitFields(visit);
}

bool AddRelativeForceTask::HasKeys() const {
    return AllSet(force);
}

void AddRelativeForceTask::Apply(Engine::Rigidbody& body) {
    body.AddRelativeForce(force->GetValue(), mode);
}

}  // namespace Valmora::Ostrel::Nodes
