#pragma once

#include <cstdint>

#include "engine/core/Vector3.h"
#include "engine/navigation/NavMesh.h"
#include "engine/scene/Component.h"

namespace Engine {

namespace NavigationDetail {
struct State;
}

/// Moves its object over the navigation mesh towards a destination, each frame after `Update`:
/// it follows a path corridor, steers around other agents (agents keep apart by their radii) and
/// never leaves the mesh, so walls baked into the mesh are never crossed. It turns its object
/// towards the direction of travel at `angularSpeed`.
///
/// Path planning is spread over frames: right after `SetDestination` to a new point the path is
/// pending until the next navigation update. Moving the transform by code places the agent anew.
class NavMeshAgent final : public Component {
    ENGINE_OBJECT(NavMeshAgent, Component)

public:
    ~NavMeshAgent() override;

    /// Most speed, units/s.
    float speed = 3.5f;
    /// Degrees/s.
    float angularSpeed = 120.0f;
    /// Units/s².
    float acceleration = 8.0f;
    /// The agent stops this far (along the path) from its destination.
    float stoppingDistance = 0.0f;
    float radius = 0.5f;
    float height = 2.0f;
    /// Height of the object's origin above the mesh.
    float baseOffset = 0.0f;
    /// Polygons the agent may walk on.
    int areaMask = -1;
    /// Whether the agent writes its position / rotation to the transform.
    bool updatePosition = true;
    bool updateRotation = true;

    /// Sets the point to go to (placed on the mesh nearby). False when the agent is not on the mesh
    /// or the point cannot be placed on it.
    bool SetDestination(const Vector3& target);
    /// The destination as placed on the mesh (the agent's position when there is none).
    [[nodiscard]] Vector3 GetDestination() const;
    /// Stops moving (keeping the path) or resumes.
    void SetStopped(bool value);
    [[nodiscard]] bool IsStopped() const { return stopped; }
    /// Drops the destination and path.
    void ResetPath();
    /// Places the agent at `position` on the mesh. False when it is off the mesh.
    bool Warp(const Vector3& position);

    /// Distance left along the path to its end (0 without a path).
    [[nodiscard]] float GetRemainingDistance() const;
    [[nodiscard]] bool IsPathPending() const;
    [[nodiscard]] NavMeshPathStatus GetPathStatus() const;
    [[nodiscard]] bool HasPath() const;
    /// True while the agent stands on the navigation mesh.
    [[nodiscard]] bool IsOnNavMesh() const;
    [[nodiscard]] Vector3 GetVelocity() const;

    void VisitFields(FieldVisitor& visit) override;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend struct NavigationDetail::State;

    int crowdIndex = -1;
    bool registered = false;
    bool hasTarget = false;
    bool requestSent = false;
    bool arrived = false;
    bool stopped = false;
    bool widePlacement = false;  // the destination was far from the mesh
    bool failed = false;
    std::uint64_t targetRef = 0;
    Vector3 destination;
    Vector3 requested;  // the point last asked for, before placing it on the mesh
    int requestedAreaMask = 0;
    Vector3 writtenPosition;  // where the agent last put its transform
    // What the crowd was last told, to notice changed settings.
    float appliedSpeed = -1.0f;
    float brakingSpeed = -1.0f;  // lowered top speed while braking; negative when not braking
    float appliedBraking = -1.0f;
    float appliedAcceleration = -1.0f;
    float appliedRadius = -1.0f;
    float appliedHeight = -1.0f;
    int appliedAreaMask = 0;
    bool appliedAvoidance = false;
    // Remaining distance, computed on demand once per navigation update.
    mutable float remainingCache = 0.0f;
    mutable std::uint64_t remainingStamp = ~0ull;
    // What a pending path reports. Before the goal's first path is found nothing has shown it to
    // be out of reach, so it reads complete; reading invalid would let callers take the
    // not-yet-planned remaining distance of 0 for an arrival.
    NavMeshPathStatus lastStatus = NavMeshPathStatus::PathComplete;
};

}  // namespace Engine
