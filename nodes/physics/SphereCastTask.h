#pragma once

#include "nodes/physics/DirectedCastTask.h"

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
    [[nodiscard]] bool CastAlong(const CastRay3D& ray, Engine::RaycastHit& hit) const override;

private:
    float radius = 1.0f;
};

}  // namespace Valmora::Ostrel::Nodes
