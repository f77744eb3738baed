/*
 * Walks the object's components in list order and requests destruction of the first match.
 */
#include "nodes/game_object/GODestroyCompTask.h"

#include "engine/core/Type.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

namespace Valmora::Ostrel::Nodes {

bool GODestroyCompTask::Act(Engine::GameObject& object, const Engine::TypeInfo& componentClass) {
    for (const auto& component : object.GetComponents()) {
        if (component->GetType().IsSubclassOf(componentClass)) {
            // Returning at once limits a run to one component, so a second match stays until the
            // task runs again.
            Engine::Destroy(component.get());
            return true;
        }
    }
    return false;
}

}  // namespace Valmora::Ostrel::Nodes
