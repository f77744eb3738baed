/*
 * Sweeps a circle along the ray it is given and exposes the radius as a field of its own, ahead of
 * the inherited ones.
 */
#include "nodes/physics/SphereCast2DTask.h"

#include "engine/core/Field.h"

namespace Valmora::Ostrel::Nodes {

SphereCast2DTask::~SphereCast2DTask() = default;

void SphereCast2DTask::VisitFields(Engine::FieldVisitor& visit) {
    visit.Field("radius", radius);
    Super::VisitFields(visit);
}

Engine::GameObject* SphereCast2DTask::CastAlong(const Ray& ray) const {
    // The 2D shape is a circle, despite the class name.
    return HitObject(
        Engine::Physics2D::CircleCast(ray.origin, radius, ray.direction, maxDistance, cullingLayer));
}

}  // namespace Valmora::Ostrel::Nodes
