#pragma once

#include "nodes/physics/DirectedCast.h"

namespace Valmora::Ostrel::Nodes {

/// Casts a 2D ray; on a hit sends `message` to the object hit and succeeds.
class RayCast2DTask final : public DirectedCast2DTask {
    ENGINE_OBJECT(RayCast2DTask, DirectedCast2DTask)

public:
    RayCast2DTask() = default;
    ~RayCast2DTask() override;

protected:
    [[nodiscard]] Engine::GameObject* CastAlong(const Ray& ray) const override;
};

}  // namespace Valmora::Ostrel::Nodes
