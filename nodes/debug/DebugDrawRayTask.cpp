/*
 * Draws one ray per update, from a position read out of a general key along the value of a vector
 * key.
 */
#include "nodes/debug/DebugDrawRayTask.h"

#include "blackboard/KeyUtilities.h"
#include "engine/core/Field.h"
#include "engine/present/DebugDraw.h"

namespace Valmora::Ostrel::Nodes {

DebugDrawRayTask::~DebugDrawRayTask() = default;

void DebugDrawRayTask::VisitFields(Engine::FieldVisitor& visit) {
    visit.Field("from", from);
    visit.Field("direction", direction);
    visit.Field("color", color);
    Super::VisitFields(visit);
}

State DebugDrawRayTask::OnUpdate() {
    if (!from || !direction) return State::Failure;
    // Stays at the origin when the position cannot be read; the ray is still drawn and the task
    // still succeeds.
    Engine::Vector3 origin;
    (void)KeyUtilities::TryGetPosition(from.get(), origin);
    Engine::DebugDraw::Ray(origin, direction->GetValue(), color);
    return State::Success;
}

}  // namespace Valmora::Ostrel::Nodes
