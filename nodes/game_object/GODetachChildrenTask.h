#pragma once

#include <memory>
#include <string>

#include "behaviour_tree/TaskNode.h"
#include "blackboard/Keys.h"
#include "engine/core/Field.h"

namespace Valmora::Ostrel::Nodes {

/// Gives every child of the transform no parent, keeping their world placement.
class GODetachChildrenTask final : public TaskNode {
    ENGINE_OBJECT(GODetachChildrenTask, TaskNode)

public:
    void VisitFields(Engine::FieldVisitor& visit) override;

protected:
    State OnUpdate() override;

private:
    std::shared_ptr<TransformKey> transform;
};

}  // namespace Valmora::Ostrel::Nodes
