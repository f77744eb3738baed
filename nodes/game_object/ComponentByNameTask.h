#pragma once

#include <memory>

#include "behaviour_tree/TaskNode.h"
#include "blackboard/Keys.h"

namespace Engine {
class GameObject;
class TypeInfo;
}  // namespace Engine

namespace Valmora::Ostrel::Nodes {

/// The base of the tasks that name a component class in text: the object of `transform` and the
/// class `componentType` names (see `FindComponentType`), handed to `Act`. Fails when either is
/// missing, or when `Act` does.
class ComponentByNameTask : public TaskNode {
    ENGINE_OBJECT(ComponentByNameTask, TaskNode)

public:
    void VisitFields(Engine::FieldVisitor& visit) override;

protected:
    State OnUpdate() final;

    /// Does the task's work with a component class of `object`; false fails the task.
    [[nodiscard]] virtual bool Act(Engine::GameObject& object, const Engine::TypeInfo& componentClass) = 0;

private:
    std::shared_ptr<TransformKey> transform;
    std::shared_ptr<StringKey> componentType;  // may be a local constant
};

}  // namespace Valmora::Ostrel::Nodes
