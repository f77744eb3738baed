#pragma once

#include <cstdint>

#include "engine/core/Vector2.h"
#include "environment_query/EQGenerator.h"

namespace Valmora::Ostrel::EQS {

/// A square grid `spaceBetween` apart covering `halfSize` on each side of the centre (x, then z),
/// each half size trimmed to a whole number of steps. The defaults make 11 × 11 points.
class EQGridGenerator final : public EQGenerator {
    ENGINE_OBJECT(EQGridGenerator, EQGenerator)

public:
    EQGridGenerator() = default;
    ~EQGridGenerator() override;

    void CalculatePoints(EQPointSink& sink) const override;
    [[nodiscard]] double EstimatePointCount() const override;
    [[nodiscard]] bool Validate(SettingsCheck& check) const override;

    [[nodiscard]] const Engine::Vector2& GetHalfSize() const { return halfSize; }
    void SetHalfSize(const Engine::Vector2& value) { halfSize = value; }
    [[nodiscard]] float GetSpaceBetween() const { return spaceBetween; }
    void SetSpaceBetween(float value) { spaceBetween = value; }

    void VisitFields(Engine::FieldVisitor& visit) override;

private:
    Engine::Vector2 halfSize = Engine::Vector2{10.0f, 10.0f};
    float spaceBetween = 2.0f;
};

}  // namespace Valmora::Ostrel::EQS
