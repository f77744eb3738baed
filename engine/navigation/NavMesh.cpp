/*
 * Turns a scene's static colliders into a one-tile navigation mesh, answers position and path
 * queries on it, and converts it to and from a text asset. A bake runs from BakeFor, which prefers
 * stored data, through BakeScene and BuildTile to LoadTile, where stored data also arrives. The
 * shared State owns the mesh, its query object, the crowd and the tile bytes, and these are
 * replaced and released together. Position, path, presence and count queries first call
 * EnsureMesh, so the first of them may bake.
 */
#include "engine/navigation/NavMesh.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>
#include <fstream>
#include <system_error>

#include <DetourAlloc.h>
#include <DetourNavMeshBuilder.h>
#include <Recast.h>
#include <RecastAlloc.h>
#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/assets/AssetReader.h"
#include "engine/core/Debug.h"
#include "engine/core/Field.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/NavMeshData.h"
#include "engine/navigation/NavMeshSettings.h"
#include "engine/navigation/NavigationInternal.h"
#include "engine/navigation/NavigationSystem.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"

namespace Engine {

// ---- path -----------------------------------------------------------------------------------

NavMeshPath::NavMeshPath() {
    // CalculatePath caps its corners at kMaxCorners, so filling a path later needs no
    // reallocation.
    corners.reserve(kMaxCorners);
}

// Copies as many corners as fit and returns that number. A short span gets the start of the path,
// with no sign that the rest was cut.
int NavMeshPath::GetCornersNonAlloc(std::span<Vector3> results) const {
    const std::size_t n = std::min(results.size(), corners.size());
    for (std::size_t i = 0; i < n; ++i) results[i] = corners[i];
    return static_cast<int>(n);
}

// Adds up the straight pieces between neighbouring corners. A path with no corner or just one has
// length 0.
float NavMeshPath::GetLength() const {
    float length = 0.0f;
    for (std::size_t i = 1; i < corners.size(); ++i) length += Vector3::Distance(corners[i - 1], corners[i]);
    return length;
}

void NavMeshPath::ClearCorners() {
    corners.clear();
    status = NavMeshPathStatus::PathInvalid;
}

void NavMeshData::VisitFields(FieldVisitor& visit) {
    visit.Field("data", data);
    visit.Field("agentRadius", agentRadius);
    visit.Field("agentHeight", agentHeight);
    visit.Field("agentClimb", agentClimb);
    Super::VisitFields(visit);
}

namespace NavigationDetail {
namespace {

// ---- baking -------------------------------------------------------------------------------

// Reports bake stages on the console once the bake has taken longer than a moment.
class Progress {
public:
    static constexpr double kQuietSeconds = 0.5;

