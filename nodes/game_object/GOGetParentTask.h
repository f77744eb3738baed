#pragma once

#include "blackboard/Keys.h"
#include "nodes/game_object/SceneObjectTasks.h"

namespace Valmora::Ostrel::Nodes {

/// Stores the parent transform: none for an object at the top of the scene, still a success.
class GOGetParentTask final : public TransformReadTask<GOGetParentTask, TransformKey, kObjectOutputFlags> {
    ENGINE_OBJECT(GOGetParentTask, TransformReadTask)

public:
    [[nodiscard]] Engine::Handle<Engine::Transform> Read(const Engine::Transform& source) const {
        return Engine::Handle<Engine::Transform>(source.GetParent());
    }
};

}  // namespace Valmora::Ostrel::Nodes
