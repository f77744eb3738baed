#pragma once

#include "blackboard/Keys.h"
#include "nodes/game_object/SceneObjectTasks.h"

namespace Valmora::Ostrel::Nodes {

/// Stores the number of direct children of the transform, as a float.
class GOGetChildCountTask final : public TransformReadTask<GOGetChildCountTask, FloatKey> {
    ENGINE_OBJECT(GOGetChildCountTask, TransformReadTask)

public:
    [[nodiscard]] float Read(const Engine::Transform& source) const {
        return static_cast<float>(source.GetChildCount());
    }
};

}  // namespace Valmora::Ostrel::Nodes
