/*
 * Makes a fan of points around the local +z axis, ray by ray from the left edge, each ray running
 * outward from the near distance. The base class's `GeneratePoints` asks `EstimatePointCount`
 * first and runs `CalculatePoints` only if the count is within the limit, so a change to the ray
 * or distance rules in one must be matched in the other.
 */
#include "environment_query/EQConeGenerator.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Field.h"
#include "engine/core/Mathf.h"
#include "environment_query/FloatSteps.h"

namespace Valmora::Ostrel::EQS {

EQConeGenerator::~EQConeGenerator() = default;

void EQConeGenerator::VisitFields(Engine::FieldVisitor& visit) {
    visit.Field("coneDegrees", coneDegrees);
    visit.Field("angleStep", angleStep);
    visit.Field("range", range);
    visit.Field("spaceBetween", spaceBetween);
    Super::VisitFields(visit);
}

bool EQConeGenerator::Validate(SettingsCheck& check) const {
    return check.Finite(coneDegrees, "coneDegrees") && check.Positive(angleStep, "angleStep") &&
           check.Finite(range, "range") && check.Positive(spaceBetween, "spaceBetween") &&
           Super::Validate(check);
}

void EQConeGenerator::CalculatePoints(EQPointSink& sink) const {
    // With 95 degrees and a step of 10 this gives 9 steps, and the increment below widens to 95 /
    // 9, about 10.56 degrees, so the last ray falls on the right edge. A negative cone gives
    // negative steps and no ray.
    const int steps = static_cast<int>(std::floor(coneDegrees / angleStep));
    const float halfAngle =
        std::clamp(coneDegrees * 0.5f * Engine::Mathf::kDeg2Rad, 0.0f, Engine::Mathf::kPi);
    // A cone narrower than one step is a single ray at its left edge.
    const float angleIncrement = steps == 0
                                     ? Engine::Mathf::kDeg2Rad
                                     : coneDegrees / static_cast<float>(steps) * Engine::Mathf::kDeg2Rad;
    // The ends of `range` may come in either order, and negative ones become 0: (10, 2) works like
    // (2, 10).
    const float nearEnd = std::max(std::min(range.x, range.y), 0.0f);
    const float farEnd = std::max(std::max(range.x, range.y), 0.0f);
    float angle = -halfAngle;
    for (int ray = 0; ray <= steps; ++ray, angle += angleIncrement) {
        const float sine = std::sin(angle);
        const float cosine = std::cos(angle);
        // From 2 to 10 by 1.5 the distances are 2, 3.5, 5, 6.5, 8 and 9.5; the next, 11, is past
        // the end.
        for (float d = nearEnd; d <= farEnd;) {
            sink.Add({d * sine, 0.0f, d * cosine});
            if (!Advance(d, spaceBetween)) break;
        }
    }
}

// Works in doubles, so huge settings still give a usable count. For 90 degrees by 10 and 2 to 10
// by 1.5: 10 rays times (floor(8 / 1.5) + 1) = 60.
double EQConeGenerator::EstimatePointCount() const {
    const double rays = std::floor(static_cast<double>(coneDegrees) / angleStep) + 1.0;
    if (rays < 1.0) return 0.0;
    const double nearEnd = std::max(std::min(range.x, range.y), 0.0f);
    const double farEnd = std::max(std::max(range.x, range.y), 0.0f);
    return rays * (std::floor((farEnd - nearEnd) / spaceBetween) + 1.0);
}

}  // namespace Valmora::Ostrel::EQS