    // The percentages are fixed marks passed in by BuildTile, not measured progress.
    void Stage(const char* name, int percent) {
        if (Elapsed() < kQuietSeconds) return;
        Debug::Log(fmt::format("Baking navigation mesh: {} ({}%)", name, percent));
        reported = true;
    }
    void Done(int polygons) const {
        if (!reported && Elapsed() < kQuietSeconds) return;
        Debug::Log(fmt::format("Navigation mesh baked in {:.1f} s ({} polygons)", Elapsed(), polygons));
    }

private:
    [[nodiscard]] double Elapsed() const {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    // Timing starts when the object is built, so BuildTile creates it before any other work.
    std::chrono::steady_clock::time_point start = std::chrono::steady_clock::now();
    bool reported = false;
};

// Flat arrays in the layout Recast takes: three floats per vertex, three vertex indices per
// triangle.
struct Geometry {
    std::vector<float> vertices;
    std::vector<int> triangles;
};

// The collider as a box of triangles (spheres and capsules by their bounding box), outward facing.
void AddCollider(const Collider& collider, Geometry& out) {
    const ColliderShape s = collider.GetShape();
    Vector3 half;
    switch (s.kind) {
        case ColliderShape::Kind::Box:
            half = s.size * 0.5f;
            break;
        case ColliderShape::Kind::Sphere:
            half = {s.radius, s.radius, s.radius};
            break;
        case ColliderShape::Kind::Capsule: {
            half = {s.radius, s.radius, s.radius};
            const int axis = Mathf::Clamp(s.direction, 0, 2);
            // A capsule of radius 0.5 and height 2 gets half extents of 0.5, with 1 along its
            // axis. A height below the diameter falls back to the radius, so the box never gets
            // thinner than the sphere.
            half[axis] = Mathf::Max(s.height * 0.5f, s.radius);
            break;
        }
    }
    const Transform& t = collider.GetTransform();
    // Indices count vertices, not floats: with 24 floats already stored, this collider's corners
    // start at 8.
    const int base = static_cast<int>(out.vertices.size() / 3);
    std::array<Vector3, 8> corners{};
    for (int i = 0; i < 8; ++i) {
        // Each bit of i picks the side on one axis: i = 5 (binary 101) is +x, -y, +z. The face
        // table below relies on this numbering.
        const Vector3 local{s.center.x + ((i & 1) ? half.x : -half.x),
                            s.center.y + ((i & 2) ? half.y : -half.y),
                            s.center.z + ((i & 4) ? half.z : -half.z)};
        // Corners are transformed one by one, so a rotated collider gives a rotated box, not its
        // axis-aligned bounds.
        corners[static_cast<std::size_t>(i)] = t.TransformPoint(local);
        out.vertices.push_back(corners[static_cast<std::size_t>(i)].x);
        out.vertices.push_back(corners[static_cast<std::size_t>(i)].y);
        out.vertices.push_back(corners[static_cast<std::size_t>(i)].z);
    }
    const Vector3 middle = t.TransformPoint(s.center);
    static constexpr int kFaces[6][4] = {{0, 2, 6, 4}, {1, 3, 7, 5}, {0, 1, 5, 4},
                                         {2, 3, 7, 6}, {0, 1, 3, 2}, {4, 5, 7, 6}};
    for (const auto& face : kFaces) {
        int q[4] = {face[0], face[1], face[2], face[3]};
        const Vector3& a = corners[static_cast<std::size_t>(q[0])];
        const Vector3& b = corners[static_cast<std::size_t>(q[1])];
        const Vector3& c = corners[static_cast<std::size_t>(q[2])];
        // a and c are opposite corners, so their midpoint is the centre of the face. The direction
        // to it from the middle of the box serves as the outward reference.
        const Vector3 faceCentre = (a + c) * 0.5f;
        // The baker takes (v1 - v0) × (v2 - v0) as the face normal: make it point outwards.
        if (Vector3::Dot(Vector3::Cross(b - a, c - a), faceCentre - middle) < 0.0f) std::swap(q[1], q[3]);
        // Both triangles share the q0 to q2 diagonal, so swapping q1 and q3 reverses both windings
        // and still covers the whole face. Winding matters because the walkable test reads the
        // slope from the normal: a floor facing down would not count as walkable.
        const int tri[6] = {q[0], q[1], q[2], q[0], q[2], q[3]};
        for (int index : tri) out.triangles.push_back(base + index);
    }
}

// Decides what the mesh is built from. Triggers, character controllers and colliders attached to a
// rigidbody are left out, since they either do not block or may move after the bake.
bool IsStatic(const Collider& collider, int layers) {
    if (!collider.IsActiveAndEnabled() || collider.isTrigger) return false;
    if (dynamic_cast<const CharacterController*>(&collider)) return false;
    if (collider.GetAttachedRigidbody()) return false;
    const int layer = collider.GetGameObject().GetLayer();
    // Layer 3 passes when bit 3 (value 8) is set in the mask. Masking with 31 keeps the shift
    // within the width of the integer.
    return ((static_cast<unsigned>(layers) >> (layer & 31)) & 1u) != 0;
}

// Owns the intermediate results of a build, so the early returns in BuildTile free whatever was
// made so far.
struct RecastBuffers {
    rcHeightfield* heightfield = nullptr;
    rcCompactHeightfield* compact = nullptr;
    rcContourSet* contours = nullptr;
    rcPolyMesh* polyMesh = nullptr;
    rcPolyMeshDetail* detail = nullptr;
    ~RecastBuffers() {
        rcFreeHeightField(heightfield);
        rcFreeCompactHeightfield(compact);
        rcFreeContourSet(contours);
        rcFreePolyMesh(polyMesh);
        rcFreePolyMeshDetail(detail);
    }
};

// Runs the voxel pipeline over the geometry; fills `tile` with the library's mesh data.
bool BuildTile(const Geometry& geometry, const NavMeshBuildSettings& s, std::vector<unsigned char>& tile,
               std::string& problem, int& polygons) {
    Progress progress;
    rcContext context(false);
    rcConfig cfg{};
    // A cell size of zero or less means a third of the agent radius, but at least 0.05: a radius
    // of 0.6 gives about 0.2. The cell height then defaults to half of that.
    cfg.cs = s.cellSize > 0.0f ? s.cellSize : Mathf::Max(0.05f, s.agentRadius / 3.0f);
    cfg.ch = s.cellHeight > 0.0f ? s.cellHeight : cfg.cs * 0.5f;
    cfg.walkableSlopeAngle = Mathf::Clamp(s.agentSlope, 0.0f, 89.9f);
    // Height and radius round up and climb rounds down, so voxel rounding never admits an agent
    // where it does not fit. At a cell height of 0.1, a height of 1.85 becomes 19 cells and a
    // climb of 0.45 becomes 4.
    cfg.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / cfg.ch));
    cfg.walkableClimb = static_cast<int>(std::floor(s.agentClimb / cfg.ch));
    cfg.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / cfg.cs));
    // Given in cells, so that edges are limited to about 12 world units: 48 cells at a cell size
    // of 0.25.
    cfg.maxEdgeLen = static_cast<int>(12.0f / cfg.cs);
    cfg.maxSimplificationError = 1.3f;
    // Turns world area into a cell count: 2 square units at a cell size of 0.5 are 8 cells. The
    // merge limit below is already in cells, so its world size changes with the cell size.
    cfg.minRegionArea = static_cast<int>(Mathf::Max(s.minRegionArea, 0.0f) / (cfg.cs * cfg.cs));
    cfg.mergeRegionArea = 400;
    cfg.maxVertsPerPoly = 6;
    cfg.detailSampleDist = cfg.cs * 6.0f;
    cfg.detailSampleMaxError = cfg.ch;

