/*
 * Snaps each point to the navigation mesh with one lookup and hands the position found there, not
 * the original point, to the sink.
 */
#include "environment_query/EQNavMeshTraceMode.h"

#include "engine/core/Field.h"

namespace Valmora::Ostrel::EQS {

EQNavMeshTraceMode::~EQNavMeshTraceMode() = default;

void EQNavMeshTraceMode::VisitFields(Engine::FieldVisitor& visit) {
    visit.Field("areaMask", areaMask);
    visit.Field("distance", distance);
    Super::VisitFields(visit);
}

bool EQNavMeshTraceMode::Validate(SettingsCheck& check) const {
    return check.Positive(distance, "distance");
}

void EQNavMeshTraceMode::TryTracePosition(const Engine::Vector3& point, EQPointSink& sink) {
    Engine::NavMeshHit hit;
    // The hit is read only on success, so a failed lookup adds nothing.
    if (Engine::NavMesh::SamplePosition(point, hit, distance, areaMask)) sink.Add(hit.position);
}

}  // namespace Valmora::Ostrel::EQS
