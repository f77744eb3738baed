#include "nodes/physics/SphereCastTask.h"

#include "engine/core/Field.h"

namespace Valmora::Ostrel::Nodes {

SphereCastTask::~SphereCastTask() = default;

void SphereCastTask::VisitFields(Engine::FieldVisitor& visit) {
    visit.Field("radius", radius);
    Super::VisitFields(visit);
}

bool SphereCastTask::CastAlong(const CastRay3D& ray, Engine::RaycastHit& hit) const {
    return Engine::Physics::SphereCast(ray.origin, radius, ray.direction, hit, maxDistance, cullingLayer,
                                       queryTriggerInteraction);
}

}  // namespace Valmora::Ostrel::Nodes
