#pragma once

#include <cstdint>
#include <string>

#include "engine/physics/Physics.h"
#include "environment_query/EQTest.h"

namespace Valmora::Ostrel::EQS {

/// Weighs an item 1 when a line from `traceTo` to the item, both raised by `upOffset`, hits a
/// collider on `cullingLayer` (the view is blocked), else 0.
class EQTraceTest final : public EQTest {
    ENGINE_OBJECT(EQTraceTest, EQTest)

public:
    EQTraceTest() = default;
    ~EQTraceTest() override;

    [[nodiscard]] float CalculateWeight(const EQItem& item) override;
    [[nodiscard]] bool Validate(SettingsCheck& check) const override;

    void SetTraceTo(TargetType target, std::string key = {}) {
        traceTo = target;
        keyName = std::move(key);
    }
    void SetUpOffset(float value) { upOffset = value; }
    void SetCullingLayer(std::int32_t mask) { cullingLayer = mask; }

    void VisitFields(Engine::FieldVisitor& visit) override;

private:
    TargetType traceTo = TargetType::Querier;
    std::string keyName;
    float upOffset = 1.0f;
    std::int32_t cullingLayer = Engine::Physics::kAllLayers;
};

}  // namespace Valmora::Ostrel::EQS
