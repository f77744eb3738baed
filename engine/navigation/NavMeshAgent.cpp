#include "engine/navigation/NavMeshAgent.h"

#include "engine/core/Field.h"
#include "engine/core/FrameProfile.h"
#include "engine/navigation/NavigationInternal.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace Engine {

using namespace NavigationDetail;

namespace {
// A new destination closer than this to the current one is the same destination.
constexpr float kRetargetDistance = 1e-3f;
bool SameTarget(const Vector3& a, const Vector3& b) {
    return (a - b).SqrMagnitude() < kRetargetDistance * kRetargetDistance;
}
}  // namespace

NavMeshAgent::~NavMeshAgent() {
    if (registered) Nav().Unregister(*this);
}

void NavMeshAgent::OnEnable() {
    Nav().Register(*this);
}
void NavMeshAgent::OnDisable() {
    Nav().Unregister(*this);
}
void NavMeshAgent::OnDestroy() {
    Nav().Unregister(*this);
}

bool NavMeshAgent::SetDestination(const Vector3& target) {
    // Placing the goal on the mesh is navigation's work, whichever tree or script asked for it.
    FrameProfile::Scope scope(&GetType(), GetType().Name());
    State& state = Nav();
    state.EnsureMesh();
    const dtCrowdAgent* a = state.CrowdAgent(*this);
    if (!a || a->state == DT_CROWDAGENT_STATE_INVALID) return false;
    // Trees that follow a goal set the same point every frame: answered without placing it on
    // the mesh again, as long as the placement it got still stands.
    if (hasTarget && !failed && areaMask == requestedAreaMask && SameTarget(target, requested) &&
        state.mesh->isValidPolyRef(static_cast<dtPolyRef>(targetRef))) {
        return true;
    }
    const dtQueryFilter filter = state.MakeFilter(areaMask);
    dtPolyRef ref = 0;
    Vector3 placed;
    bool wide = false;
    if (!state.FindNearest(target, state.PlacementExtents(), filter, ref, placed)) {
        wide = true;
        if (!state.FindNearest(target, state.PlacementExtents() * 10.0f, filter, ref, placed)) return false;
    }
    requested = target;
    requestedAreaMask = areaMask;
    if (hasTarget && !failed && ref == static_cast<dtPolyRef>(targetRef) && SameTarget(placed, destination)) {
        return true;
    }
    hasTarget = true;
    failed = false;
    arrived = false;
    widePlacement = wide;
    destination = placed;
    targetRef = ref;
    remainingStamp = ~0ull;
    // The last goal's status says nothing of this one's: carried over, one partial path would
    // make every later goal read partial until its own path is found, and a move task that
    // gives up on partial paths would give up on each new goal before it is planned.
    lastStatus = NavMeshPathStatus::PathComplete;
    if (!stopped) state.RequestTarget(*this);
    return !failed;
}

Vector3 NavMeshAgent::GetDestination() const {
    return hasTarget ? destination : GetTransform().GetPosition() - Vector3{0.0f, baseOffset, 0.0f};
}

void NavMeshAgent::SetStopped(bool value) {
    if (value == stopped) return;
    stopped = value;
    State& state = Nav();
    if (!state.crowd || crowdIndex < 0) return;
    if (stopped) {
        state.crowd->resetMoveTarget(crowdIndex);
    } else if (hasTarget && !arrived && !failed) {
        state.RequestTarget(*this);
    }
}

void NavMeshAgent::ResetPath() {
    hasTarget = false;
    arrived = false;
    failed = false;
    State& state = Nav();
    if (state.crowd && crowdIndex >= 0) state.crowd->resetMoveTarget(crowdIndex);
}

bool NavMeshAgent::Warp(const Vector3& position) {
    GetTransform().SetPosition(position + Vector3{0.0f, baseOffset, 0.0f});
    State& state = Nav();
    state.EnsureMesh();
    if (!registered) return false;
    state.Place(*this);
    return IsOnNavMesh();
}

float NavMeshAgent::GetRemainingDistance() const {
    return Nav().RemainingDistance(*this);
}
bool NavMeshAgent::IsPathPending() const {
    return Nav().Pending(*this);
}
NavMeshPathStatus NavMeshAgent::GetPathStatus() const {
    return Nav().StatusOf(*this);
}

bool NavMeshAgent::HasPath() const {
    const dtCrowdAgent* a = Nav().CrowdAgent(*this);
    return hasTarget && !failed && a && a->corridor.getPathCount() > 0;
}

bool NavMeshAgent::IsOnNavMesh() const {
    const dtCrowdAgent* a = Nav().CrowdAgent(*this);
    return a && a->state != DT_CROWDAGENT_STATE_INVALID;
}

Vector3 NavMeshAgent::GetVelocity() const {
    const dtCrowdAgent* a = Nav().CrowdAgent(*this);
    return a ? FromDt(a->vel) : Vector3::Zero();
}

void NavMeshAgent::VisitFields(FieldVisitor& visit) {
    visit.Field("speed", speed);
    visit.Field("angularSpeed", angularSpeed);
    visit.Field("acceleration", acceleration);
    visit.Field("stoppingDistance", stoppingDistance);
    visit.Field("radius", radius);
    visit.Field("height", height);
    visit.Field("baseOffset", baseOffset);
    visit.Field("areaMask", areaMask);
    visit.Field("updatePosition", updatePosition);
    visit.Field("updateRotation", updateRotation);
    Super::VisitFields(visit);
}

}  // namespace Engine
