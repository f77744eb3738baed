/*
 * Supplies the box sweep for the 3D directed cast, whose base class builds the ray.
 */
#include "nodes/physics/BoxCastTask.h"

#include "engine/core/Field.h"

namespace Valmora::Ostrel::Nodes {

BoxCastTask::~BoxCastTask() = default;

void BoxCastTask::VisitFields(Engine::FieldVisitor& visit) {
    visit.Field("halfExtents", halfExtents);
    Super::VisitFields(visit);
}

// Half extents run from the centre to each face, so the default of 1 per axis sweeps a box 2 units
// wide.
Engine::GameObject* BoxCastTask::CastAlong(const Ray& ray) const {
    Engine::RaycastHit hit;
    return HitObject(
        Engine::Physics::BoxCast(ray.origin, halfExtents, ray.direction, hit, Engine::Quaternion::Identity(),
                                 maxDistance, cullingLayer, queryTriggerInteraction),
        hit);
}

}  // namespace Valmora::Ostrel::Nodes
