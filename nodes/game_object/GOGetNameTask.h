/*
 * Passes itself and StringKey to the base template and supplies a Read that goes from the
 * transform to its object and returns the name by value.
 */
#pragma once

#include "blackboard/Keys.h"
#include "engine/scene/GameObject.h"
#include "nodes/game_object/SceneObjectTasks.h"

namespace Valmora::Ostrel::Nodes {

/// Stores the scene object's name.
class GOGetNameTask final : public TransformReadTask<GOGetNameTask, StringKey> {
    ENGINE_OBJECT(GOGetNameTask, TransformReadTask)

public:
    [[nodiscard]] std::string Read(const Engine::Transform& source) const {
        return source.GetGameObject().GetName();
    }
};

}  // namespace Valmora::Ostrel::Nodes
