#include "nodes/game_object/GOAddCompTask.h"

#include "engine/scene/GameObject.h"
#include "nodes/game_object/SceneObjectTasks.h"

namespace Valmora::Ostrel::Nodes {

void GOAddCompTask::VisitFields(Engine::FieldVisitor& visit) {
    visit.Field("transform", transform, Engine::kFieldNonLocal);
    visit.Field("componentType", componentType);
    Super::VisitFields(visit);
}

State GOAddCompTask::OnUpdate() {
    Engine::Transform* target = TransformIn(transform);
    if (!target || !componentType) return State::Failure;
    const Engine::TypeInfo* type = FindComponentType(componentType->GetValue());
    if (!type) return State::Failure;
    return target->GetGameObject().AddComponent(*type) ? State::Success : State::Failure;
}

}  // namespace Valmora::Ostrel::Nodes
