#pragma once

#include <memory>

#include "nodes/transform/TransformTasks.h"

namespace Valmora::Ostrel::Nodes {

/// Writes the world (or local) rotation of the transform: as a quaternion into `quaternion`, as
/// Euler angles in degrees (each in [0, 360)) into `vector`, or as those angles into `xAngle`,
/// `yAngle`, `zAngle` (all three needed), as `targetKeyType` says.
class TrfmGetRotationTask final : public TaskNode {
    ENGINE_OBJECT(TrfmGetRotationTask, TaskNode)

public:
    void VisitFields(Engine::FieldVisitor& visit) override;

protected:
    State OnUpdate() override;

private:
    std::shared_ptr<TransformKey> transform;
    Space space = Space::World;
    TrfmRotationKeyType targetKeyType = TrfmRotationKeyType::Quaternion;
    std::shared_ptr<QuaternionKey> quaternion;
    TrfmVectorOutput angles;
};

}  // namespace Valmora::Ostrel::Nodes
