#pragma once

#include <memory>
#include <string>

#include "behaviour_tree/TaskNode.h"
#include "blackboard/Keys.h"
#include "engine/assets/Template.h"
#include "engine/core/Field.h"

namespace Valmora::Ostrel::Nodes {

/// Creates a copy of the template `gameObject` at the world position `position` (the origin without
/// a key) and rotation `rotation` (the identity without one), as a child of the object `refParent`
/// holds (at the top of the scene without one), and stores it in `storeObject` when that is set.
/// Fails without a template.
class GOCreateObjectTask final : public TaskNode {
    ENGINE_OBJECT(GOCreateObjectTask, TaskNode)

public:
    /// "Create Object: " and the template's name, then the position, rotation and parent keys that
    /// are set, one line each.
    [[nodiscard]] std::string GetDescription() const override;
    void VisitFields(Engine::FieldVisitor& visit) override;

protected:
    State OnUpdate() override;

private:
    std::shared_ptr<TransformKey> storeObject;
    std::shared_ptr<Engine::Template> gameObject;
    std::shared_ptr<Vector3Key> position;     // may be a local constant
    std::shared_ptr<QuaternionKey> rotation;  // may be a local constant
    std::shared_ptr<TransformKey> refParent;
};

}  // namespace Valmora::Ostrel::Nodes
