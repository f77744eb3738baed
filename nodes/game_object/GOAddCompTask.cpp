/*
 * Asks the object to attach the given component class and reports a null result as failure.
 */
#include "nodes/game_object/GOAddCompTask.h"

#include "engine/scene/GameObject.h"

namespace Valmora::Ostrel::Nodes {

bool GOAddCompTask::Act(Engine::GameObject& object, const Engine::TypeInfo& componentClass) {
    return object.AddComponent(componentClass) != nullptr;
}

}  // namespace Valmora::Ostrel::Nodes