    const int vertexCount = static_cast<int>(geometry.vertices.size() / 3);
    const int triangleCount = static_cast<int>(geometry.triangles.size() / 3);
    rcCalcBounds(geometry.vertices.data(), vertexCount, cfg.bmin, cfg.bmax);
    // Widens the bounds by one cell size on each side, height included, so that no surface lies
    // right on the grid's border. It has to happen before the grid size is computed from them.
    for (int i = 0; i < 3; ++i) {
        cfg.bmin[i] -= cfg.cs;
        cfg.bmax[i] += cfg.cs;
    }
    rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);

    RecastBuffers b;
    b.heightfield = rcAllocHeightfield();
    if (!b.heightfield || !rcCreateHeightfield(&context, *b.heightfield, cfg.width, cfg.height, cfg.bmin,
                                               cfg.bmax, cfg.cs, cfg.ch)) {
        problem = "out of memory for the voxel grid";
        return false;
    }
    // Area 0 means not walkable. The marking step only raises triangles that are flat enough, so
    // steep ones keep the 0 but are still rasterised as obstacles.
    std::vector<unsigned char> areas(static_cast<std::size_t>(triangleCount), 0);
    rcMarkWalkableTriangles(&context, cfg.walkableSlopeAngle, geometry.vertices.data(), vertexCount,
                            geometry.triangles.data(), triangleCount, areas.data());
    if (!rcRasterizeTriangles(&context, geometry.vertices.data(), vertexCount, geometry.triangles.data(),
                              areas.data(), triangleCount, *b.heightfield, cfg.walkableClimb)) {
        problem = "could not rasterise the colliders";
        return false;
    }
    progress.Stage("rasterised", 20);
    // The order matters. The first filter makes low steps within climb height walkable again, and
    // it would undo ledge removal if it ran afterwards. The last one drops spans without enough
    // headroom.
    rcFilterLowHangingWalkableObstacles(&context, cfg.walkableClimb, *b.heightfield);
    rcFilterLedgeSpans(&context, cfg.walkableHeight, cfg.walkableClimb, *b.heightfield);
    rcFilterWalkableLowHeightSpans(&context, cfg.walkableHeight, *b.heightfield);

    b.compact = rcAllocCompactHeightfield();
    if (!b.compact || !rcBuildCompactHeightfield(&context, cfg.walkableHeight, cfg.walkableClimb,
                                                 *b.heightfield, *b.compact)) {
        problem = "could not build the compact heightfield";
        return false;
    }
    // The compact form replaces the voxel grid, so the grid is freed early to lower peak memory.
    // Clearing the pointer keeps the destructor from freeing it twice.
    rcFreeHeightField(b.heightfield);
    b.heightfield = nullptr;
    // Shrinks the walkable area by the agent's radius, so later searches can treat an agent as a
    // point and still keep its body off the walls. Regions must be built from the shrunk area.
    if (!rcErodeWalkableArea(&context, cfg.walkableRadius, *b.compact)) {
        problem = "could not erode the walkable area";
        return false;
    }
    progress.Stage("filtered", 35);
    // Regions grow out of the distance field, so it has to be built first. The border size is 0
    // because a single tile has no neighbours to join.
    if (!rcBuildDistanceField(&context, *b.compact) ||
        !rcBuildRegions(&context, *b.compact, 0, cfg.minRegionArea, cfg.mergeRegionArea)) {
        problem = "could not build regions";
        return false;
    }
    progress.Stage("regions", 55);
    b.contours = rcAllocContourSet();
    if (!b.contours ||
        !rcBuildContours(&context, *b.compact, cfg.maxSimplificationError, cfg.maxEdgeLen, *b.contours)) {
        problem = "could not trace contours";
        return false;
    }
    b.polyMesh = rcAllocPolyMesh();
    if (!b.polyMesh || !rcBuildPolyMesh(&context, *b.contours, cfg.maxVertsPerPoly, *b.polyMesh)) {
        problem = "could not build polygons";
        return false;
    }
    progress.Stage("polygons", 75);
    b.detail = rcAllocPolyMeshDetail();
    if (!b.detail || !rcBuildPolyMeshDetail(&context, *b.polyMesh, *b.compact, cfg.detailSampleDist,
                                            cfg.detailSampleMaxError, *b.detail)) {
        problem = "could not build the height detail";
        return false;
    }
    progress.Stage("detail", 90);
    // Reached when the colliders leave no usable ground, for example when all slopes are too
    // steep. It counts as a failure, so no empty mesh is stored.
    if (b.polyMesh->npolys == 0) {
        problem = "no walkable surface";
        return false;
    }
    for (int i = 0; i < b.polyMesh->npolys; ++i) {
        // One area: walkable (bit 0 of area masks).
        b.polyMesh->areas[i] = static_cast<unsigned char>(NavMesh::kWalkableArea);
        // Query filters test these flags against the area mask, and a polygon whose flags are 0
        // would be refused by each of them.
        b.polyMesh->flags[i] = static_cast<unsigned short>(1u << NavMesh::kWalkableArea);
    }
    dtNavMeshCreateParams params{};
    params.verts = b.polyMesh->verts;
    params.vertCount = b.polyMesh->nverts;
    params.polys = b.polyMesh->polys;
    params.polyAreas = b.polyMesh->areas;
    params.polyFlags = b.polyMesh->flags;
    params.polyCount = b.polyMesh->npolys;
    params.nvp = b.polyMesh->nvp;
    params.detailMeshes = b.detail->meshes;
    params.detailVerts = b.detail->verts;
    params.detailVertsCount = b.detail->nverts;
    params.detailTris = b.detail->tris;
    params.detailTriCount = b.detail->ntris;
    // These agent sizes are in world units, unlike the cell counts in cfg. The polygon vertices
    // are still in cells, and cs and ch below give their scale.
    params.walkableHeight = s.agentHeight;
    params.walkableRadius = s.agentRadius;
    params.walkableClimb = s.agentClimb;
    rcVcopy(params.bmin, b.polyMesh->bmin);
    rcVcopy(params.bmax, b.polyMesh->bmax);
    params.cs = cfg.cs;
    params.ch = cfg.ch;
    params.buildBvTree = true;
    unsigned char* data = nullptr;
    int size = 0;
    if (!dtCreateNavMeshData(&params, &data, &size)) {
        problem = "the mesh is too large for one tile";
        return false;
    }
    // Copied out so that the library's buffer can go back through dtFree here; LoadTile makes its
    // own library-side copy later.
    tile.assign(data, data + size);
    dtFree(data);
    polygons = b.polyMesh->npolys;
    progress.Done(polygons);
    return true;
}

