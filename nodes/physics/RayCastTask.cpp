#include "nodes/physics/RayCastTask.h"

namespace Valmora::Ostrel::Nodes {

RayCastTask::~RayCastTask() = default;

bool RayCastTask::CastAlong(const CastRay3D& ray, Engine::RaycastHit& hit) const {
    return Engine::Physics::Raycast(ray.origin, ray.direction, hit, maxDistance, cullingLayer,
                                    queryTriggerInteraction);
}

}  // namespace Valmora::Ostrel::Nodes
