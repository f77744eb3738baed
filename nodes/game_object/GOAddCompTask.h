#pragma once

#include "nodes/game_object/ComponentByNameTask.h"

namespace Valmora::Ostrel::Nodes {

/// Adds a new component of the class named by `componentType` (a registered component class, by
/// its class name) to the scene object. Fails when the name names no component class that can be
/// added (an unknown name, an abstract class, a transform), or when `transform` holds no object.
class GOAddCompTask final : public ComponentByNameTask {
    ENGINE_OBJECT(GOAddCompTask, ComponentByNameTask)

protected:
    [[nodiscard]] bool Act(Engine::GameObject& object, const Engine::TypeInfo& componentClass) override;
};

}  // namespace Valmora::Ostrel::Nodes