// ---- asset text ---------------------------------------------------------------------------

constexpr char kBase64[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Packs three bytes into four characters and pads a short last group: the single byte 0xFF becomes
// "/w==". The reserved size is exact, since (n + 2) / 3 * 4 counts the padded group too.
std::string EncodeBase64(const std::vector<unsigned char>& bytes) {
    std::string out;
    out.reserve((bytes.size() + 2) / 3 * 4);
    for (std::size_t i = 0; i < bytes.size(); i += 3) {
        const unsigned v = (unsigned{bytes[i]} << 16) |
                           (i + 1 < bytes.size() ? unsigned{bytes[i + 1]} << 8 : 0u) |
                           (i + 2 < bytes.size() ? unsigned{bytes[i + 2]} : 0u);
        out.push_back(kBase64[(v >> 18) & 63]);
        out.push_back(kBase64[(v >> 12) & 63]);
        out.push_back(i + 1 < bytes.size() ? kBase64[(v >> 6) & 63] : '=');
        out.push_back(i + 2 < bytes.size() ? kBase64[v & 63] : '=');
    }
    return out;
}

// Collects six bits per character and emits a byte once eight are there. "/w==" supplies 12 bits:
// one byte, 0xFF, and four left over that are dropped. Padding and line breaks are skipped
// wherever they stand. An unknown character fails, as does text that yields no bytes, and out may
// then hold a partial result.
bool DecodeBase64(const std::string& text, std::vector<unsigned char>& out) {
    out.clear();
    unsigned buffer = 0;
    int bits = 0;
    for (char c : text) {
        if (c == '=' || c == '\n' || c == '\r' || c == ' ') continue;
        const char* p = std::strchr(kBase64, c);
        // strchr also matches the string's own terminator, so a zero character needs its own test.
        if (!p || c == '\0') return false;
        buffer = (buffer << 6) | static_cast<unsigned>(p - kBase64);
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            out.push_back(static_cast<unsigned char>((buffer >> bits) & 0xFF));
        }
    }
    return !out.empty();
}

