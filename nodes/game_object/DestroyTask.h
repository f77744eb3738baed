#pragma once

#include <memory>
#include <string>

#include "behaviour_tree/TaskNode.h"
#include "blackboard/Keys.h"
#include "engine/core/Field.h"

namespace Valmora::Ostrel::Nodes {

/// Destroys the scene object of `target` at the end of the frame.
///
/// Superseded by the destroy-object task; kept so that older trees still load, and hidden from the
/// creation menu.
class [[deprecated("Use Destroy Object task instead")]] DestroyTask final : public TaskNode {
    ENGINE_OBJECT(DestroyTask, TaskNode)

public:
    /// "Destroy: " and the text of the `target` key (or "None").
    [[nodiscard]] std::string GetDescription() const override;
    void VisitFields(Engine::FieldVisitor & visit) override;

protected:
    State OnUpdate() override;

private:
    std::shared_ptr<TransformKey> target;  // may be a local constant
};

}  // namespace Valmora::Ostrel::Nodes
