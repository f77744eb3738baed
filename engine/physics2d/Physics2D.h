#pragma once

#include <span>

#include "engine/core/Enum.h"
#include "engine/core/Mathf.h"
#include "engine/core/Vector2.h"

namespace Engine {

class Collider2D;
class Rigidbody2D;
class Transform;

/// How `Rigidbody2D::AddForce` and its siblings interpret their vector.
enum class ForceMode2D {
    Force = 0,    ///< continuous force over the next step; uses the mass
    Impulse = 1,  ///< instant change of momentum; uses the mass
};

/// Which way a 2D capsule's length runs.
enum class CapsuleDirection2D { Vertical = 0, Horizontal = 1 };

/// One hit of a 2D cast. Converts to true when something was hit. The pointers stay valid while
/// the objects live; do not keep a hit across frames.
struct RaycastHit2D {
    /// Where the cast touched the surface.
    Vector2 point;
    /// Surface normal at `point`, facing the caster.
    Vector2 normal;
    /// Distance travelled along the cast direction to the hit.
    float distance = 0.0f;
    /// `distance` as a fraction of the cast's length.
    float fraction = 0.0f;
    Collider2D* collider = nullptr;
    Rigidbody2D* rigidbody = nullptr;

    /// The hit object's transform: the rigid body's when there is one, else the collider's.
    [[nodiscard]] Transform* GetTransform() const;
    explicit operator bool() const { return collider != nullptr; }
};

/// Queries and settings of the 2D physics world, in the x-y plane of world space.
///
/// Casts take a layer mask and follow the world's trigger setting; they ignore colliders that
/// contain (or, for shapes, overlap) the start. Shape casts sweep the shape at the given angle
/// (degrees) along the direction. Queries allocate nothing.
class Physics2D final {
public:
    static constexpr int kIgnoreRaycastLayer = 2;
    static constexpr int kAllLayers = -1;
    /// Every layer but "Ignore Raycast": the default mask of casts.
    static constexpr int kDefaultRaycastLayers = ~(1 << kIgnoreRaycastLayer);
    /// Casts with an infinite (or longer) distance are cut to this length.
    static constexpr float kMaxCastDistance = 1.0e5f;

    /// Gravity in units/s²; (0, -9.81) by default.
    [[nodiscard]] static Vector2 GetGravity();
    static void SetGravity(const Vector2& gravity);
    /// Whether casts report trigger colliders (true by default).
    [[nodiscard]] static bool GetQueriesHitTriggers();
    static void SetQueriesHitTriggers(bool value);
    /// Restores the settings above.
    static void ResetSettings();
    /// Brings colliders and bodies up to date with their transforms now.
    static void SyncTransforms();

    static RaycastHit2D Raycast(const Vector2& origin, const Vector2& direction,
                                float distance = Mathf::kInfinity, int layerMask = kDefaultRaycastLayers);
    static RaycastHit2D Linecast(const Vector2& start, const Vector2& end,
                                 int layerMask = kDefaultRaycastLayers);
    static RaycastHit2D CircleCast(const Vector2& origin, float radius, const Vector2& direction,
                                   float distance = Mathf::kInfinity, int layerMask = kDefaultRaycastLayers);
    static RaycastHit2D BoxCast(const Vector2& origin, const Vector2& size, float angle,
                                const Vector2& direction, float distance = Mathf::kInfinity,
                                int layerMask = kDefaultRaycastLayers);
    static RaycastHit2D CapsuleCast(const Vector2& origin, const Vector2& size,
                                    CapsuleDirection2D capsuleDirection, float angle,
                                    const Vector2& direction, float distance = Mathf::kInfinity,
                                    int layerMask = kDefaultRaycastLayers);
    /// Colliders overlapping the circle, at most `results.size()`. Returns the count.
    static int OverlapCircleNonAlloc(const Vector2& point, float radius, std::span<Collider2D*> results,
                                     int layerMask = kAllLayers);
};

}  // namespace Engine

ENGINE_ENUM(Engine::ForceMode2D, {"Force", Engine::ForceMode2D::Force},
            {"Impulse", Engine::ForceMode2D::Impulse})
ENGINE_ENUM(Engine::CapsuleDirection2D, {"Vertical", Engine::CapsuleDirection2D::Vertical},
            {"Horizontal", Engine::CapsuleDirection2D::Horizontal})
