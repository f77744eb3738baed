#pragma once

#include "nodes/physics/DirectedCast.h"

namespace Valmora::Ostrel::Nodes {

/// Sweeps an unrotated box of `halfExtents` along the ray; on a hit sends `message` to the object hit
/// and succeeds.
class BoxCastTask final : public DirectedCastTask {
    ENGINE_OBJECT(BoxCastTask, DirectedCastTask)

public:
    BoxCastTask() = default;
    ~BoxCastTask() override;

    void SetHalfExtents(Engine::Vector3 value) { halfExtents = value; }

    void VisitFields(Engine::FieldVisitor& visit) override;

protected:
    [[nodiscard]] Engine::GameObject* CastAlong(const Ray& ray) const override;

private:
    Engine::Vector3 halfExtents = Engine::Vector3::One();
};

}  // namespace Valmora::Ostrel::Nodes
