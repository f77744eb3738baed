#include "nodes/rigidbody/AddForce2DTask.h"

#include "engine/core/Field.h"
#include "engine/physics2d/Rigidbody2D.h"

namespace Valmora::Ostrel::Nodes {

AddForce2DTask::~AddForce2DTask() = default;

void AddForce2DTask::VisitFields(Engine::FieldVisitor& visit) {
    visit.Field("force", force);
    visit.Field("mode", mode);
    Super::VisitFields(visit);
}

bool AddForce2DTask::HasKeys() const {
    return AllSet(force);
}

void AddForce2DTask::Apply(Engine::Rigidbody2D& body) {
    body.AddForce(force->GetValue(), mode);
}

}  // namespace Valmora::Ostrel::Nodes