// The libraries' heaps go through the C++ allocator, so allocation counts taken by replacing
// operator new include them.
void* RecastAllocate(std::size_t size, rcAllocHint) {
    return ::operator new(size);
}
void* DetourAllocate(std::size_t size, dtAllocHint) {
    return ::operator new(size);
}
void LibraryFree(void* block) {
    ::operator delete(block);
}

// Velocity sampling for avoidance. The library's default refines 15 candidate directions five
// times over (75 samples an agent a frame, each scored against every neighbour and wall edge);
// two refinements of 11 keep walkers clear of each other and of corners in the game's corridors
// at under a third of the cost, which is what lets a level hold a hundred of them.
void ConfigureAvoidance(dtCrowd& crowd) {
    // Starts from a copy of the preset, so its weights and time horizon stay as they were. Five
    // directions on two rings plus the centre make the 11 candidates, and depth 2 makes 22 samples
    // in all.
    dtObstacleAvoidanceParams params = *crowd.getObstacleAvoidanceParams(kAvoidanceQuality);
    params.adaptiveDivs = 5;
    params.adaptiveRings = 2;
    params.adaptiveDepth = 2;
    crowd.setObstacleAvoidanceParams(kAvoidanceQuality, &params);
}

}  // namespace

// ---- the state ----------------------------------------------------------------------------

State& Nav() {
    return NavigationSystem::Get().GetState();
}

State::State() {
    // Both handlers capture this, so their tokens are kept and the destructor unsubscribes them
    // before it frees anything.
    loadedToken = SceneManager::SceneLoaded().Subscribe([this](const Scene& scene) {
        // A level bakes as it loads when it carries navigation settings.
        std::vector<NavMeshSettings*> settings;
        scene.FindObjectsOfType(settings);
        // Scenes without settings are not baked here; they wait for the first query to reach
        // EnsureMesh.
        if (!settings.empty()) BakeFor(const_cast<Scene&>(scene));
    });
    unloadedToken = SceneManager::SceneUnloaded().Subscribe([this](const Scene& scene) {
        if (&scene == meshScene) Release();
        // Scenes are compared by address, and a later scene could be given the same one.
        // Forgetting the attempt lets that scene bake.
        if (&scene == attemptedScene) attemptedScene = nullptr;
        bakeDue = false;
    });
}

State::~State() {
    SceneManager::SceneLoaded().Unsubscribe(loadedToken);
    SceneManager::SceneUnloaded().Unsubscribe(unloadedToken);
    Release();
}

// Safe order for teardown matters here: agents first lose their crowd index, then the crowd and
// the query go before the mesh they point into. The agents stay registered, so LoadTile can place
// them again. attemptedScene is left alone, which keeps a failed scene from baking anew on each
// query.
void State::Release() {
    for (NavMeshAgent* agent : agents) agent->crowdIndex = -1;
    dtFreeCrowd(crowd);
    crowd = nullptr;
    dtFreeNavMeshQuery(query);
    query = nullptr;
    dtFreeNavMesh(mesh);
    mesh = nullptr;
    tileData.clear();
    meshScene = nullptr;
    filterCount = 0;
}

void State::EnsureMesh() {
    if (!SceneManager::HasActiveScene()) return;
    Scene& scene = SceneManager::GetActiveScene();
    // A scene is tried once: if its bake gave no mesh, later queries return without repeating the
    // work until bakeDue is set or another scene becomes active.
    if (bakeDue || (!mesh && attemptedScene != &scene)) {
        bakeDue = false;
        BakeFor(scene);
    }
}

