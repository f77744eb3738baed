#include "nodes/physics/LineCast2DTask.h"

#include "blackboard/KeyUtilities.h"
#include "engine/core/Field.h"

namespace Valmora::Ostrel::Nodes {

LineCast2DTask::~LineCast2DTask() = default;

void LineCast2DTask::VisitFields(Engine::FieldVisitor& visit) {
    visit.Field("start", start);
    visit.Field("end", end);
    Super::VisitFields(visit);
}

Engine::Vector2 LineCast2DTask::EndPosition() const {
    Engine::Vector2 position;
    (void)KeyUtilities::TryGetPosition2D(end, position);
    return position;
}

CastRay2D LineCast2DTask::CalculateRay() const {
    Engine::Vector2 from;
    (void)KeyUtilities::TryGetPosition2D(start, from);
    return CastRay2D::Towards(from, EndPosition());
}

Engine::GameObject* LineCast2DTask::Cast() {
    return HitObject(Engine::Physics2D::Linecast(CalculateRay().origin, EndPosition(), cullingLayer));
}

}  // namespace Valmora::Ostrel::Nodes
