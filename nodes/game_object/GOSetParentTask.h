#pragma once

#include <memory>
#include <string>

#include "behaviour_tree/TaskNode.h"
#include "blackboard/Keys.h"
#include "engine/core/Field.h"

namespace Valmora::Ostrel::Nodes {

/// Makes the transform of `setParent` the parent of `transform`, keeping the world placement; then
/// resets the local position to zero and the local rotation to the identity when asked, in that
/// order. Fails when either key holds no object.
class GOSetParentTask final : public TaskNode {
    ENGINE_OBJECT(GOSetParentTask, TaskNode)

public:
    void VisitFields(Engine::FieldVisitor& visit) override;

protected:
    State OnUpdate() override;

private:
    std::shared_ptr<TransformKey> transform;
    std::shared_ptr<TransformKey> setParent;
    bool resetLocalPosition = false;
    bool resetLocalRotation = false;
};

}  // namespace Valmora::Ostrel::Nodes
