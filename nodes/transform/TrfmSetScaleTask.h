#pragma once

#include <memory>

#include "nodes/transform/TransformTasks.h"

namespace Valmora::Ostrel::Nodes {

/// Reads the scale of the transform, despite the name: the overall world scale (with `space`
/// world) or the local scale, into `vector` or into `xScale`, `yScale`, `zScale` (all three
/// needed). The transform is left as it is.
class TrfmSetScaleTask final : public TaskNode {
    ENGINE_OBJECT(TrfmSetScaleTask, TaskNode)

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
