/*
 * Builds a ray from the origin and direction keys and lets the subclass's CastAlong run the 3D
 * query, turning its result into the object hit.
 */
#include "nodes/physics/DirectedCastTask.h"

#include "blackboard/KeyUtilities.h"
#include "engine/core/Field.h"

namespace Valmora::Ostrel::Nodes {

DirectedCastTask::~DirectedCastTask() = default;

void DirectedCastTask::VisitFields(Engine::FieldVisitor& visit) {
    visit.Field("origin", origin);
    visit.Field("direction", direction);
    visit.Field("maxDistance", maxDistance);
    Super::VisitFields(visit);
}

// Origin (0, 0, 0) and aim point (0, 0, 8) give direction (0, 0, 1). The length of 8 is not kept;
// maxDistance alone sets the reach.
CastRay3D DirectedCastTask::CalculateRay() const {
    Engine::Vector3 from;
    (void)KeyUtilities::TryGetPosition3D(origin, from);  // the world origin when it gives none
    Engine::Vector3 aim;
    if (!KeyUtilities::TryGetPosition3D(direction, aim)) return {from, Engine::Vector3::Zero()};
    return CastRay3D::Towards(from, aim);
}

Engine::GameObject* DirectedCastTask::Cast() {
    const CastRay3D ray = CalculateRay();
    if (!ray.HasDirection()) return nullptr;
    // CastAlong fills this in, and it is read only when the call returns true.
    Engine::RaycastHit hit;
    return CastAlong(ray, hit) ? hit.GetGameObject() : nullptr;
}

}  // namespace Valmora::Ostrel::Nodes
