/*
 * Draws a random point around a centre, pulls it onto the navigation mesh when it can, and leaves
 * it in a blackboard key. Initialisation keeps a handle to the owner's transform, which updates
 * use as a fallback centre. Each update draws afresh and finishes at once, so the task never stays
 * running.
 */
#include "nodes/nav_mesh/RandomPositionTask.h"

#include "behaviour_tree/BehaviourRunner.h"
#include "blackboard/KeyUtilities.h"
#include "engine/core/Field.h"
#include "engine/core/Random.h"
#include "engine/navigation/NavMesh.h"
#include "engine/scene/Transform.h"

namespace Valmora::Ostrel::Nodes {

RandomPositionTask::~RandomPositionTask() = default;

void RandomPositionTask::VisitFields(Engine::FieldVisitor& visit) {
    visit.Field("key", key);
    visit.Field("origin", origin);
    visit.Field("radius", radius);
    Super::VisitFields(visit);
}

void RandomPositionTask::OnInitialize() {
    Super::OnInitialize();
    if (BehaviourRunner* owner = GetOwner())
        ownerTransform = Engine::Handle<Engine::Transform>(owner->GetTransform());
}

State RandomPositionTask::OnUpdate() {
    if (!radius || !key) return State::Failure;
    Engine::Vector3 center;
    // The centre comes from the origin key, else from the owner's transform, else from the world
    // origin when the handle yields no transform.
    if (!KeyUtilities::TryGetPosition(origin, center)) {
        const Engine::Transform* self = ownerTransform.Get();
        center = self ? self->GetPosition() : Engine::Vector3::Zero();
    }
    const float distance = radius->GetValue();
    // A point of the unit sphere with its height dropped: denser towards the centre than a
    // uniform disc, which is the spread wander radii are tuned for.
    const Engine::Vector3 offset = Engine::Random::InsideUnitSphere();
    // With centre (10, 2, 5), distance 4 and offset (0.5, 0.8, -0.25), the candidate is (12, 2,
    // 4).
    const Engine::Vector3 candidate(center.x + offset.x * distance, center.y, center.z + offset.z * distance);
    Engine::NavMeshHit hit;
    // The search distance is measured from the candidate, not from the centre. The hit is read
    // only when sampling succeeds.
    key->SetValue(Engine::NavMesh::SamplePosition(candidate, hit, distance, Engine::NavMesh::kAllAreas)
                      ? hit.position
                      : candidate);
    return State::Success;
}

std::string RandomPositionTask::GetDescription() const {
    std::string text = "RandomPosition:";
    if (origin) text += "\nOrigin: " + origin->ToString();
    if (radius) text += "\nRadius: " + radius->ToString();
    return text;
}

}  // namespace Valmora::Ostrel::Nodes
