#pragma once

#include <memory>
#include <string>

#include "behaviour_tree/TaskNode.h"
#include "blackboard/Keys.h"
#include "engine/core/Field.h"

namespace Valmora::Ostrel::Nodes {

/// Stores the child at `childIndex` of the transform; fails for an index outside the children.
class GOGetChildTask final : public TaskNode {
    ENGINE_OBJECT(GOGetChildTask, TaskNode)

public:
    void VisitFields(Engine::FieldVisitor& visit) override;

protected:
    State OnUpdate() override;

private:
    std::shared_ptr<TransformKey> transform;
    std::shared_ptr<TransformKey> storeResult;
    std::shared_ptr<IntKey> childIndex;  // may be a local constant
};

}  // namespace Valmora::Ostrel::Nodes
