#include "nodes/rigidbody/AddForceTask.h"

#include "engine/core/Field.h"
#include "engine/physics/Rigidbody.h"

namespace Valmora::Ostrel::Nodes {

AddForceTask::~AddForceTask() = default;

void AddForceTask::VisitFields(Engine::FieldVisitor& visit) {
    visit.Field("force", force);
    visit.Field("mode", mode);
    Super::VisitFields(visit);
}

bool AddForceTask::HasKeys() const {
    return AllSet(force);
}

void AddForceTask::Apply(Engine::Rigidbody& body) {
    body.AddForce(force->GetValue(), mode);
}

}  // namespace Valmora::Ostrel::Nodes
