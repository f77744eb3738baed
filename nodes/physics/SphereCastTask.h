#pragma once

#include "nodes/physics/DirectedCast.h"

namespace Valmora::Ostrel::Nodes {

/// Sweeps a sphere of `radius` along the ray; on a hit sends `message` to the object hit and succeeds.
class SphereCastTask final : public DirectedCastTask {
    ENGINE_OBJECT(SphereCastTask, DirectedCastTask)

public:
    SphereCastTask() = default;
    ~SphereCastTask() override;

    void SetRadius(float value) { radius = value; }

    void VisitFields(Engine::FieldVisitor& visit) override;

protected:
    [[nodiscard]] Engine::GameObject* CastAlong(const Ray& ray) const override;

private:
    float radius = 1.0f;
};

}  // namespace Valmora::Ostrel::Nodes
