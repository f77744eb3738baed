#pragma once

#include <memory>

#include "blackboard/Keys.h"
#include "engine/core/Mathf.h"
#include "nodes/physics/PhysicsCastTask.h"

namespace Valmora::Ostrel::Nodes {

/// Sweeps the capsule of `radius` whose cap centres are `point1` and `point2` along the vector
/// `direction` (a direction, not a point to aim at), up to `maxDistance`; on a hit sends
/// `message` to the object hit and succeeds. Fails without any of the three keys; a zero
/// direction hits nothing.
class CapsuleCastTask final : public PhysicsCastTask {
    ENGINE_OBJECT(CapsuleCastTask, PhysicsCastTask)

public:
    CapsuleCastTask() = default;
    ~CapsuleCastTask() override;

    void SetPoint1(std::shared_ptr<Vector3Key> key) { point1 = std::move(key); }
    void SetPoint2(std::shared_ptr<Vector3Key> key) { point2 = std::move(key); }
    void SetDirection(std::shared_ptr<Vector3Key> key) { direction = std::move(key); }
    void SetRadius(float value) { radius = value; }
    void SetMaxDistance(float value) { maxDistance = value; }

    void VisitFields(Engine::FieldVisitor& visit) override;

protected:
    [[nodiscard]] bool HasKeys() const override { return point1 && point2 && direction; }
    [[nodiscard]] Engine::GameObject* Cast() override;

private:
    std::shared_ptr<Vector3Key> point1;
    std::shared_ptr<Vector3Key> point2;
    std::shared_ptr<Vector3Key> direction;
    float radius = 1.0f;
    float maxDistance = Engine::Mathf::kInfinity;
};

}  // namespace Valmora::Ostrel::Nodes