bool State::BakeFor(Scene& scene) {
    attemptedScene = &scene;
    bakeDue = false;
    std::vector<NavMeshSettings*> found;
    scene.FindObjectsOfType(found);
    // Only the first settings object found counts. Its stored mesh is preferred, and a failed load
    // falls through to a fresh bake with the same object's settings.
    if (!found.empty() && found.front()->bakedMesh) {
        if (NavMesh::Load(*found.front()->bakedMesh)) {
            // Load ties the mesh to the active scene, which need not be this one while a scene is
            // loading, so the owner is set again here.
            meshScene = &scene;
            return true;
        }
        Debug::LogWarning(fmt::format(
            "Scene {}: the baked navigation mesh could not be loaded; baking instead.", scene.GetName()));
    }
    return BakeScene(scene, found.empty() ? NavMeshBuildSettings{} : found.front()->GetBuildSettings());
}

bool State::BakeScene(Scene& scene, const NavMeshBuildSettings& s) {
    attemptedScene = &scene;
    static bool allocatorsSet = [] {
        rcAllocSetCustom(&RecastAllocate, &LibraryFree);
        dtAllocSetCustom(&DetourAllocate, &LibraryFree);
        return true;
    }();
    (void)allocatorsSet;

    Geometry geometry;
    std::vector<Collider*> colliders;
    scene.FindObjectsOfType(colliders);
    for (Collider* collider : colliders) {
        if (IsStatic(*collider, s.includeLayers)) AddCollider(*collider, geometry);
    }
    // The old mesh goes before the outcome is known: a scene without static colliders, or a failed
    // build, ends with no mesh and not with the previous one.
    Release();
    if (geometry.triangles.empty()) return false;
    std::vector<unsigned char> tile;
    std::string problem;
    int polygons = 0;
    if (!BuildTile(geometry, s, tile, problem, polygons)) {
        Debug::LogWarning(fmt::format("Scene {}: no navigation mesh: {}.", scene.GetName(), problem));
        return false;
    }
    if (!LoadTile(tile.data(), tile.size(), s)) return false;
    // Set after LoadTile, because its Release clears meshScene.
    meshScene = &scene;
    return true;
}

bool State::LoadTile(const unsigned char* data, std::size_t size, const NavMeshBuildSettings& dims) {
    // Repeated from BakeScene because stored data gets here without a bake. The static makes it
    // run once, and it must come before the first library allocation so that each block is freed
    // by the matching function.
    static bool allocatorsSet = [] {
        rcAllocSetCustom(&RecastAllocate, &LibraryFree);
        dtAllocSetCustom(&DetourAllocate, &LibraryFree);
        return true;
    }();
    (void)allocatorsSet;
    Release();
    // The mesh takes ownership of its tile memory (DT_TILE_FREE_DATA) and frees it with dtFree, so
    // it needs a block from dtAlloc and not the caller's buffer.
    auto* copy = static_cast<unsigned char*>(dtAlloc(static_cast<int>(size), DT_ALLOC_PERM));
    std::memcpy(copy, data, size);
    mesh = dtAllocNavMesh();
    if (!mesh || dtStatusFailed(mesh->init(copy, static_cast<int>(size), DT_TILE_FREE_DATA))) {
        if (mesh) {
            dtFreeNavMesh(mesh);
        } else {
            dtFree(copy);
        }
        mesh = nullptr;
        return false;
    }
    query = dtAllocNavMeshQuery();
    crowd = dtAllocCrowd();
    // The crowd's largest agent radius is twice the baked one but at least 2: a radius of 0.5
    // gives 2, and 1.5 gives 3.
    if (!query || dtStatusFailed(query->init(mesh, kQueryNodes)) || !crowd ||
        !crowd->init(kMaxAgents, Mathf::Max(2.0f * dims.agentRadius, 2.0f), mesh)) {
        // Drops the half-built set, so a mesh never remains without its query and crowd. Callers
        // rely on this when they test just one of them.
        Release();
        return false;
    }
    ConfigureAvoidance(*crowd);
    // Kept for CreateBakedData, apart from the mesh's own copy, in which the library fills in
    // links.
    tileData.assign(data, data + size);
    settings = dims;
    // Release reset the crowd index of these agents, so each is placed again now that the new
    // crowd and settings are ready.
    for (NavMeshAgent* agent : agents) Place(*agent);
    return true;
}

// Bit n of the mask admits area n, matching the flags BuildTile sets. Detour's flags are 16 bits
// wide, so a mask of -1 becomes 0xFFFF.
dtQueryFilter State::MakeFilter(int areaMask) const {
    dtQueryFilter filter;
    filter.setIncludeFlags(static_cast<unsigned short>(static_cast<unsigned>(areaMask) & 0xFFFFu));
    filter.setExcludeFlags(0);
    return filter;
}

