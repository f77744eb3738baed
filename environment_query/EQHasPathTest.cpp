/*
 * Turns reachability on the navigation mesh into a weight: CalculateWeight resolves both ends
 * through the base class and searches for a path between them, after Validate has turned away ends
 * that would need a key.
 */
#include "environment_query/EQHasPathTest.h"

#include "engine/core/Field.h"

namespace Valmora::Ostrel::EQS {

namespace {
// ResolveKey caches by the address of the string it is given, so one string that outlives every
// call serves both ends.
const std::string kNoKey;
}

EQHasPathTest::~EQHasPathTest() = default;

void EQHasPathTest::VisitFields(Engine::FieldVisitor& visit) {
    visit.Field("from", from);
    visit.Field("to", to);
    Super::VisitFields(visit);
}

bool EQHasPathTest::Validate(SettingsCheck& check) const {
    // The ends name no key, so a Key end could only ever be the world origin.
    const auto keyEnd = [&check](TargetType end, const char* field) {
        return end != TargetType::Key ||
               check.Fail(field, "expected Querier or Item (a path test's ends take no key name)");
    };
    return keyEnd(from, "from") && keyEnd(to, "to") && Super::Validate(check);
}

float EQHasPathTest::CalculateWeight(const EQItem&) {
    const Engine::Vector3 start = GetPositionByTarget(from, kNoKey);
    const Engine::Vector3 end = GetPositionByTarget(to, kNoKey);
    // A path that was found may still stop short of its end, so the status has the last word.
    if (!Engine::NavMesh::CalculatePath(start, end, Engine::NavMesh::kAllAreas, path)) return 0.0f;
    return path.GetStatus() == Engine::NavMeshPathStatus::PathComplete ? 1.0f : 0.0f;
}

}  // namespace Valmora::Ostrel::EQS
