#include "nodes/physics/SphereCast2DTask.h"

#include "engine/core/Field.h"

namespace Valmora::Ostrel::Nodes {

SphereCast2DTask::~SphereCast2DTask() = default;

void SphereCast2DTask::VisitFields(Engine::FieldVisitor& visit) {
    visit.Field("radius", radius);
    Super::VisitFields(visit);
}

Engine::RaycastHit2D SphereCast2DTask::CastAlong(const CastRay2D& ray) const {
    return Engine::Physics2D::CircleCast(ray.origin, radius, ray.direction, maxDistance, cullingLayer);
}

}  // namespace Valmora::Ostrel::Nodes
