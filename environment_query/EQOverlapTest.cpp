/*
 * Asks the physics engine which colliders overlap a volume above the item and turns the answer
 * into 1 or 0. SetSphere, SetBox or the visited fields choose the shape, and both Validate and
 * CalculateWeight branch on it.
 */
#include "environment_query/EQOverlapTest.h"

#include <span>

#include "engine/core/Field.h"

namespace Valmora::Ostrel::EQS {

EQOverlapTest::~EQOverlapTest() = default;

void EQOverlapTest::VisitFields(Engine::FieldVisitor& visit) {
    visit.Field("shape", shape);
    visit.Field("upOffset", upOffset);
    visit.Field("radius", radius);
    visit.Field("maxQuery", maxQuery);
    visit.Field("halfExtents", halfExtents);
    visit.Field("cullingLayer", cullingLayer);
    Super::VisitFields(visit);
}

bool EQOverlapTest::Validate(SettingsCheck& check) const {
    // Only the size of the chosen shape is checked, so a bad value left in the other does not fail
    // the settings.
    const bool volume =
        shape == Shape::Sphere ? check.Positive(radius, "radius") : check.Finite(halfExtents, "halfExtents");
    return volume && check.Finite(upOffset, "upOffset") && check.AtLeast(maxQuery, 1, "maxQuery") &&
           Super::Validate(check);
}

float EQOverlapTest::CalculateWeight(const EQItem& item) {
    if (colliders.size() != static_cast<std::size_t>(maxQuery))
        colliders.resize(static_cast<std::size_t>(maxQuery));
    const Engine::Vector3 center = item.GetPosition() + Engine::Vector3::Up() * upOffset;
    // Stays 0, and so weighs 0, if the shape matches neither case.
    int count = 0;
    switch (shape) {
        case Shape::Box:
            count = Engine::Physics::OverlapBoxNonAlloc(center, halfExtents, std::span(colliders),
                                                        Engine::Quaternion::Identity(), cullingLayer);
            break;
        case Shape::Sphere:
            count =
                Engine::Physics::OverlapSphereNonAlloc(center, radius, std::span(colliders), cullingLayer);
            break;
    }
    // Only presence matters, so a full buffer loses nothing: 1 collider and 30 both weigh 1.
    return count > 0 ? 1.0f : 0.0f;
}

}  // namespace Valmora::Ostrel::EQS
