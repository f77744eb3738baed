#include "nodes/physics/RayCast2DTask.h"

namespace Valmora::Ostrel::Nodes {

RayCast2DTask::~RayCast2DTask() = default;

Engine::RaycastHit2D RayCast2DTask::CastAlong(const CastRay2D& ray) const {
    return Engine::Physics2D::Raycast(ray.origin, ray.direction, maxDistance, cullingLayer);
}

}  // namespace Valmora::Ostrel::Nodes
