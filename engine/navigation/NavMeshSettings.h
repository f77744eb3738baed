#pragma once

#include <memory>

#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavMeshData.h"
#include "engine/scene/Component.h"

namespace Engine {

/// The navigation settings of a scene, carried by one object of the scene file. When the scene
/// loads, its navigation mesh is baked with these agent dimensions (or `bakedMesh` is loaded
/// when set). Enabling the component later marks the mesh for rebaking on next use.
class NavMeshSettings final : public Component {
    ENGINE_OBJECT(NavMeshSettings, Component)

public:
    float agentRadius = 0.5f;
    float agentHeight = 2.0f;
    float agentClimb = 0.4f;
    /// Degrees.
    float agentSlope = 45.0f;
    /// 0 picks a third of the agent radius.
    float cellSize = 0.0f;
    /// 0 picks half the cell size.
    float cellHeight = 0.0f;
    float minRegionArea = 2.0f;
    int includeLayers = -1;
    /// A baked mesh to load instead of baking (asset path in files).
    std::shared_ptr<NavMeshData> bakedMesh;

    [[nodiscard]] NavMeshBuildSettings GetBuildSettings() const;
    void VisitFields(FieldVisitor& visit) override;

protected:
    void OnEnable() override;
};

}  // namespace Engine
