#pragma once

#include <cstdint>

#include "engine/core/Vector2.h"
#include "environment_query/EQGenerator.h"

namespace Valmora::Ostrel::EQS {

/// `pointsPerRing` spokes, evenly around the centre, each with `ringCount` points from
/// `range.x` to `range.y`; with `rotateAngle` each point of a spoke turns a little further (by the
/// ring step, taken as radians), making a spiral. The defaults make 24 points.
class EQDonutGenerator final : public EQGenerator {
    ENGINE_OBJECT(EQDonutGenerator, EQGenerator)

public:
    EQDonutGenerator() = default;
    ~EQDonutGenerator() override;

    void CalculatePoints(EQPointSink& sink) const override;
    [[nodiscard]] double EstimatePointCount() const override;
    [[nodiscard]] bool Validate(SettingsCheck& check) const override;

    [[nodiscard]] const Engine::Vector2& GetRange() const { return range; }
    void SetRange(const Engine::Vector2& value) { range = value; }
    [[nodiscard]] std::int32_t GetRingCount() const { return ringCount; }
    void SetRingCount(std::int32_t value) { ringCount = value; }
    [[nodiscard]] std::int32_t GetPointsPerRing() const { return pointsPerRing; }
    void SetPointsPerRing(std::int32_t value) { pointsPerRing = value; }
    [[nodiscard]] bool GetRotateAngle() const { return rotateAngle; }
    void SetRotateAngle(bool value) { rotateAngle = value; }

    void VisitFields(Engine::FieldVisitor& visit) override;

private:
    Engine::Vector2 range = Engine::Vector2{3.0f, 10.0f};
    std::int32_t ringCount = 3;
    std::int32_t pointsPerRing = 8;
    bool rotateAngle = false;
};

}  // namespace Valmora::Ostrel::EQS
