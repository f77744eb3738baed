/*
 * Casts a ray along gravity from above each point and hands what it hits to the sink. Validate
 * keeps maxQuery at 1 or more, which TryTracePosition relies on when it casts it to an unsigned
 * buffer size.
 */
#include "environment_query/EQLayerTraceMode.h"

#include <span>

#include "engine/core/Field.h"

namespace Valmora::Ostrel::EQS {

EQLayerTraceMode::~EQLayerTraceMode() = default;

void EQLayerTraceMode::VisitFields(Engine::FieldVisitor& visit) {
    visit.Field("raycastAll", raycastAll);
    visit.Field("maxQuery", maxQuery);
    visit.Field("upOffset", upOffset);
    visit.Field("projectDown", projectDown);
    visit.Field("cullingLayer", cullingLayer);
    Super::VisitFields(visit);
}

bool EQLayerTraceMode::Validate(SettingsCheck& check) const {
    return check.AtLeast(maxQuery, 1, "maxQuery") && check.Finite(upOffset, "upOffset") &&
           check.Finite(projectDown, "projectDown");
}

void EQLayerTraceMode::TryTracePosition(const Engine::Vector3& point, EQPointSink& sink) {
    const Engine::Vector3 origin = point + Engine::Vector3::Up() * upOffset;
    const Engine::Vector3 gravity = Engine::Physics::GetGravity();
    // Without gravity there is no "down" to fall along: the point finds no ground.
    const float strength = gravity.Magnitude();
    // The check must come before the division below, which would otherwise divide by zero.
    if (strength <= Engine::Vector3::kNormalizeEpsilon) return;
    const Engine::Vector3 direction = gravity / strength;
    // The ray starts upOffset higher, so that length is added back: with 1 and 2 it is 3 long and,
    // under straight-down gravity, ends 2 below the point.
    const float reach = upOffset + projectDown;
    if (!raycastAll) {
        Engine::RaycastHit hit;
        if (Engine::Physics::Raycast(origin, direction, hit, reach, cullingLayer,
                                     Engine::QueryTriggerInteraction::Ignore)) {
            sink.Add(hit.point);
        }
        return;
    }
    // The buffer's size is what caps the hits, so it follows maxQuery whenever that changes, not
    // just on first use.
    if (results.size() != static_cast<std::size_t>(maxQuery))
        results.resize(static_cast<std::size_t>(maxQuery));
    const int count = Engine::Physics::RaycastNonAlloc(origin, direction, std::span(results), reach,
                                                       cullingLayer, Engine::QueryTriggerInteraction::Ignore);
    // Entries from count on may be left over from earlier points and must not be read.
    for (int i = 0; i < count; ++i) sink.Add(results[static_cast<std::size_t>(i)].point);
}

}  // namespace Valmora::Ostrel::EQS
