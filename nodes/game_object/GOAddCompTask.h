#pragma once

#include <memory>
#include <string>
#include "behaviour_tree/TaskNode.h"
#include "blackboard/Keys.h"
#include "engine/core/Field.h"

namespace Valmora::Ostrel::Nodes {

/// Adds a new component of the class named by `componentType` (a registered component class, by
/// its class name) to the scene object. Fails when the name names no component class that can be
/// added (an unknown name, an abstract class, a transform), or when `transform` holds no object.
class GOAddCompTask final : public TaskNode {
    ENGINE_OBJECT(GOAddCompTask, TaskNode)

public:
    void VisitFields(Engine::FieldVisitor& visit) override;

protected:
    State OnUpdate() override;

private:
    std::shared_ptr<TransformKey> transform;
    std::shared_ptr<StringKey> componentType;  // may be a local constant
};

}  // namespace Valmora::Ostrel::Nodes
