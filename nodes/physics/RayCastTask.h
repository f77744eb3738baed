#pragma once

#include "nodes/physics/DirectedCastTask.h"

namespace Valmora::Ostrel::Nodes {

/// Casts a ray; on a hit sends `message` to the object hit and succeeds.
class RayCastTask final : public DirectedCastTask {
    ENGINE_OBJECT(RayCastTask, DirectedCastTask)

public:
    RayCastTask() = default;
    ~RayCastTask() override;

protected:
    [[nodiscard]] bool CastAlong(const CastRay3D& ray, Engine::RaycastHit& hit) const override;
};

}  // namespace Valmora::Ostrel::Nodes
