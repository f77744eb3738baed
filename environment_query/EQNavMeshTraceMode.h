#pragma once

#include <cstdint>

#include "engine/navigation/NavMesh.h"
#include "environment_query/EQTraceMode.h"

namespace Valmora::Ostrel::EQS {

/// Moves each point to the nearest point of the navigation mesh within `distance`, on the areas
/// of `areaMask` (all by default); a point with no mesh that near is dropped.
class EQNavMeshTraceMode final : public EQTraceMode {
    ENGINE_OBJECT(EQNavMeshTraceMode, EQTraceMode)

public:
    EQNavMeshTraceMode() = default;
    ~EQNavMeshTraceMode() override;

    void TryTracePosition(const Engine::Vector3& point, EQPointSink& sink) override;
    [[nodiscard]] bool Validate(SettingsCheck& check) const override;

    void SetAreaMask(std::int32_t mask) { areaMask = mask; }
    void SetDistance(float value) { distance = value; }

    void VisitFields(Engine::FieldVisitor& visit) override;

private:
    std::int32_t areaMask = Engine::NavMesh::kAllAreas;
    float distance = 1.0f;
};

}  // namespace Valmora::Ostrel::EQS
