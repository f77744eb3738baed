/*
 * Resolves an object and a component class from two keys, then leaves the work to the derived
 * task's Act, whose boolean becomes the task's result.
 */
#include "nodes/game_object/ComponentByNameTask.h"

#include "engine/core/Field.h"
#include "engine/scene/GameObject.h"
#include "nodes/game_object/SceneObjectTasks.h"

namespace Valmora::Ostrel::Nodes {

void ComponentByNameTask::VisitFields(Engine::FieldVisitor& visit) {
    visit.Field("transform", transform, Engine::kFieldNonLocal);
    visit.Field("componentType", componentType);
    Super::VisitFields(visit);
}

State ComponentByNameTask::OnUpdate() {
    Engine::Transform* target = TransformIn(transform);
    if (!target || !componentType) return State::Failure;
    const Engine::TypeInfo* type = FindComponentType(componentType->GetValue());
    // An unresolved name fails the task here, so Act can take the class by reference.
    if (!type) return State::Failure;
    return Act(target->GetGameObject(), *type) ? State::Success : State::Failure;
}

}  // namespace Valmora::Ostrel::Nodes
