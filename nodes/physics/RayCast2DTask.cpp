/*
 * Runs the 2D ray query along the ray it is given, limited by maxDistance and cullingLayer.
 */
#include "nodes/physics/RayCast2DTask.h"

namespace Valmora::Ostrel::Nodes {

RayCast2DTask::~RayCast2DTask() = default;

Engine::GameObject* RayCast2DTask::CastAlong(const Ray& ray) const {
    return HitObject(Engine::Physics2D::Raycast(ray.origin, ray.direction, maxDistance, cullingLayer));
}

}  // namespace Valmora::Ostrel::Nodes
