#include "nodes/physics/BoxCastTask.h"

#include "engine/core/Field.h"

namespace Valmora::Ostrel::Nodes {

BoxCastTask::~BoxCastTask() = default;

void BoxCastTask::VisitFields(Engine::FieldVisitor& visit) {
    visit.Field("halfExtents", halfExtents);
    Super::VisitFields(visit);
}

bool BoxCastTask::CastAlong(const CastRay3D& ray, Engine::RaycastHit& hit) const {
    return Engine::Physics::BoxCast(ray.origin, halfExtents, ray.direction, hit,
                                    Engine::Quaternion::Identity(), maxDistance, cullingLayer,
                                    queryTriggerInteraction);
}

}  // namespace Valmora::Ostrel::Nodes
