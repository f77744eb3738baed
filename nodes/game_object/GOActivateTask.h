#pragma once

#include <memory>
#include <string>

#include "behaviour_tree/TaskNode.h"
#include "blackboard/Keys.h"
#include "engine/core/Field.h"

namespace Valmora::Ostrel::Nodes {

/// Sets the scene object's own active flag to `activate`; without an `activate` key the object
/// is deactivated. Fails when `transform` holds no object.
class GOActivateTask final : public TaskNode {
    ENGINE_OBJECT(GOActivateTask, TaskNode)

public:
    void VisitFields(Engine::FieldVisitor& visit) override;

protected:
    State OnUpdate() override;

private:
    std::shared_ptr<TransformKey> transform;
    std::shared_ptr<BoolKey> activate;  // may be a local constant
};

}  // namespace Valmora::Ostrel::Nodes
