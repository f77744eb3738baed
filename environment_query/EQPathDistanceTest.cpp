/*
 * Measures how far an agent would walk between the item and a target: it searches for a path,
 * checks its status, copies its corners into a buffer and adds up the legs. The path and the
 * buffer are members overwritten by each call, so one test object cannot weigh two items at once.
 */
#include "environment_query/EQPathDistanceTest.h"

#include <span>

#include "engine/core/Field.h"

namespace Valmora::Ostrel::EQS {

EQPathDistanceTest::~EQPathDistanceTest() = default;

void EQPathDistanceTest::VisitFields(Engine::FieldVisitor& visit) {
    visit.Field("distanceTo", distanceTo);
    visit.Field("keyName", keyName);
    visit.Field("allowPartialPath", allowPartialPath);
    visit.Field("maxQuery", maxQuery);
    Super::VisitFields(visit);
}

bool EQPathDistanceTest::Validate(SettingsCheck& check) const {
    return RequireKeyName(check, distanceTo, keyName, "keyName") && check.AtLeast(maxQuery, 1, "maxQuery") &&
           Super::Validate(check);
}

float EQPathDistanceTest::CalculateWeight(const EQItem& item) {
    if (!Engine::NavMesh::CalculatePath(item.GetPosition(), GetPositionByTarget(distanceTo, keyName),
                                        Engine::NavMesh::kAllAreas, path)) {
        return 0.0f;
    }
    const Engine::NavMeshPathStatus status = path.GetStatus();
    if (status == Engine::NavMeshPathStatus::PathInvalid) return 0.0f;
    // When partial paths are allowed, the length covers just the part that was found, which ends
    // short of the target.
    if (status == Engine::NavMeshPathStatus::PathPartial && !allowPartialPath) return 0.0f;
    if (points.size() != static_cast<std::size_t>(maxQuery))
        points.resize(static_cast<std::size_t>(maxQuery));
    const int count = path.GetCornersNonAlloc(std::span(points));
    if (count < 2) return 0.0f;
    float length = 0.0f;
    // Starts at 1 so that each corner pairs with the one before it: corners (0, 0, 0), (3, 0, 0)
    // and (3, 0, 4) give 3 + 4 = 7.
    for (int i = 1; i < count; ++i) {
        length += Engine::Vector3::Distance(points[static_cast<std::size_t>(i - 1)],
                                            points[static_cast<std::size_t>(i)]);
    }
    return length;
}

}  // namespace Valmora::Ostrel::EQS
