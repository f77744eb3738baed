#include "nodes/game_object/GODestroyCompTask.h"

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "nodes/game_object/SceneObjectTasks.h"

namespace Valmora::Ostrel::Nodes {

void GODestroyCompTask::VisitFields(Engine::FieldVisitor& visit) {
    visit.Field("transform", transform, Engine::kFieldNonLocal);
    visit.Field("componentType", componentType);
    Super::VisitFields(visit);
}

State GODestroyCompTask::OnUpdate() {
    Engine::Transform* target = TransformIn(transform);
    if (!target || !componentType) return State::Failure;
    const Engine::TypeInfo* type = FindComponentType(componentType->GetValue());
    if (!type) return State::Failure;
    for (const auto& component : target->GetGameObject().GetComponents()) {
        if (component->GetType().IsSubclassOf(*type)) {
            Engine::Destroy(component.get());
            return State::Success;
        }
    }
    return State::Failure;
}

}  // namespace Valmora::Ostrel::Nodes
