#pragma once

#include <cstdint>

#include "engine/core/Vector2.h"
#include "environment_query/EQGenerator.h"

namespace Valmora::Ostrel::EQS {

/// Rings of points around the centre, the outer one at `radius`, spaced `spaceBetween` apart
/// along each ring and about as far between rings (the ring step divides the radius evenly).
/// Without `fillInside` only the outer ring. No point at the centre. The defaults make 141
/// points on rings of 41, 34, 27, 20, 13 and 6.
class EQCircleGenerator final : public EQGenerator {
    ENGINE_OBJECT(EQCircleGenerator, EQGenerator)

public:
    EQCircleGenerator() = default;
    ~EQCircleGenerator() override;

    void CalculatePoints(EQPointSink& sink) const override;
    [[nodiscard]] double EstimatePointCount() const override;
    [[nodiscard]] bool Validate(SettingsCheck& check) const override;

    [[nodiscard]] float GetRadius() const { return radius; }
    void SetRadius(float value) { radius = value; }
    [[nodiscard]] float GetSpaceBetween() const { return spaceBetween; }
    void SetSpaceBetween(float value) { spaceBetween = value; }
    [[nodiscard]] bool GetFillInside() const { return fillInside; }
    void SetFillInside(bool value) { fillInside = value; }

    void VisitFields(Engine::FieldVisitor& visit) override;

private:
    float radius = 10.0f;
    float spaceBetween = 1.5f;
    bool fillInside = true;
};

}  // namespace Valmora::Ostrel::EQS
