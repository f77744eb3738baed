/*
 * Measures the angle between world up and the normal of the first surface hit by a ray cast down
 * from above the item.
 */
#include "environment_query/EQSlopeTest.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Field.h"
#include "engine/core/Mathf.h"
#include "engine/physics/Physics.h"

namespace Valmora::Ostrel::EQS {

EQSlopeTest::~EQSlopeTest() = default;

void EQSlopeTest::VisitFields(Engine::FieldVisitor& visit) {
    visit.Field("upOffset", upOffset);
    Super::VisitFields(visit);
}

bool EQSlopeTest::Validate(SettingsCheck& check) const {
    return check.Finite(upOffset, "upOffset") && Super::Validate(check);
}

float EQSlopeTest::CalculateWeight(const EQItem& item) {
    const Engine::Vector3 up = Engine::Vector3::Up();
    Engine::RaycastHit hit;
    if (!Engine::Physics::Raycast(item.GetPosition() + up * upOffset, Engine::Vector3::Down(), hit))
        return 0.0f;
    const float root = std::sqrt(up.SqrMagnitude() * hit.normal.SqrMagnitude());
    // A normal of zero length has no direction and would make the division below divide by zero.
    if (root < 1e-15f) return 0.0f;
    // Rounding can push the ratio just past 1, where acos gives no number, hence the clamp. A
    // normal of (0, 1, 1) gives 1 / 1.414 = 0.707, which is 45 degrees.
    return std::acos(std::clamp(Engine::Vector3::Dot(up, hit.normal) / root, -1.0f, 1.0f)) * 57.29578f;
}

}  // namespace Valmora::Ostrel::EQS
