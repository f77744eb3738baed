/*
 * Weighs an item by the dot product of two configurable directions. `CalculateWeight` asks each
 * `Line` for its direction and passes itself as owner, because a `Line` holds only settings and
 * needs the test to look up positions and forward axes.
 */
#include "environment_query/EQDotTest.h"

#include <string>

#include "engine/core/Field.h"

namespace Valmora::Ostrel::EQS {

EQDotTest::~EQDotTest() = default;

// Visits the fields of both modes whatever `mode` is, so the settings of the unused mode are
// visited too.
void EQDotTest::Line::VisitFields(Engine::FieldVisitor& visit) {
    visit.Field("mode", mode);
    visit.Field("rotation", rotation);
    visit.Field("transformKeyName", transformKeyName);
    visit.Field("lineFrom", lineFrom);
    visit.Field("fromKeyName", fromKeyName);
    visit.Field("lineTo", lineTo);
    visit.Field("toKeyName", toKeyName);
}

bool EQDotTest::Line::Validate(SettingsCheck& check, const char* name) const {
    // Puts the line's name before the field's, as in `lineA.fromKeyName`, so a reported problem
    // shows which line it is in.
    const std::string prefix = std::string(name) + ".";
    if (mode == Mode::Rotation) {
        return RequireKeyName(check, rotation, transformKeyName, (prefix + "transformKeyName").c_str());
    }
    // Only the keys that the current mode reads are checked.
    return RequireKeyName(check, lineFrom, fromKeyName, (prefix + "fromKeyName").c_str()) &&
           RequireKeyName(check, lineTo, toKeyName, (prefix + "toKeyName").c_str());
}

Engine::Vector3 EQDotTest::Line::GetDirection(EQTest& owner) const {
    if (mode == Mode::TwoPoints) {
        // Points from `lineFrom` to `lineTo`; swapping the two flips the sign of the weight.
        const Engine::Vector3 v =
            owner.GetPositionByTarget(lineTo, toKeyName) - owner.GetPositionByTarget(lineFrom, fromKeyName);
        const float length = v.Magnitude();
        // Scales to unit length, so (3, 0, 4) becomes (0.6, 0, 0.8). The length test keeps nearly
        // coincident points from dividing by zero or almost zero.
        return length > Engine::Vector3::kNormalizeEpsilon ? v * (1.0f / length) : Engine::Vector3::Zero();
    }
    switch (rotation) {
        case TargetType::Key:
            return owner.GetForwardByKey(transformKeyName);
        case TargetType::Querier:
            return owner.GetQuerierForward();
        case TargetType::Item:
            break;  // an item has no rotation
    }
    return Engine::Vector3::Zero();
}

void EQDotTest::VisitFields(Engine::FieldVisitor& visit) {
    visit.Field("lineA", lineA);
    visit.Field("lineB", lineB);
    Super::VisitFields(visit);
}

bool EQDotTest::Validate(SettingsCheck& check) const {
    return lineA.Validate(check, "lineA") && lineB.Validate(check, "lineB") && Super::Validate(check);
}

// The item argument is not read: a line that uses the item gets its position through
// `GetPositionByTarget` on this test. A zero direction on either line makes the weight 0.
float EQDotTest::CalculateWeight(const EQItem&) {
    return Engine::Vector3::Dot(lineA.GetDirection(*this), lineB.GetDirection(*this));
}

}  // namespace Valmora::Ostrel::EQS
