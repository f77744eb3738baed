#pragma once

#include <cstdint>
#include <vector>

#include "engine/physics/Physics.h"
#include "environment_query/EQTraceMode.h"

namespace Valmora::Ostrel::EQS {

/// Drops each point onto the physical ground: a ray from `upOffset` above the point along the
/// gravity, reaching `upOffset` + `projectDown`, on `cullingLayer`, ignoring triggers. The first
/// hit becomes the item; with `raycastAll` every hit does (at most `maxQuery`, in the order the
/// physics engine reports them). No hit, or no gravity, drops the point.
///
/// The hit buffer is kept across points and runs, so tracing allocates nothing after the first.
class EQLayerTraceMode final : public EQTraceMode {
    ENGINE_OBJECT(EQLayerTraceMode, EQTraceMode)

public:
    EQLayerTraceMode() = default;
    ~EQLayerTraceMode() override;

    void TryTracePosition(const Engine::Vector3& point, EQPointSink& sink) override;
    [[nodiscard]] bool Validate(SettingsCheck& check) const override;

    void SetRaycastAll(bool value) { raycastAll = value; }
    void SetMaxQuery(std::int32_t value) { maxQuery = value; }
    void SetUpOffset(float value) { upOffset = value; }
    void SetProjectDown(float value) { projectDown = value; }
    void SetCullingLayer(std::int32_t mask) { cullingLayer = mask; }

    void VisitFields(Engine::FieldVisitor& visit) override;

private:
    bool raycastAll = false;
    std::int32_t maxQuery = 30;
    float upOffset = 1.0f;
    float projectDown = 2.0f;
    std::int32_t cullingLayer = Engine::Physics::kAllLayers;
    std::vector<Engine::RaycastHit> results;  // run-time: reused hit buffer
};

}  // namespace Valmora::Ostrel::EQS
