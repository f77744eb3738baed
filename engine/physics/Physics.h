#pragma once

#include <cstdint>
#include <span>

#include "engine/core/Enum.h"
#include "engine/core/Mathf.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Vector3.h"

namespace Engine {

class Collider;
class GameObject;
class Rigidbody;
class Transform;

/// Whether a query reports trigger colliders.
enum class QueryTriggerInteraction {
    UseGlobal = 0,  ///< follow `Physics::GetQueriesHitTriggers()`
    Ignore = 1,     ///< never report triggers
    Collide = 2,    ///< always report triggers
};

/// How `Rigidbody::AddForce` and its siblings interpret their vector.
enum class ForceMode {
    Force = 0,           ///< continuous force (newtons), integrated over the next step; uses the mass
    Impulse = 1,         ///< instant change of momentum (newton seconds); uses the mass
    VelocityChange = 2,  ///< instant change of velocity; ignores the mass
    Acceleration = 5,    ///< continuous acceleration over the next step; ignores the mass
};

/// One hit of a cast. The pointers stay valid while the objects live; do not keep a hit across
/// frames (a destroyed collider leaves them dangling).
struct RaycastHit {
    /// Where the cast touched the surface, in world space.
    Vector3 point;
    /// Surface normal at `point`, facing the caster.
    Vector3 normal;
    /// Distance travelled along the cast direction to the hit.
    float distance = 0.0f;
    Collider* collider = nullptr;
    /// The rigid body the collider is attached to, or null.
    Rigidbody* rigidbody = nullptr;

    /// The hit object's transform: the rigid body's object when there is one, else the collider's.
    [[nodiscard]] Transform* GetTransform() const;
    /// The hit object: the rigid body's object when there is one, else the collider's.
    [[nodiscard]] GameObject* GetGameObject() const;
};

/// Queries and settings of the 3D physics world (see `PhysicsWorld` for the simulation).
///
/// Every query takes a layer mask (bit `n` selects colliders whose object is on layer `n`) and a
/// trigger policy. Casts ignore colliders that already contain the cast's start. Queries see the
/// world as of the last physics step, brought up to date with transforms moved by code since then
/// (once per step and once per frame, see `SyncTransforms`). Queries into caller buffers allocate
/// nothing; when more objects qualify than the buffer holds, the rest are dropped.
class Physics final {
public:
    static constexpr int kDefaultLayer = 0;
    static constexpr int kIgnoreRaycastLayer = 2;
    static constexpr int kAllLayers = -1;
    /// Every layer but "Ignore Raycast" (2): the default mask of ray and shape casts.
    static constexpr int kDefaultRaycastLayers = ~(1 << kIgnoreRaycastLayer);
    /// Casts with an infinite (or longer) maximum distance are cut to this length.
    static constexpr float kMaxCastDistance = 1.0e5f;

    // ---- settings

    /// Gravity in m/s²; (0, -9.81, 0) by default. Zero gravity is legal.
    [[nodiscard]] static Vector3 GetGravity();
    static void SetGravity(const Vector3& gravity);
    /// The global trigger policy of queries that say `UseGlobal` (true by default).
    [[nodiscard]] static bool GetQueriesHitTriggers();
    static void SetQueriesHitTriggers(bool value);
    /// Makes the simulation ignore (or again consider) contacts between two layers; triggers too.
    static void IgnoreLayerCollision(int layer1, int layer2, bool ignore = true);
    [[nodiscard]] static bool GetIgnoreLayerCollision(int layer1, int layer2);
    /// Restores every setting above to its default (tests, a fresh game).
    static void ResetSettings();
    /// Brings colliders and bodies up to date with their transforms now.
    static void SyncTransforms();

    // ---- rays and lines

