#pragma once

#include "nodes/physics/DirectedCast.h"

namespace Valmora::Ostrel::Nodes {

/// Sweeps a circle of `radius` along the 2D ray; on a hit sends `message` to the object hit and
/// succeeds.
class SphereCast2DTask final : public DirectedCast2DTask {
    ENGINE_OBJECT(SphereCast2DTask, DirectedCast2DTask)

public:
    SphereCast2DTask() = default;
    ~SphereCast2DTask() override;

    void SetRadius(float value) { radius = value; }

    void VisitFields(Engine::FieldVisitor& visit) override;

protected:
    [[nodiscard]] Engine::GameObject* CastAlong(const Ray& ray) const override;

private:
    float radius = 1.0f;
};

}  // namespace Valmora::Ostrel::Nodes
