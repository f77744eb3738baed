#pragma once

#include "nodes/physics/DirectedCast.h"

namespace Valmora::Ostrel::Nodes {

/// Sweeps a capsule of `size` and `capsuleDirection2D`, at angle 0, along the 2D ray; on a hit sends
/// `message` to the object hit and succeeds. Like its siblings it casts against `cullingLayer`.
class CapsuleCast2DTask final : public DirectedCast2DTask {
    ENGINE_OBJECT(CapsuleCast2DTask, DirectedCast2DTask)

public:
    CapsuleCast2DTask() = default;
    ~CapsuleCast2DTask() override;

    void SetSize(Engine::Vector2 value) { size = value; }
    void SetCapsuleDirection2D(Engine::CapsuleDirection2D value) { capsuleDirection2D = value; }

    void VisitFields(Engine::FieldVisitor& visit) override;

protected:
    [[nodiscard]] Engine::GameObject* CastAlong(const Ray& ray) const override;

private:
    Engine::Vector2 size = Engine::Vector2::One();
    Engine::CapsuleDirection2D capsuleDirection2D = Engine::CapsuleDirection2D::Vertical;
};

}  // namespace Valmora::Ostrel::Nodes
