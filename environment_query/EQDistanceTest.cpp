/*
 * Weighs an item by its distance to a target position, which is looked up again on every call.
 */
#include "environment_query/EQDistanceTest.h"

#include "engine/core/Field.h"

namespace Valmora::Ostrel::EQS {

EQDistanceTest::~EQDistanceTest() = default;

void EQDistanceTest::VisitFields(Engine::FieldVisitor& visit) {
    visit.Field("distanceTo", distanceTo);
    visit.Field("keyName", keyName);
    Super::VisitFields(visit);
}

bool EQDistanceTest::Validate(SettingsCheck& check) const {
    return RequireKeyName(check, distanceTo, keyName, "keyName") && Super::Validate(check);
}

float EQDistanceTest::CalculateWeight(const EQItem& item) {
    // An item at (3, 0, 4) with its target at the origin weighs 5.
    return Engine::Vector3::Distance(item.GetPosition(), GetPositionByTarget(distanceTo, keyName));
}

}  // namespace Valmora::Ostrel::EQS
