#pragma once

#include "blackboard/Keys.h"
#include "nodes/game_object/SceneObjectTasks.h"

namespace Valmora::Ostrel::Nodes {

/// Stores the topmost ancestor's transform (the transform itself when it has no parent).
class GOGetRootTask final : public TransformReadTask<GOGetRootTask, TransformKey, kObjectOutputFlags> {
    ENGINE_OBJECT(GOGetRootTask, TransformReadTask)

public:
    [[nodiscard]] Engine::Handle<Engine::Transform> Read(const Engine::Transform& source) const {
        return Engine::Handle<Engine::Transform>(const_cast<Engine::Transform&>(source).GetRoot());
    }
};

}  // namespace Valmora::Ostrel::Nodes
