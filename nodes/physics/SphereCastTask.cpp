/*
 * Sweeps a sphere along the ray it is given, adding a radius field to the inherited cast settings.
 */
#include "nodes/physics/SphereCastTask.h"

#include "engine/core/Field.h"

namespace Valmora::Ostrel::Nodes {

SphereCastTask::~SphereCastTask() = default;

void SphereCastTask::VisitFields(Engine::FieldVisitor& visit) {
    visit.Field("radius", radius);
    Super::VisitFields(visit);
}

Engine::GameObject* SphereCastTask::CastAlong(const Ray& ray) const {
    Engine::RaycastHit hit;
    // The radius comes between origin and direction. HitObject reads hit only once SphereCast has
    // returned.
    return HitObject(Engine::Physics::SphereCast(ray.origin, radius, ray.direction, hit, maxDistance,
                                                 cullingLayer, queryTriggerInteraction),
                     hit);
}

}  // namespace Valmora::Ostrel::Nodes
