/*
 * Sweeps a capsule placed by two point keys along a third key's vector. It does not share the
 * directed casts' base, so it declares its own maxDistance and does its own check for a zero
 * direction.
 */
#include "nodes/physics/CapsuleCastTask.h"

#include "engine/core/Field.h"

namespace Valmora::Ostrel::Nodes {

CapsuleCastTask::~CapsuleCastTask() = default;

void CapsuleCastTask::VisitFields(Engine::FieldVisitor& visit) {
    visit.Field("point1", point1);
    visit.Field("point2", point2);
    visit.Field("direction", direction);
    visit.Field("radius", radius);
    visit.Field("maxDistance", maxDistance);
    Super::VisitFields(visit);
}

// The keys are dereferenced unchecked, which relies on HasKeys having passed in CastTask's update.
Engine::GameObject* CapsuleCastTask::Cast() {
    const Engine::Vector3 along = direction->GetValue();
    if (along == Engine::Vector3::Zero()) return nullptr;
    Engine::RaycastHit hit;
    const bool found = Engine::Physics::CapsuleCast(point1->GetValue(), point2->GetValue(), radius, along,
                                                    hit, maxDistance, cullingLayer, queryTriggerInteraction);
    return found ? hit.GetGameObject() : nullptr;
}

}  // namespace Valmora::Ostrel::Nodes
