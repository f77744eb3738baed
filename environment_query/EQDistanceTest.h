#pragma once

#include <cstdint>
#include <string>

#include "environment_query/EQTest.h"

namespace Valmora::Ostrel::EQS {

/// Weighs an item by its straight 3D distance to `distanceTo` (the querier, the item itself, or
/// the world position of the blackboard key `keyName`).
class EQDistanceTest final : public EQTest {
    ENGINE_OBJECT(EQDistanceTest, EQTest)

public:
    EQDistanceTest() = default;
    ~EQDistanceTest() override;

    [[nodiscard]] float CalculateWeight(const EQItem& item) override;
    [[nodiscard]] bool Validate(SettingsCheck& check) const override;

    void SetDistanceTo(TargetType target, std::string key = {}) {
        distanceTo = target;
        keyName = std::move(key);
    }

    void VisitFields(Engine::FieldVisitor& visit) override;

private:
    TargetType distanceTo = TargetType::Querier;
    std::string keyName;
};

}  // namespace Valmora::Ostrel::EQS
