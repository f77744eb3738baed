/*
 * Makes a rectangular grid centred on the local origin, one column along z for each x.
 * `EstimatePointCount` trims the half sizes the same way as `CalculatePoints`, so its count
 * follows the same grid.
 */
#include "environment_query/EQGridGenerator.h"

#include <cmath>

#include "engine/core/Field.h"
#include "environment_query/FloatSteps.h"

namespace Valmora::Ostrel::EQS {

EQGridGenerator::~EQGridGenerator() = default;

void EQGridGenerator::VisitFields(Engine::FieldVisitor& visit) {
    visit.Field("halfSize", halfSize);
    visit.Field("spaceBetween", spaceBetween);
    Super::VisitFields(visit);
}

bool EQGridGenerator::Validate(SettingsCheck& check) const {
    return check.Finite(halfSize, "halfSize") && check.Positive(spaceBetween, "spaceBetween") &&
           Super::Validate(check);
}

void EQGridGenerator::CalculatePoints(EQPointSink& sink) const {
    // Trims each half size to a whole number of spacings, so that the grid is symmetric and has a
    // point at the centre: 10 with a spacing of 1.5 becomes 9. `halfSize.y` is the extent along z.
    const float halfX = halfSize.x - std::fmod(halfSize.x, spaceBetween);
    const float halfZ = halfSize.y - std::fmod(halfSize.y, spaceBetween);
    for (float x = -halfX; x <= halfX;) {
        for (float z = -halfZ; z <= halfZ;) {
            sink.Add({x, 0.0f, z});
            if (!Advance(z, spaceBetween)) break;
        }
        if (!Advance(x, spaceBetween)) break;
    }
}

double EQGridGenerator::EstimatePointCount() const {
    const auto perAxis = [this](float half) {
        const double trimmed = half - std::fmod(half, spaceBetween);
        // A half size of 10 by 1.5 gives floor(18 / 1.5) + 1 = 13 points on that axis.
        return trimmed < 0.0 ? 0.0 : std::floor(2.0 * trimmed / spaceBetween) + 1.0;
    };
    return perAxis(halfSize.x) * perAxis(halfSize.y);
}

}  // namespace Valmora::Ostrel::EQS
