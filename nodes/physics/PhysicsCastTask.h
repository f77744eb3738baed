#pragma once

#include <cstdint>

#include "engine/physics/Physics.h"
#include "nodes/physics/CastTask.h"

namespace Valmora::Ostrel::Nodes {

/// A cast in the 3D physics world, against the layers of `cullingLayer` (none at first, so a
/// freshly placed task hits nothing until layers are chosen) and with the trigger policy
/// `queryTriggerInteraction` (the global setting by default).
class PhysicsCastTask : public CastTask {
    ENGINE_OBJECT(PhysicsCastTask, CastTask)

public:
    ~PhysicsCastTask() override;

    void SetCullingLayer(std::int32_t mask) { cullingLayer = mask; }
    void SetQueryTriggerInteraction(Engine::QueryTriggerInteraction value) {
        queryTriggerInteraction = value;
    }

    void VisitFields(Engine::FieldVisitor& visit) override;

protected:
    /// The object a 3D cast hit, or null when `found` is false.
    [[nodiscard]] static Engine::GameObject* HitObject(bool found, const Engine::RaycastHit& hit) {
        return found ? hit.GetGameObject() : nullptr;
    }

    std::int32_t cullingLayer = 0;
    Engine::QueryTriggerInteraction queryTriggerInteraction = Engine::QueryTriggerInteraction::UseGlobal;
};

}  // namespace Valmora::Ostrel::Nodes
