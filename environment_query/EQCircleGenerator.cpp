#include "environment_query/EQCircleGenerator.h"

#include <cmath>

#include "engine/core/Field.h"
#include "engine/core/Mathf.h"
#include "environment_query/FloatSteps.h"

namespace Valmora::Ostrel::EQS {

namespace {
constexpr float kTwoPi = Engine::Mathf::kPi * 2.0f;
}

EQCircleGenerator::~EQCircleGenerator() = default;

void EQCircleGenerator::VisitFields(Engine::FieldVisitor& visit) {
    visit.Field("radius", radius);
    visit.Field("spaceBetween", spaceBetween);
    visit.Field("fillInside", fillInside);
    Super::VisitFields(visit);
}

bool EQCircleGenerator::Validate(SettingsCheck& check) const {
    return check.Positive(radius, "radius") && check.Positive(spaceBetween, "spaceBetween") &&
           Super::Validate(check);
}

void EQCircleGenerator::CalculatePoints(EQPointSink& sink) const {
    // A radius below the spacing leaves no whole ring step: the step is infinite and only the
    // outer ring is made.
    const float ringStep = radius / std::floor(radius / spaceBetween);
    for (float r = radius; r > 0.0f;) {
        const int count = static_cast<int>(r * kTwoPi / spaceBetween);
        for (int i = 0; i < count; ++i) {
            const float angle = static_cast<float>(i) * kTwoPi / static_cast<float>(count);
            sink.Add({r * std::sin(angle), 0.0f, r * std::cos(angle)});
        }
        if (!fillInside || !Advance(r, -ringStep)) break;
    }
}

double EQCircleGenerator::EstimatePointCount() const {
    const double outer = std::floor(static_cast<double>(radius) * kTwoPi / spaceBetween);
    const double rings = std::floor(static_cast<double>(radius) / spaceBetween);
    if (!fillInside || rings <= 1.0) return outer;
    // Ring j (from 0) has radius r - j * r / rings; the points of all rings sum to the outer
    // ring's count times the mean radius over the outer one.
    return outer * (rings + 1.0) * 0.5;
}

}  // namespace Valmora::Ostrel::EQS
