#include "nodes/debug/DebugDrawLineTask.h"

#include "blackboard/KeyUtilities.h"
#include "engine/core/Field.h"
#include "engine/present/DebugDraw.h"

namespace Valmora::Ostrel::Nodes {

DebugDrawLineTask::~DebugDrawLineTask() = default;

void DebugDrawLineTask::VisitFields(Engine::FieldVisitor& visit) {
    visit.Field("from", from);
    visit.Field("to", to);
    visit.Field("color", color);
    Super::VisitFields(visit);
}

State DebugDrawLineTask::OnUpdate() {
    if (!from || !to) return State::Failure;
    // A position that cannot be read stays at the origin: the line still shows that the task
    // ran, which is what a debugging designer looks for.
    Engine::Vector3 start;
    Engine::Vector3 end;
    (void)KeyUtilities::TryGetPosition(from.get(), start);
    (void)KeyUtilities::TryGetPosition(to.get(), end);
    Engine::DebugDraw::Line(start, end, color);
    return State::Success;
}

}  // namespace Valmora::Ostrel::Nodes
