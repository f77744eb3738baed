#pragma once

#include <memory>
#include <string>

#include "behaviour_tree/TaskNode.h"
#include "blackboard/Keys.h"
#include "engine/core/Field.h"

namespace Valmora::Ostrel::Nodes {

/// Stores the distance between the world positions of `transform` and `target`.
class GOGetDistanceTask final : public TaskNode {
    ENGINE_OBJECT(GOGetDistanceTask, TaskNode)

public:
    void VisitFields(Engine::FieldVisitor& visit) override;

protected:
    State OnUpdate() override;

private:
    std::shared_ptr<TransformKey> transform;
    std::shared_ptr<TransformKey> target;
    std::shared_ptr<FloatKey> storeResult;
};

}  // namespace Valmora::Ostrel::Nodes
