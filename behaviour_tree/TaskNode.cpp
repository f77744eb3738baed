/*
 * Shows a task's one stored setting to a field visitor, then the base class's fields.
 */
#include "behaviour_tree/TaskNode.h"

#include "engine/core/Field.h"

namespace Valmora::Ostrel {

TaskNode::~TaskNode() = default;

void TaskNode::VisitFields(Engine::FieldVisitor& visit) {
    visit.Field("ignoreAbortSelf", ignoreAbortSelf);
    Super::VisitFields(visit);
}

}  // namespace Valmora::Ostrel
