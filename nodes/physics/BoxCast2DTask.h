#pragma once

#include "nodes/physics/DirectedCast.h"

namespace Valmora::Ostrel::Nodes {

/// Sweeps a box of `size`, at angle 0, along the 2D ray; on a hit sends `message` to the object hit and
/// succeeds.
class BoxCast2DTask final : public DirectedCast2DTask {
    ENGINE_OBJECT(BoxCast2DTask, DirectedCast2DTask)

public:
    BoxCast2DTask() = default;
    ~BoxCast2DTask() override;

    void SetSize(Engine::Vector2 value) { size = value; }

    void VisitFields(Engine::FieldVisitor& visit) override;

protected:
    [[nodiscard]] Engine::GameObject* CastAlong(const Ray& ray) const override;

private:
    Engine::Vector2 size = Engine::Vector2::One();
};

}  // namespace Valmora::Ostrel::Nodes
