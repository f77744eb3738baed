#pragma once

#include <memory>

#include "nodes/transform/TransformTasks.h"

namespace Valmora::Ostrel::Nodes {

/// Stores in `storeAngle` the angle in degrees, 0 to 180, between the transform's forward axis and
/// the direction to `target` (a transform key or a position key); the side is not told. With
/// `ignoreHeight` both directions are flattened onto the ground plane first, so a target straight
/// above gives 0. Fails without a key or when a transform key holds no object.
class TrfmGetAngleToTargetTask final : public TaskNode {
    ENGINE_OBJECT(TrfmGetAngleToTargetTask, TaskNode)

public:
    void VisitFields(Engine::FieldVisitor& visit) override;

protected:
    State OnUpdate() override;

private:
    std::shared_ptr<TransformKey> transform;
    std::shared_ptr<Key> target;  // a transform key or a Vector3Key
    std::shared_ptr<FloatKey> storeAngle;
    bool ignoreHeight = false;
};

}  // namespace Valmora::Ostrel::Nodes
