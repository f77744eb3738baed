#pragma once

#include <memory>
#include <string>

#include "behaviour_tree/TaskNode.h"
#include "blackboard/Key.h"

namespace Valmora::Ostrel::Nodes {

/// Finds an active scene object named `objectName` and stores it in `key`: its transform in a
/// transform key, its world position in a `Vector3Key` (a key of another class is left as it
/// is). Fails without a key or when no active object has that name.
///
/// Superseded by the scene-object find task; kept so that older trees still load, and hidden
/// from the creation menu. The search walks the loaded scenes by name on every tick, so it
/// does not belong in a tree that runs it every frame.
class [[deprecated("Use Find task instead")]] FindTransformTask final : public TaskNode {
    ENGINE_OBJECT(FindTransformTask, TaskNode)

public:
    FindTransformTask() = default;
    ~FindTransformTask() override;

    [[nodiscard]] const std::shared_ptr<Key>& GetKey() const {
        return key;
    }
    void SetKey(std::shared_ptr<Key> value) {
        key = std::move(value);
    }
    [[nodiscard]] const std::string& GetObjectName() const {
        return objectName;
    }
    void SetObjectName(std::string value) {
        objectName = std::move(value);
    }

    void VisitFields(Engine::FieldVisitor & visit) override;

protected:
    State OnUpdate() override;

private:
    std::shared_ptr<Key> key;  // a transform key or a Vector3Key; a blackboard key
    std::string objectName;
};

}  // namespace Valmora::Ostrel::Nodes