    /// First hit of the ray from `origin` along `direction` (normalised here; a zero direction hits
    /// nothing) within `maxDistance`.
    static bool Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit,
                        float maxDistance = Mathf::kInfinity, int layerMask = kDefaultRaycastLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static bool Raycast(const Vector3& origin, const Vector3& direction, float maxDistance = Mathf::kInfinity,
                        int layerMask = kDefaultRaycastLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    /// Every hit of the ray, at most `results.size()`, in no particular order. Returns the count.
    static int RaycastNonAlloc(const Vector3& origin, const Vector3& direction, std::span<RaycastHit> results,
                               float maxDistance = Mathf::kInfinity, int layerMask = kDefaultRaycastLayers,
                               QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    /// First hit on the segment from `start` to `end`. A segment of zero length hits nothing (casts
    /// ignore colliders that contain their start).
    static bool Linecast(const Vector3& start, const Vector3& end, RaycastHit& hit,
                         int layerMask = kDefaultRaycastLayers,
                         QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static bool Linecast(const Vector3& start, const Vector3& end, int layerMask = kDefaultRaycastLayers,
                         QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

    // ---- swept shapes

    /// First hit of a sphere of `radius` swept from `origin` along `direction`.
    static bool SphereCast(const Vector3& origin, float radius, const Vector3& direction, RaycastHit& hit,
                           float maxDistance = Mathf::kInfinity, int layerMask = kDefaultRaycastLayers,
                           QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static int SphereCastNonAlloc(const Vector3& origin, float radius, const Vector3& direction,
                                  std::span<RaycastHit> results, float maxDistance = Mathf::kInfinity,
                                  int layerMask = kDefaultRaycastLayers,
                                  QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    /// First hit of a box of `halfExtents`, turned by `orientation`, swept from `center`.
    static bool BoxCast(const Vector3& center, const Vector3& halfExtents, const Vector3& direction,
                        RaycastHit& hit, const Quaternion& orientation = Quaternion::Identity(),
                        float maxDistance = Mathf::kInfinity, int layerMask = kDefaultRaycastLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static int BoxCastNonAlloc(const Vector3& center, const Vector3& halfExtents, const Vector3& direction,
                               std::span<RaycastHit> results,
                               const Quaternion& orientation = Quaternion::Identity(),
                               float maxDistance = Mathf::kInfinity, int layerMask = kDefaultRaycastLayers,
                               QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    /// First hit of the capsule whose cap centres are `point1` and `point2`, swept along `direction`.
    static bool CapsuleCast(const Vector3& point1, const Vector3& point2, float radius,
                            const Vector3& direction, RaycastHit& hit, float maxDistance = Mathf::kInfinity,
                            int layerMask = kDefaultRaycastLayers,
                            QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static int CapsuleCastNonAlloc(const Vector3& point1, const Vector3& point2, float radius,
                                   const Vector3& direction, std::span<RaycastHit> results,
                                   float maxDistance = Mathf::kInfinity,
                                   int layerMask = kDefaultRaycastLayers,
                                   QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

    // ---- overlaps

    /// Colliders touching the sphere, at most `results.size()`, each once. Returns the count.
    static int OverlapSphereNonAlloc(const Vector3& position, float radius, std::span<Collider*> results,
                                     int layerMask = kAllLayers,
                                     QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    /// Colliders touching the box of `halfExtents` turned by `orientation`.
    static int OverlapBoxNonAlloc(const Vector3& center, const Vector3& halfExtents,
                                  std::span<Collider*> results,
                                  const Quaternion& orientation = Quaternion::Identity(),
                                  int layerMask = kAllLayers,
                                  QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    /// Colliders touching the capsule between `point0` and `point1`.
    static int OverlapCapsuleNonAlloc(const Vector3& point0, const Vector3& point1, float radius,
                                      std::span<Collider*> results, int layerMask = kAllLayers,
                                      QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    /// True when any collider touches the sphere.
    static bool CheckSphere(const Vector3& position, float radius, int layerMask = kAllLayers,
                            QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
};

}  // namespace Engine

ENGINE_ENUM(Engine::QueryTriggerInteraction, {"UseGlobal", Engine::QueryTriggerInteraction::UseGlobal},
            {"Ignore", Engine::QueryTriggerInteraction::Ignore},
            {"Collide", Engine::QueryTriggerInteraction::Collide})
ENGINE_ENUM(Engine::ForceMode, {"Force", Engine::ForceMode::Force}, {"Impulse", Engine::ForceMode::Impulse},
            {"VelocityChange", Engine::ForceMode::VelocityChange},
            {"Acceleration", Engine::ForceMode::Acceleration})
