/*
 * Turns the two keys into a ray and hands it to the subclass's CastAlong, so a subclass supplies
 * only the physics query itself.
 */
#include "nodes/physics/DirectedCast2DTask.h"

#include "blackboard/KeyUtilities.h"
#include "engine/core/Field.h"

namespace Valmora::Ostrel::Nodes {

DirectedCast2DTask::~DirectedCast2DTask() = default;

void DirectedCast2DTask::VisitFields(Engine::FieldVisitor& visit) {
    visit.Field("origin", origin);
    visit.Field("direction", direction);
    visit.Field("maxDistance", maxDistance);
    Super::VisitFields(visit);
}

// With origin (1, 2) and aim point (4, 6) the direction is (0.6, 0.8). The distance of 5 is
// dropped, so the cast can run past the aim point, up to maxDistance.
CastRay2D DirectedCast2DTask::CalculateRay() const {
    Engine::Vector2 from;
    (void)KeyUtilities::TryGetPosition2D(origin, from);  // (0, 0) when it gives none
    Engine::Vector2 aim;
    if (!KeyUtilities::TryGetPosition2D(direction, aim)) return {from, Engine::Vector2::Zero()};
    return CastRay2D::Towards(from, aim);
}

Engine::GameObject* DirectedCast2DTask::Cast() {
    const CastRay2D ray = CalculateRay();
    // CastAlong expects a ray with a direction, so a zero one is turned into a miss here.
    return ray.HasDirection() ? HitObject(CastAlong(ray)) : nullptr;
}

}  // namespace Valmora::Ostrel::Nodes
