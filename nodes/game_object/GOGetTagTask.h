/*
 * Works like GOGetNameTask with the tag in place of the name: Read goes through the transform's
 * object and hands back a string by value.
 */
#pragma once

#include "blackboard/Keys.h"
#include "engine/scene/GameObject.h"
#include "nodes/game_object/SceneObjectTasks.h"

namespace Valmora::Ostrel::Nodes {

/// Stores the scene object's tag.
class GOGetTagTask final : public TransformReadTask<GOGetTagTask, StringKey> {
    ENGINE_OBJECT(GOGetTagTask, TransformReadTask)

public:
    [[nodiscard]] std::string Read(const Engine::Transform& source) const {
        return source.GetGameObject().GetTag();
    }
};

}  // namespace Valmora::Ostrel::Nodes
