#pragma once

#include "nodes/game_object/ComponentByNameTask.h"

namespace Valmora::Ostrel::Nodes {

/// Destroys (at the end of the frame) the first component of the scene object that is of the class
/// named by `componentType` or derives from it. Fails for a name that names no component class, when
/// the object has no such component, or when `transform` holds no object.
class GODestroyCompTask final : public ComponentByNameTask {
    ENGINE_OBJECT(GODestroyCompTask, ComponentByNameTask)

protected:
    [[nodiscard]] bool Act(Engine::GameObject& object, const Engine::TypeInfo& componentClass) override;
};

}  // namespace Valmora::Ostrel::Nodes
