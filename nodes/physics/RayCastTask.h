#pragma once

#include "nodes/physics/DirectedCast.h"

namespace Valmora::Ostrel::Nodes {

/// Casts a ray; on a hit sends `message` to the object hit and succeeds.
class RayCastTask final : public DirectedCastTask {
    ENGINE_OBJECT(RayCastTask, DirectedCastTask)

public:
    RayCastTask() = default;
    ~RayCastTask() override;

protected:
    [[nodiscard]] Engine::GameObject* CastAlong(const Ray& ray) const override;
};

}  // namespace Valmora::Ostrel::Nodes
