#pragma once

#include <filesystem>
#include <memory>
#include <span>
#include <vector>

#include "engine/core/Enum.h"
#include "engine/core/Vector3.h"

namespace Engine {

class NavMeshData;
class Scene;

/// Whether a computed path reaches its target.
enum class NavMeshPathStatus {
    PathComplete = 0,  ///< reaches the target
    PathPartial = 1,   ///< ends at the reachable point nearest the target
    PathInvalid = 2,   ///< no path
};

/// Result of `NavMesh::SamplePosition`.
struct NavMeshHit {
    Vector3 position;
    Vector3 normal;
    /// Distance from the query point to `position`.
    float distance = 0.0f;
    /// Area bit of the polygon found.
    int mask = 0;
    bool hit = false;
};

/// A path between two points on the navigation mesh: its status and corner points (start and end
/// included). Reuse one object for repeated queries: after the first, filling it allocates nothing.
class NavMeshPath final {
public:
    /// Most corners a path keeps.
    static constexpr int kMaxCorners = 256;

    NavMeshPath();

    [[nodiscard]] NavMeshPathStatus GetStatus() const { return status; }
    /// Copies up to `results.size()` corners; returns how many were copied.
    int GetCornersNonAlloc(std::span<Vector3> results) const;
    [[nodiscard]] const std::vector<Vector3>& GetCorners() const { return corners; }
    /// Sum of the straight distances between consecutive corners.
    [[nodiscard]] float GetLength() const;
    void ClearCorners();

private:
    friend class NavMesh;
    std::vector<Vector3> corners;
    NavMeshPathStatus status = NavMeshPathStatus::PathInvalid;
};

/// How a navigation mesh is baked from a scene's static colliders.
struct NavMeshBuildSettings {
    float agentRadius = 0.5f;
    float agentHeight = 2.0f;
    /// Highest step an agent climbs.
    float agentClimb = 0.4f;
    /// Steepest walkable slope, degrees.
    float agentSlope = 45.0f;
    /// Horizontal voxel size; 0 picks a third of the agent radius.
    float cellSize = 0.0f;
    /// Vertical voxel size; 0 picks half the cell size.
    float cellHeight = 0.0f;
    /// Walkable islands smaller than this (square units) are dropped.
    float minRegionArea = 2.0f;
    /// Layers whose colliders take part (all by default).
    int includeLayers = -1;
};

/// The scene's navigation mesh (one at a time) and its queries.
///
/// The mesh is baked when a level scene with a `NavMeshSettings` loads, or on first use in a scene
/// without one (with default settings), from the scene's static colliders: colliders that are not
/// triggers, belong to no rigid body and no character controller. Surfaces no steeper than the
/// agent slope with room for the agent's height are walkable; the rest are obstacles. A baked mesh
/// can be saved as an asset and loaded instead of baking. Area masks select polygons by area bit;
/// baked polygons are of the walkable area (bit 0). Queries allocate nothing.
class NavMesh final {
public:
    static constexpr int kAllAreas = -1;
    static constexpr int kWalkableArea = 0;

    /// Nearest point on the mesh within `maxDistance` of `sourcePosition` (3D distance) on polygons
    /// of `areaMask`. False when there is none.
    static bool SamplePosition(const Vector3& sourcePosition, NavMeshHit& hit, float maxDistance,
                               int areaMask);
    /// A path from `sourcePosition` to `targetPosition` over `areaMask`. Both points are first
    /// placed on the mesh nearby (within about an agent's size); a source that cannot be placed
    /// gives an invalid path and false. A target that cannot be placed nearby, or that cannot be
    /// reached, gives a partial path towards it. Returns true for complete and partial paths.
    static bool CalculatePath(const Vector3& sourcePosition, const Vector3& targetPosition, int areaMask,
                              NavMeshPath& path);
    /// True when a point of the mesh lies within `tolerance` of `position`.
    [[nodiscard]] static bool IsOnNavMesh(const Vector3& position, float tolerance = 0.25f);

    /// True when a mesh is loaded (baking the active scene first if it is due).
    [[nodiscard]] static bool HasNavMesh();
    /// Bakes from `scene` with its `NavMeshSettings` (or the defaults), or loads the settings'
    /// baked asset. Returns false (after logging why) when nothing walkable was found.
    static bool Bake(Scene& scene);
    static bool Bake(Scene& scene, const NavMeshBuildSettings& settings);
    /// Replaces the mesh by a baked asset. False (logged) when the data is not a mesh.
    static bool Load(const NavMeshData& data);
    /// The current mesh as an asset (null when there is none).
    [[nodiscard]] static std::shared_ptr<NavMeshData> CreateBakedData();
    /// Writes the current mesh as an asset file (atomically). False when there is no mesh or the
    /// file cannot be written.
    static bool SaveBaked(const std::filesystem::path& file);
    /// Drops the mesh and takes every agent off it.
    static void Clear();
    /// Polygons of the current mesh (tests, tools).
    [[nodiscard]] static int GetPolygonCount();
};

}  // namespace Engine

ENGINE_ENUM(Engine::NavMeshPathStatus, {"PathComplete", Engine::NavMeshPathStatus::PathComplete},
            {"PathPartial", Engine::NavMeshPathStatus::PathPartial},
            {"PathInvalid", Engine::NavMeshPathStatus::PathInvalid})
