#include "nodes/physics/LineCastTask.h"

#include "blackboard/KeyUtilities.h"
#include "engine/core/Field.h"

namespace Valmora::Ostrel::Nodes {

LineCastTask::~LineCastTask() = default;

void LineCastTask::VisitFields(Engine::FieldVisitor& visit) {
    visit.Field("start", start);
    visit.Field("end", end);
    Super::VisitFields(visit);
}

Engine::Vector3 LineCastTask::EndPosition() const {
    Engine::Vector3 position;
    (void)KeyUtilities::TryGetPosition3D(end, position);
    return position;
}

CastRay3D LineCastTask::CalculateRay() const {
    Engine::Vector3 from;
    (void)KeyUtilities::TryGetPosition3D(start, from);
    return CastRay3D::Towards(from, EndPosition());
}

Engine::GameObject* LineCastTask::Cast() {
    const CastRay3D ray = CalculateRay();
    Engine::RaycastHit hit;
    const bool found =
        Engine::Physics::Linecast(ray.origin, EndPosition(), hit, cullingLayer, queryTriggerInteraction);
    return found ? hit.GetGameObject() : nullptr;
}

}  // namespace Valmora::Ostrel::Nodes
