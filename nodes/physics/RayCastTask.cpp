/*
 * Runs the 3D ray query along the ray it is given, within maxDistance.
 */
#include "nodes/physics/RayCastTask.h"

namespace Valmora::Ostrel::Nodes {

RayCastTask::~RayCastTask() = default;

Engine::GameObject* RayCastTask::CastAlong(const Ray& ray) const {
    Engine::RaycastHit hit;
    // hit is bound by reference, so HitObject reads it after Raycast has filled it.
    return HitObject(Engine::Physics::Raycast(ray.origin, ray.direction, hit, maxDistance, cullingLayer,
                                              queryTriggerInteraction),
                     hit);
}

}  // namespace Valmora::Ostrel::Nodes
