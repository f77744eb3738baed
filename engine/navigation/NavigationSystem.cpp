/*
 * Drives the agents through a Detour crowd: an update sends changed agent settings to the crowd,
 * steps it, then writes positions and facings back to the transforms. An agent's crowdIndex ties
 * it to its crowd slot and is -1 while it has none. Destinations reach the crowd through
 * RequestTarget, and the crowd's target state then tells whether the path is pending, failed or
 * usable. updateCount dates the cached remaining distances, so it has to advance whenever the
 * crowd may have moved agents.
 */
#include "engine/navigation/NavigationSystem.h"

#include <algorithm>
#include <cmath>

#include <DetourCommon.h>

#include "engine/core/Debug.h"
#include "engine/core/Quaternion.h"
#include "engine/core/World.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/NavigationInternal.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace Engine {
namespace NavigationDetail {
namespace {

// Agents closer than this to their destination (along the path) have arrived.
constexpr float kArrivalDistance = 1e-3f;
// Below this horizontal speed an agent keeps its facing.
constexpr float kTurnSpeed = 0.1f;
// A transform this far from where the agent last put it was moved by code.
constexpr float kMovedByCode = 1e-4f;
// Speed left when braking reaches the stopping distance, so the agent does get there.
constexpr float kBrakingSlack = 0.1f;

}  // namespace

// Finds the crowd filter slot for a mask, or claims the next one. When the slots run out, slot 0
// is returned, so such an agent walks by the first mask registered.
int State::FilterIndex(int areaMask) {
    for (int i = 0; i < filterCount; ++i) {
        if (filterMasks[static_cast<std::size_t>(i)] == areaMask) return i;
    }
    if (!crowd) return 0;
    if (filterCount == DT_CROWD_MAX_QUERY_FILTER_TYPE) return 0;
    const int index = filterCount++;
    filterMasks[static_cast<std::size_t>(index)] = areaMask;
    dtQueryFilter* filter = crowd->getEditableFilter(index);
    // Detour polygon flags are 16 bits wide, so only the low half of the mask counts: -1 becomes
    // 0xFFFF, which admits a polygon with at least one flag set.
    filter->setIncludeFlags(static_cast<unsigned short>(static_cast<unsigned>(areaMask) & 0xFFFFu));
    filter->setExcludeFlags(0);
    return index;
}

bool State::Walking(const NavMeshAgent& agent) {
    return agent.hasTarget && !agent.stopped && !agent.arrived && !agent.failed;
}

// Besides building the parameters, this records in the applied fields what the crowd is about to
// be told. The result must therefore be handed to the crowd, or Update will see no difference and
// never send the change.
dtCrowdAgentParams State::ParamsOf(NavMeshAgent& agent) {
    dtCrowdAgentParams params{};
    params.radius = Mathf::Max(agent.radius, 0.01f);
    params.height = Mathf::Max(agent.height, 0.01f);
    params.maxAcceleration = Mathf::Max(agent.acceleration, 0.0f);
    params.maxSpeed = Mathf::Max(agent.speed, 0.0f);
    if (agent.brakingSpeed >= 0.0f) params.maxSpeed = Mathf::Min(params.maxSpeed, agent.brakingSpeed);
    // Both ranges scale with the clamped radius: 0.5 gives 6 and 15 units.
    params.collisionQueryRange = params.radius * 12.0f;
    params.pathOptimizationRange = params.radius * 30.0f;
    params.separationWeight = 2.0f;
    params.updateFlags =
        DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_SEPARATION | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO;
    // Avoidance chooses a velocity towards the goal that keeps clear of others; an agent at rest
    // has none to choose (walking agents still steer round it), and sampling candidates for it
    // is most of a crowded level's navigation time.
    agent.appliedAvoidance = Walking(agent);
    if (agent.appliedAvoidance) params.updateFlags |= DT_CROWD_OBSTACLE_AVOIDANCE;
    params.obstacleAvoidanceType = kAvoidanceQuality;
    params.queryFilterType = static_cast<unsigned char>(FilterIndex(agent.areaMask));
    params.userData = &agent;
    // The raw fields are stored, not the clamped values, because Update compares against the raw
    // ones; a negative speed would otherwise look changed on every update.
    agent.appliedSpeed = agent.speed;
    agent.appliedBraking = agent.brakingSpeed;
    agent.appliedAcceleration = agent.acceleration;
    agent.appliedRadius = agent.radius;
    agent.appliedHeight = agent.height;
    agent.appliedAreaMask = agent.areaMask;
    return params;
}

const dtCrowdAgent* State::CrowdAgent(const NavMeshAgent& agent) const {
    if (!crowd || agent.crowdIndex < 0) return nullptr;
    const dtCrowdAgent* a = crowd->getAgent(agent.crowdIndex);
    return a && a->active ? a : nullptr;
}

// Without a crowd the agent is only listed; its crowdIndex stays -1 and Update passes over it
// until it is placed.
void State::Register(NavMeshAgent& agent) {
    if (agent.registered) return;
    agent.registered = true;
    agents.push_back(&agent);
    if (crowd) Place(agent);
}

// Erasing shifts the list, so this must not run while Update is looping over it.
void State::Unregister(NavMeshAgent& agent) {
    if (!agent.registered) return;
    Remove(agent);
    agent.registered = false;
    agents.erase(std::remove(agents.begin(), agents.end(), &agent), agents.end());
}

// Gives the agent a fresh slot at its transform's position, less baseOffset because the crowd
// works on the mesh surface. The old slot goes first and its path with it, which is why an
// unfinished goal is requested again at the end.
void State::Place(NavMeshAgent& agent) {
    Remove(agent);
    if (!crowd) return;
    const Vector3 p = agent.GetTransform().GetPosition() - Vector3{0.0f, agent.baseOffset, 0.0f};
    const float pos[3] = {p.x, p.y, p.z};
    const dtCrowdAgentParams params = ParamsOf(agent);
    agent.crowdIndex = crowd->addAgent(pos, &params);
    // Detour returns -1 when no slot is free. A point off the mesh still gets a slot, but in the
    // invalid state, which Update and RemainingDistance check for.
    if (agent.crowdIndex < 0) {
        Debug::LogWarning("NavMeshAgent on " + agent.GetObjectName() +
                          ": too many agents on the navigation mesh.");
        return;
    }
    // Without this the next Update would take the current position for a move by code and place
    // the agent again.
    agent.writtenPosition = agent.GetTransform().GetPosition();
    agent.remainingStamp = ~0ull;
    if (agent.hasTarget && !agent.stopped && !agent.arrived) RequestTarget(agent);
}

void State::Remove(NavMeshAgent& agent) {
    if (crowd && agent.crowdIndex >= 0) crowd->removeAgent(agent.crowdIndex);
    // Cleared even without a crowd, so an old index cannot address somebody else's slot in a later
    // one.
    agent.crowdIndex = -1;
}

void State::RequestTarget(NavMeshAgent& agent) {
    if (!crowd || agent.crowdIndex < 0) return;
    // The destination was placed on a mesh that may since have been rebuilt.
    dtPolyRef ref = static_cast<dtPolyRef>(agent.targetRef);
    if (!mesh->isValidPolyRef(ref)) {
        Vector3 nearest;
        if (!FindNearest(agent.destination, PlacementExtents(), MakeFilter(agent.areaMask), ref, nearest)) {
            agent.failed = true;
            return;
        }
        // StatusOf compares the corridor's last polygon with targetRef, so the replacement has to
        // be stored as well as sent.
        agent.targetRef = ref;
    }
    const float pos[3] = {agent.destination.x, agent.destination.y, agent.destination.z};
    // True means only that the crowd accepted the request; the path is planned during later crowd
    // updates and can still fail there.
    agent.requestSent = crowd->requestMoveTarget(agent.crowdIndex, ref, pos);
    agent.failed = !agent.requestSent;
}

bool State::Pending(const NavMeshAgent& agent) const {
    if (!agent.hasTarget || agent.failed) return false;
    const dtCrowdAgent* a = CrowdAgent(agent);
    if (!a) return false;
    return a->targetState == DT_CROWDAGENT_TARGET_REQUESTING ||
           a->targetState == DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE ||
           a->targetState == DT_CROWDAGENT_TARGET_WAITING_FOR_PATH;
}

// The checks run from no usable goal, through pending, to a planned path. Only the last looks at
// the corridor, which does not yet describe the new goal while planning is under way.
NavMeshPathStatus State::StatusOf(const NavMeshAgent& agent) const {
    if (!agent.hasTarget || agent.failed) return NavMeshPathStatus::PathInvalid;
    const dtCrowdAgent* a = CrowdAgent(agent);
    if (!a || a->targetState == DT_CROWDAGENT_TARGET_FAILED) return NavMeshPathStatus::PathInvalid;
    if (Pending(agent)) return agent.lastStatus;
    // When the goal cannot be reached, Detour's path ends at the nearest polygon it found, so a
    // different last polygon means a partial path.
    const bool reaches = a->corridor.getLastPoly() == static_cast<dtPolyRef>(agent.targetRef);
    return reaches && !agent.widePlacement ? NavMeshPathStatus::PathComplete : NavMeshPathStatus::PathPartial;
}

// Sums the straight legs from the agent through the path's corners, and keeps the result until
// updateCount changes. From (0,0,0) by corners (3,0,0) and (3,0,4), the latter being the end, it
// gives 3 + 4 = 7.
float State::RemainingDistance(const NavMeshAgent& agent) {
    if (!agent.hasTarget || agent.failed || !crowd || agent.crowdIndex < 0) return 0.0f;
    if (agent.remainingStamp == updateCount) return agent.remainingCache;
    dtCrowdAgent* a = crowd->getEditableAgent(agent.crowdIndex);
    if (!a || !a->active || a->state == DT_CROWDAGENT_STATE_INVALID) return 0.0f;
    std::array<float, std::size_t{kRemainingCorners} * 3> corners{};
    std::array<unsigned char, kRemainingCorners> flags{};
    std::array<dtPolyRef, kRemainingCorners> refs{};
    const dtQueryFilter* filter = crowd->getFilter(a->params.queryFilterType);
    const int count = a->corridor.findCorners(
        corners.data(), flags.data(), refs.data(), kRemainingCorners,
        crowd->getNavMeshQuery() ? const_cast<dtNavMeshQuery*>(crowd->getNavMeshQuery()) : query, filter);
    Vector3 previous = FromDt(a->npos);
    float distance = 0.0f;
    for (int i = 0; i < count; ++i) {
        const Vector3 corner = FromDt(&corners[static_cast<std::size_t>(i) * 3]);
        distance += Vector3::Distance(previous, corner);
        previous = corner;
    }
    // The corner buffer may fill before the path ends. The rest is then counted as a straight line
    // to the target, so the result can be shorter than the real path.
    if (count == 0 || (flags[static_cast<std::size_t>(count - 1)] & DT_STRAIGHTPATH_END) == 0) {
        distance += Vector3::Distance(previous, FromDt(a->corridor.getTarget()));
    }
    agent.remainingCache = distance;
    agent.remainingStamp = updateCount;
    return distance;
}

// With no agents this returns before EnsureMesh, so having none never triggers a bake from here.
void State::Update(float dt) {
    if (agents.empty()) return;
    EnsureMesh();
    if (!crowd) return;
    for (NavMeshAgent* agent : agents) {
        if (agent->crowdIndex < 0) continue;
        // Moved by code since we last placed it: start from there.
        // (Turning it by code is fine: only a changed position places it anew.)
        const Vector3 delta = agent->GetTransform().GetPosition() - agent->writtenPosition;
        if (delta.SqrMagnitude() > kMovedByCode * kMovedByCode) {
            Place(*agent);
            if (agent->crowdIndex < 0) continue;
        }
        // Braking to stop at the stopping distance (the crowd itself only slows for the very end).
        agent->brakingSpeed = -1.0f;
        if (agent->hasTarget && !agent->stopped && !agent->arrived && agent->stoppingDistance > 0.0f &&
            !Pending(*agent)) {
            const float gap = Mathf::Max(RemainingDistance(*agent) - agent->stoppingDistance, 0.0f);
            // Highest speed that can still be shed within the gap, v = sqrt(2 * a * d). With
            // acceleration 8 a gap of 1 allows 4.1, above the default speed of 3.5, so nothing
            // changes; a gap of 0.25 allows 2.1 and the agent brakes.
            const float limit = std::sqrt(2.0f * Mathf::Max(agent->acceleration, 0.1f) * gap) + kBrakingSlack;
            if (limit < agent->speed) agent->brakingSpeed = limit;
        }
        // The braking limit shifts a little each frame, so it is resent only after a change of
        // more than 0.05. Starting or ending braking always passes that test, since -1 lies far
        // from the lowest limit of 0.1.
        if (std::abs(agent->brakingSpeed - agent->appliedBraking) > kBrakingSlack * 0.5f ||
            agent->speed != agent->appliedSpeed || agent->acceleration != agent->appliedAcceleration ||
            agent->radius != agent->appliedRadius || agent->height != agent->appliedHeight ||
            agent->areaMask != agent->appliedAreaMask || Walking(*agent) != agent->appliedAvoidance) {
            const dtCrowdAgentParams params = ParamsOf(*agent);
            crowd->updateAgentParameters(agent->crowdIndex, &params);
        }
    }
    if (dt > 0.0f) crowd->update(dt, nullptr);
    // Advanced after the step, so the arrival test below measures from the new positions instead
    // of reusing distances cached by the braking code.
    ++updateCount;

    for (NavMeshAgent* agent : agents) {
        const dtCrowdAgent* a = CrowdAgent(*agent);
        if (!a || a->state == DT_CROWDAGENT_STATE_INVALID) continue;
        Transform& t = agent->GetTransform();
        if (agent->updatePosition) t.SetPosition(FromDt(a->npos) + Vector3{0.0f, agent->baseOffset, 0.0f});
        if (agent->updateRotation && dt > 0.0f) {
            // Height is dropped so that an agent on a slope turns but does not tilt.
            const Vector3 flat{a->vel[0], 0.0f, a->vel[2]};
            if (flat.SqrMagnitude() > kTurnSpeed * kTurnSpeed) {
                const Quaternion facing = Quaternion::LookRotation(flat);
                // At 120 degrees/s and a step of 0.02 s the turn is at most 2.4 degrees.
                t.SetRotation(Quaternion::RotateTowards(t.GetRotation(), facing, agent->angularSpeed * dt));
            }
        }
        // Read back from the transform, not the crowd, so it also holds when updatePosition is off
        // and the transform was left alone.
        agent->writtenPosition = t.GetPosition();
        if (!agent->hasTarget || agent->failed) continue;
        if (a->targetState == DT_CROWDAGENT_TARGET_FAILED) {
            agent->failed = true;
            continue;
        }
        if (Pending(*agent)) continue;
        // Saved only once planning is done, so that a later replan can report this status while it
        // is pending.
        agent->lastStatus = StatusOf(*agent);
        if (!agent->stopped && !agent->arrived && a->targetState == DT_CROWDAGENT_TARGET_VALID) {
            const float stopAt = Mathf::Max(agent->stoppingDistance, kArrivalDistance);
            if (RemainingDistance(*agent) <= stopAt) {
                // There (or as near as the path allows): at rest from now on.
                crowd->resetMoveTarget(agent->crowdIndex);
                dtCrowdAgent* editable = crowd->getEditableAgent(agent->crowdIndex);
                // Dropping the target does not clear the velocity; left in place, it would carry
                // the agent on while the crowd slowed it down. hasTarget stays set, so status and
                // distance can still be asked for.
                dtVset(editable->vel, 0.0f, 0.0f, 0.0f);
                dtVset(editable->nvel, 0.0f, 0.0f, 0.0f);
                agent->arrived = true;
            }
        }
    }
}

}  // namespace NavigationDetail

using namespace NavigationDetail;

NavigationSystem::NavigationSystem() : state(std::make_unique<State>()) {
    EngineSystems::Add(this);
}

// Defined here because the header only declares State, and unique_ptr needs the complete type to
// delete it.
NavigationSystem::~NavigationSystem() = default;

NavigationSystem& NavigationSystem::Get() {
    return World::Current().Get<NavigationSystem>();
}

void NavigationSystem::AfterUpdate(float deltaTime) {
    state->Update(deltaTime);
}

}  // namespace Engine
