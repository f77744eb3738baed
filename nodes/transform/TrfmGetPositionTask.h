#pragma once

#include <memory>

#include "nodes/transform/TransformTasks.h"

namespace Valmora::Ostrel::Nodes {

/// Writes the world (or, with `space` local, the local) position of the transform into `vector`,
/// or component by component into `x`, `y`, `z` (all three needed).
class TrfmGetPositionTask final : public TaskNode {
    ENGINE_OBJECT(TrfmGetPositionTask, TaskNode)

public:
    void VisitFields(Engine::FieldVisitor& visit) override;

protected:
    State OnUpdate() override;

private:
    std::shared_ptr<TransformKey> transform;
    Space space = Space::World;
    TrfmVectorKeyType targetKeyType = TrfmVectorKeyType::Vector;
    TrfmVectorOutput output;
};

}  // namespace Valmora::Ostrel::Nodes
