#pragma once

#include <memory>
#include <string>
#include "behaviour_tree/TaskNode.h"
#include "blackboard/Keys.h"
#include "engine/core/Field.h"

namespace Valmora::Ostrel::Nodes {

/// Destroys (at the end of the frame) the first component of the scene object that is of the class
/// named by `componentType` or derives from it. Fails for a name that names no component class, when
/// the object has no such component, or when `transform` holds no object.
class GODestroyCompTask final : public TaskNode {
    ENGINE_OBJECT(GODestroyCompTask, TaskNode)

public:
    void VisitFields(Engine::FieldVisitor& visit) override;

protected:
    State OnUpdate() override;

private:
    std::shared_ptr<TransformKey> transform;
    std::shared_ptr<StringKey> componentType;  // may be a local constant
};

}  // namespace Valmora::Ostrel::Nodes