// Half sizes of the box searched around a point: a radius of 0.5 and a height of 2 give (1, 2, 1).
// The minimum of 1 still lets tiny agents find ground slightly off their position.
Vector3 State::PlacementExtents() const {
    const float across = Mathf::Max(2.0f * settings.agentRadius, 1.0f);
    return {across, Mathf::Max(settings.agentHeight, 1.0f), across};
}

bool State::FindNearest(const Vector3& point, const Vector3& extents, const dtQueryFilter& filter,
                        dtPolyRef& ref, Vector3& nearest) const {
    ref = 0;
    if (!query) return false;
    const float center[3] = {point.x, point.y, point.z};
    const float ext[3] = {extents.x, extents.y, extents.z};
    float found[3] = {0, 0, 0};
    // The library reports success with a reference of 0 when the box holds no polygon, so both are
    // tested. On failure nearest keeps its old value.
    if (dtStatusFailed(query->findNearestPoly(center, ext, &filter, &ref, found)) || ref == 0) return false;
    nearest = FromDt(found);
    return true;
}

}  // namespace NavigationDetail

using namespace NavigationDetail;

// ---- queries --------------------------------------------------------------------------------

bool NavMesh::SamplePosition(const Vector3& sourcePosition, NavMeshHit& hit, float maxDistance,
                             int areaMask) {
    // Reset first, so a failed call leaves no result from an earlier one.
    hit = NavMeshHit{};
    State& state = Nav();
    state.EnsureMesh();
    // Written as a negated comparison so that NaN is refused along with negative distances.
    if (!state.query || !(maxDistance >= 0.0f)) return false;
    // Points placed by the baker sit within a voxel of the surface.
    constexpr float kSurfaceTolerance = 1e-3f;
    const float reach = maxDistance + kSurfaceTolerance;
    dtPolyRef ref = 0;
    Vector3 nearest;
    if (!state.FindNearest(sourcePosition, {reach, reach, reach}, state.MakeFilter(areaMask), ref, nearest))
        return false;
    const float distance = Vector3::Distance(nearest, sourcePosition);
    // The search covers a box, whose corners lie beyond the radius: for a distance of 1, a point
    // off by 1 on each axis is about 1.73 away and is refused here.
    if (distance > reach) return false;
    unsigned char area = 0;
    state.mesh->getPolyArea(ref, &area);
    hit.position = nearest;
    hit.normal = Vector3::Up();
    hit.distance = distance;
    hit.mask = 1 << area;
    hit.hit = true;
    return true;
}

bool NavMesh::CalculatePath(const Vector3& sourcePosition, const Vector3& targetPosition, int areaMask,
                            NavMeshPath& path) {
    // Cleared up front and completed only at the end, so any early return leaves an empty, invalid
    // path.
    path.corners.clear();
    path.status = NavMeshPathStatus::PathInvalid;
    State& state = Nav();
    state.EnsureMesh();
    if (!state.query) return false;
    const dtQueryFilter filter = state.MakeFilter(areaMask);
    const Vector3 extents = state.PlacementExtents();
    dtPolyRef startRef = 0;
    Vector3 start;
    // The start gets no wider second try, unlike the target: an agent off the mesh has no path.
    if (!state.FindNearest(sourcePosition, extents, filter, startRef, start)) return false;
    dtPolyRef endRef = 0;
    Vector3 end;
    bool targetPlaced = state.FindNearest(targetPosition, extents, filter, endRef, end);
    if (!targetPlaced) {
        // A target far from the mesh still gives a way towards it.
        const Vector3 wide = extents * 10.0f;
        if (!state.FindNearest(targetPosition, wide, filter, endRef, end)) return false;
    }
    int count = 0;
    const float from[3] = {start.x, start.y, start.z};
    float to[3] = {end.x, end.y, end.z};
    // Polygons and corners go into buffers held by the shared state, so each call overwrites the
    // results of the one before.
    const dtStatus status =
        state.query->findPath(startRef, endRef, from, to, &filter, state.polys.data(), &count, kMaxPathPolys);
    if (dtStatusFailed(status) || count == 0) return false;
    const dtPolyRef last = state.polys[static_cast<std::size_t>(count - 1)];
    // A path is partial if the target needed the wide search, if the route stops in another
    // polygon than the target's, or if the library says it is incomplete.
    const bool partial = !targetPlaced || last != endRef || dtStatusDetail(status, DT_PARTIAL_RESULT);
    // When the route stops short, the end moves to the closest point of the last polygon reached,
    // so the corners stay inside the corridor of polygons.
    if (last != endRef) {
        float clamped[3];
        if (dtStatusSucceed(state.query->closestPointOnPoly(last, to, clamped, nullptr))) {
            to[0] = clamped[0];
            to[1] = clamped[1];
            to[2] = clamped[2];
        }
    }
    int corners = 0;
    if (dtStatusFailed(state.query->findStraightPath(
            from, to, state.polys.data(), count, state.straight.data(), state.straightFlags.data(),
            state.straightRefs.data(), &corners, NavMeshPath::kMaxCorners))) {
        return false;
    }
    for (int i = 0; i < corners; ++i)
        path.corners.push_back(FromDt(&state.straight[static_cast<std::size_t>(i) * 3]));
    path.status = partial ? NavMeshPathStatus::PathPartial : NavMeshPathStatus::PathComplete;
    return true;
}

