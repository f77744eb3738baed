#pragma once

#include <cstdint>

#include "engine/physics2d/Physics2D.h"
#include "nodes/physics/CastTask.h"

namespace Valmora::Ostrel::Nodes {

/// A cast in the 2D physics world, against the layers of `cullingLayer` (none at first, so a
/// freshly placed task hits nothing until layers are chosen). Triggers are seen as the 2D world's
/// own setting says; there is no per-task policy.
class PhysicsCast2DTask : public CastTask {
    ENGINE_OBJECT(PhysicsCast2DTask, CastTask)

public:
    ~PhysicsCast2DTask() override;

    void SetCullingLayer(std::int32_t mask) { cullingLayer = mask; }

    void VisitFields(Engine::FieldVisitor& visit) override;

protected:
    /// The object a 2D hit carries, or null on a miss.
    [[nodiscard]] static Engine::GameObject* HitObject(const Engine::RaycastHit2D& hit);

    std::int32_t cullingLayer = 0;
};

}  // namespace Valmora::Ostrel::Nodes
