#pragma once

// Private to the navigation sources: the library mesh, query, crowd and scratch buffers.

#include <array>
#include <cstdint>
#include <vector>

#include <DetourCrowd.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include "engine/core/Event.h"
#include "engine/core/Vector3.h"
#include "engine/navigation/NavMesh.h"

namespace Engine {

class NavMeshAgent;
class Scene;

namespace NavigationDetail {

constexpr int kMaxPathPolys = 256;
constexpr int kMaxAgents = 256;
constexpr int kQueryNodes = 2048;
constexpr int kRemainingCorners = 32;
// The crowd's avoidance settings every agent uses (see ConfigureAvoidance).
constexpr unsigned char kAvoidanceQuality = 0;

struct State {
    State();
    ~State();

    dtNavMesh* mesh = nullptr;
    dtNavMeshQuery* query = nullptr;
    dtCrowd* crowd = nullptr;
    std::vector<unsigned char> tileData;  // a copy of the loaded tile, for saving
    NavMeshBuildSettings settings;        // agent dimensions of the loaded mesh
    const Scene* meshScene = nullptr;     // the scene the mesh was made for
    const Scene* attemptedScene = nullptr;
    bool bakeDue = false;
    std::vector<NavMeshAgent*> agents;
    std::uint64_t updateCount = 0;
    std::array<int, DT_CROWD_MAX_QUERY_FILTER_TYPE> filterMasks{};
    int filterCount = 0;
    EventToken loadedToken = 0;
    EventToken unloadedToken = 0;

    // Scratch of path queries.
    std::array<dtPolyRef, kMaxPathPolys> polys{};
    std::array<float, std::size_t{NavMeshPath::kMaxCorners} * 3> straight{};
    std::array<unsigned char, NavMeshPath::kMaxCorners> straightFlags{};
    std::array<dtPolyRef, NavMeshPath::kMaxCorners> straightRefs{};

    // ---- the mesh
    void EnsureMesh();
    bool BakeFor(Scene& scene);
    bool BakeScene(Scene& scene, const NavMeshBuildSettings& settings);
    bool LoadTile(const unsigned char* data, std::size_t size, const NavMeshBuildSettings& dims);
    void Release();

    // ---- queries
    [[nodiscard]] dtQueryFilter MakeFilter(int areaMask) const;
    [[nodiscard]] Vector3 PlacementExtents() const;
    bool FindNearest(const Vector3& point, const Vector3& extents, const dtQueryFilter& filter,
                     dtPolyRef& ref, Vector3& nearest) const;

    // ---- agents
    void Register(NavMeshAgent& agent);
    void Unregister(NavMeshAgent& agent);
    void Place(NavMeshAgent& agent);
    void Remove(NavMeshAgent& agent);
    void Update(float dt);
    int FilterIndex(int areaMask);
    /// Has a goal it is walking to: not stopped, not arrived, not failed.
    [[nodiscard]] static bool Walking(const NavMeshAgent& agent);
    [[nodiscard]] dtCrowdAgentParams ParamsOf(NavMeshAgent& agent);
    [[nodiscard]] const dtCrowdAgent* CrowdAgent(const NavMeshAgent& agent) const;
    void RequestTarget(NavMeshAgent& agent);
    [[nodiscard]] float RemainingDistance(const NavMeshAgent& agent);
    [[nodiscard]] bool Pending(const NavMeshAgent& agent) const;
    [[nodiscard]] NavMeshPathStatus StatusOf(const NavMeshAgent& agent) const;
};

[[nodiscard]] State& Nav();

inline Vector3 FromDt(const float* v) {
    return {v[0], v[1], v[2]};
}

}  // namespace NavigationDetail
}  // namespace Engine
