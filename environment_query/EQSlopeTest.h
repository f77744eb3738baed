#pragma once

#include <cstdint>
#include <string>

#include "environment_query/EQTest.h"

namespace Valmora::Ostrel::EQS {

/// Weighs an item by the steepness, in degrees from level, of the ground below it: a ray straight
/// down from `upOffset` above the item on the default layers; 0 when nothing is below.
class EQSlopeTest final : public EQTest {
    ENGINE_OBJECT(EQSlopeTest, EQTest)

public:
    EQSlopeTest() = default;
    ~EQSlopeTest() override;

    [[nodiscard]] float CalculateWeight(const EQItem& item) override;
    [[nodiscard]] bool Validate(SettingsCheck& check) const override;

    void SetUpOffset(float value) { upOffset = value; }

    void VisitFields(Engine::FieldVisitor& visit) override;

private:
    float upOffset = 0.5f;
};

}  // namespace Valmora::Ostrel::EQS
