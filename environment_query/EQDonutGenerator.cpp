/*
 * Makes points spoke by spoke, each spoke running from the near end of the range to the far end,
 * optionally twisted into a spiral. `EstimatePointCount` repeats the loop's conditions in closed
 * form, so both must change together.
 */
#include "environment_query/EQDonutGenerator.h"

#include <cmath>

#include "engine/core/Field.h"
#include "engine/core/Mathf.h"
#include "environment_query/FloatSteps.h"

namespace Valmora::Ostrel::EQS {

EQDonutGenerator::~EQDonutGenerator() = default;

void EQDonutGenerator::VisitFields(Engine::FieldVisitor& visit) {
    visit.Field("range", range);
    visit.Field("ringCount", ringCount);
    visit.Field("pointsPerRing", pointsPerRing);
    visit.Field("rotateAngle", rotateAngle);
    Super::VisitFields(visit);
}

bool EQDonutGenerator::Validate(SettingsCheck& check) const {
    return check.Finite(range, "range") && check.AtLeast(ringCount, 2, "ringCount") &&
           check.AtLeast(pointsPerRing, 0, "pointsPerRing") && Super::Validate(check);
}

void EQDonutGenerator::CalculatePoints(EQPointSink& sink) const {
    if (ringCount < 2) return;  // no ring step
    // Both ends count as rings, hence the minus one: 3 to 10 with 3 rings steps by 3.5, giving 3,
    // 6.5 and 10.
    const float step = (range.y - range.x) / static_cast<float>(ringCount - 1);
    for (int spoke = 0; spoke < pointsPerRing; ++spoke) {
        // Set afresh for each spoke, so one spoke's twist does not carry into the next. Spoke 2 of
        // 8 starts at a quarter turn, along +x.
        float angle =
            Engine::Mathf::kPi * 2.0f * static_cast<float>(spoke) / static_cast<float>(pointsPerRing);
        // Equal ends make a step of 0: the spoke is the one point at the near end.
        for (float d = range.x; d <= range.y;) {
            // Turned before the point is added, so even the first point of a spoke is off its
            // starting angle by one step.
            if (rotateAngle) angle += step;
            sink.Add({d * std::sin(angle), 0.0f, d * std::cos(angle)});
            if (!Advance(d, step)) break;
        }
    }
}

double EQDonutGenerator::EstimatePointCount() const {
    // A far end below the near end makes no point, as the loop's condition fails at once.
    if (ringCount < 2 || pointsPerRing <= 0 || range.y < range.x) return 0.0;
    return static_cast<double>(pointsPerRing) * (range.y == range.x ? 1.0 : static_cast<double>(ringCount));
}

}  // namespace Valmora::Ostrel::EQS