// Negative tolerances count as 0, and SamplePosition still adds its small surface allowance.
bool NavMesh::IsOnNavMesh(const Vector3& position, float tolerance) {
    NavMeshHit hit;
    return SamplePosition(position, hit, Mathf::Max(tolerance, 0.0f), kAllAreas);
}

bool NavMesh::HasNavMesh() {
    State& state = Nav();
    state.EnsureMesh();
    return state.mesh != nullptr;
}

bool NavMesh::Bake(Scene& scene) {
    return Nav().BakeFor(scene);
}

bool NavMesh::Bake(Scene& scene, const NavMeshBuildSettings& settings) {
    return Nav().BakeScene(scene, settings);
}

// The text is decoded before the state is touched, so bad text leaves the current mesh in place.
// Bytes that decode but are no valid tile fail after LoadTile has already released it.
bool NavMesh::Load(const NavMeshData& data) {
    std::vector<unsigned char> bytes;
    if (!DecodeBase64(data.data, bytes)) {
        Debug::LogError(
            fmt::format("Navigation mesh asset {}: its data is not base64 text.", data.GetName()));
        return false;
    }
    NavMeshBuildSettings dims;
    dims.agentRadius = data.agentRadius;
    dims.agentHeight = data.agentHeight;
    dims.agentClimb = data.agentClimb;
    State& state = Nav();
    if (!state.LoadTile(bytes.data(), bytes.size(), dims)) {
        Debug::LogError(
            fmt::format("Navigation mesh asset {}: its data is not a navigation mesh.", data.GetName()));
        return false;
    }
    // The mesh belongs to the active scene and goes when it unloads.
    if (SceneManager::HasActiveScene())
        state.meshScene = state.attemptedScene = &SceneManager::GetActiveScene();
    return true;
}

std::shared_ptr<NavMeshData> NavMesh::CreateBakedData() {
    State& state = Nav();
    // Does not call EnsureMesh, so it returns null instead of starting a bake.
    if (state.tileData.empty()) return nullptr;
    auto data = std::make_shared<NavMeshData>();
    data->data = EncodeBase64(state.tileData);
    data->agentRadius = state.settings.agentRadius;
    data->agentHeight = state.settings.agentHeight;
    data->agentClimb = state.settings.agentClimb;
    return data;
}

bool NavMesh::SaveBaked(const std::filesystem::path& file) {
    const std::shared_ptr<NavMeshData> data = CreateBakedData();
    if (!data) return false;
    AssetWriter writer;
    // Values equal to their defaults are written too, so a later change of defaults does not alter
    // a saved mesh.
    writer.SetSkipDefaults(false);
    const std::string text = writer.WriteObject(*data).dump(2);
    // Writes a neighbouring temporary file and renames it over the target, so a failed write
    // leaves the previous file intact. The inner block closes the stream before the rename.
    std::filesystem::path temporary = file;
    temporary += ".tmp";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        if (!out) return false;
        out << text << '\n';
        out.flush();
        if (!out) return false;
    }
    std::error_code error;
    std::filesystem::rename(temporary, file, error);
    return !error;
}

void NavMesh::Clear() {
    State& state = Nav();
    state.Release();
    // Until something asks for a bake again, the active scene stays without a mesh.
    if (SceneManager::HasActiveScene()) state.attemptedScene = &SceneManager::GetActiveScene();
}

int NavMesh::GetPolygonCount() {
    State& state = Nav();
    state.EnsureMesh();
    if (!state.mesh) return 0;
    int count = 0;
    for (int i = 0; i < state.mesh->getMaxTiles(); ++i) {
        // The cast picks the const overload of getTile, the public one in Detour. Slots without a
        // tile have no header and are skipped.
        const dtMeshTile* tile = static_cast<const dtNavMesh*>(state.mesh)->getTile(i);
        if (tile && tile->header) count += tile->header->polyCount;
    }
    return count;
}

}  // namespace Engine
