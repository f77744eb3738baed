#pragma once

#include <cstdint>

#include "engine/core/Vector2.h"
#include "environment_query/EQGenerator.h"

namespace Valmora::Ostrel::EQS {

/// Rays fanned over `coneDegrees` around the forward axis, one every `angleStep` degrees
/// (`coneDegrees` / `angleStep` + 1 rays, rounded down), with points every `spaceBetween` from
/// the nearer to the farther end of `range`. The defaults make 10 rays of 6 points.
class EQConeGenerator final : public EQGenerator {
    ENGINE_OBJECT(EQConeGenerator, EQGenerator)

public:
    EQConeGenerator() = default;
    ~EQConeGenerator() override;

    void CalculatePoints(EQPointSink& sink) const override;
    [[nodiscard]] double EstimatePointCount() const override;
    [[nodiscard]] bool Validate(SettingsCheck& check) const override;

    [[nodiscard]] float GetConeDegrees() const { return coneDegrees; }
    void SetConeDegrees(float value) { coneDegrees = value; }
    [[nodiscard]] float GetAngleStep() const { return angleStep; }
    void SetAngleStep(float value) { angleStep = value; }
    [[nodiscard]] const Engine::Vector2& GetRange() const { return range; }
    void SetRange(const Engine::Vector2& value) { range = value; }
    [[nodiscard]] float GetSpaceBetween() const { return spaceBetween; }
    void SetSpaceBetween(float value) { spaceBetween = value; }

    void VisitFields(Engine::FieldVisitor& visit) override;

private:
    float coneDegrees = 90.0f;
    float angleStep = 10.0f;
    Engine::Vector2 range = Engine::Vector2{2.0f, 10.0f};
    float spaceBetween = 1.5f;
};

}  // namespace Valmora::Ostrel::EQS
