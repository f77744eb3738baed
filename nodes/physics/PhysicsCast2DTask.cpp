/*
 * Gives the 2D casts their shared layer mask field and the step from a raw hit to the object it
 * belongs to.
 */
#include "nodes/physics/PhysicsCast2DTask.h"

#include "engine/core/Field.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace Valmora::Ostrel::Nodes {

PhysicsCast2DTask::~PhysicsCast2DTask() = default;

void PhysicsCast2DTask::VisitFields(Engine::FieldVisitor& visit) {
    visit.Field("cullingLayer", cullingLayer);
    Super::VisitFields(visit);
}

Engine::GameObject* PhysicsCast2DTask::HitObject(const Engine::RaycastHit2D& hit) {
    // A miss and a hit without a transform both end as null, tested before the transform is
    // dereferenced.
    Engine::Transform* transform = hit ? hit.GetTransform() : nullptr;
    return transform ? &transform->GetGameObject() : nullptr;
}

}  // namespace Valmora::Ostrel::Nodes
