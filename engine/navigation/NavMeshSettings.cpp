/*
 * Hands a scene's navigation settings to the baker as a plain copy, and on enabling marks the
 * shared navigation state as due for a bake without baking at once.
 */
#include "engine/navigation/NavMeshSettings.h"

#include "engine/core/Field.h"
#include "engine/navigation/NavigationInternal.h"
#include "engine/navigation/NavigationSystem.h"

namespace Engine {

// Cell sizes of zero are passed on as they are, not worked out here, and bakedMesh is not part of
// the result.
NavMeshBuildSettings NavMeshSettings::GetBuildSettings() const {
    NavMeshBuildSettings s;
    s.agentRadius = agentRadius;
    s.agentHeight = agentHeight;
    s.agentClimb = agentClimb;
    s.agentSlope = agentSlope;
    s.cellSize = cellSize;
    s.cellHeight = cellHeight;
    s.minRegionArea = minRegionArea;
    s.includeLayers = includeLayers;
    return s;
}

void NavMeshSettings::OnEnable() {
    // Baked when the scene finishes loading, or on the next navigation use otherwise.
    NavigationDetail::Nav().bakeDue = true;
}

// bakedMesh is visited here too, though GetBuildSettings leaves it out.
void NavMeshSettings::VisitFields(FieldVisitor& visit) {
    visit.Field("agentRadius", agentRadius);
    visit.Field("agentHeight", agentHeight);
    visit.Field("agentClimb", agentClimb);
    visit.Field("agentSlope", agentSlope);
    visit.Field("cellSize", cellSize);
    visit.Field("cellHeight", cellHeight);
    visit.Field("minRegionArea", minRegionArea);
    visit.Field("includeLayers", includeLayers);
    visit.Field("bakedMesh", bakedMesh);
    Super::VisitFields(visit);
}

}  // namespace Engine
