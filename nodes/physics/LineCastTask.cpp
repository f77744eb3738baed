/*
 * Runs the 3D segment query for LineCast, applying the layer mask and the trigger policy.
 */
#include "nodes/physics/LineCastTask.h"

namespace Valmora::Ostrel::Nodes {

LineCastTask::~LineCastTask() = default;

Engine::GameObject* LineCastTask::CastLine(const Vector& from, const Vector& to) const {
    Engine::RaycastHit hit;
    // HitObject takes hit by reference, so it sees what Linecast wrote.
    return HitObject(Engine::Physics::Linecast(from, to, hit, cullingLayer, queryTriggerInteraction), hit);
}

}  // namespace Valmora::Ostrel::Nodes
