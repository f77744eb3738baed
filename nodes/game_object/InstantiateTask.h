#pragma once

#include <memory>
#include <string>

#include "behaviour_tree/TaskNode.h"
#include "blackboard/Keys.h"
#include "engine/assets/Template.h"
#include "engine/core/Field.h"

namespace Valmora::Ostrel::Nodes {

/// Creates a copy of `objectToInstantiate` as `GOCreateObjectTask` does, without storing it.
///
/// Superseded by the create-object task; kept so that older trees still load, and hidden from the
/// creation menu.
class [[deprecated("Use Create Object task instead")]] InstantiateTask final : public TaskNode {
    ENGINE_OBJECT(InstantiateTask, TaskNode)

public:
    /// "Instantiate: " and the template's name, then the keys that are set, one line each.
    [[nodiscard]] std::string GetDescription() const override;
    void VisitFields(Engine::FieldVisitor & visit) override;

protected:
    State OnUpdate() override;

private:
    std::shared_ptr<Engine::Template> objectToInstantiate;
    std::shared_ptr<Vector3Key> position;     // may be a local constant
    std::shared_ptr<QuaternionKey> rotation;  // may be a local constant
    std::shared_ptr<TransformKey> objectParent;
};

}  // namespace Valmora::Ostrel::Nodes
