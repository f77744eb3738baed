/*
 * Weighs an item by a single linecast, so the inherited filter and scoring see only the weights 1
 * and 0.
 */
#include "environment_query/EQTraceTest.h"

#include "engine/core/Field.h"

namespace Valmora::Ostrel::EQS {

EQTraceTest::~EQTraceTest() = default;

void EQTraceTest::VisitFields(Engine::FieldVisitor& visit) {
    visit.Field("traceTo", traceTo);
    visit.Field("keyName", keyName);
    visit.Field("upOffset", upOffset);
    visit.Field("cullingLayer", cullingLayer);
    Super::VisitFields(visit);
}

bool EQTraceTest::Validate(SettingsCheck& check) const {
    // The chain stops at the first failing part, so the problem left in `check` belongs to that
    // part.
    return RequireKeyName(check, traceTo, keyName, "keyName") && check.Finite(upOffset, "upOffset") &&
           Super::Validate(check);
}

float EQTraceTest::CalculateWeight(const EQItem& item) {
    const Engine::Vector3 lift = Engine::Vector3::Up() * upOffset;
    // Both ends get the same lift, which keeps the line's slope.
    const Engine::Vector3 from = GetPositionByTarget(traceTo, keyName) + lift;
    return Engine::Physics::Linecast(from, item.GetPosition() + lift, cullingLayer) ? 1.0f : 0.0f;
}

}  // namespace Valmora::Ostrel::EQS
