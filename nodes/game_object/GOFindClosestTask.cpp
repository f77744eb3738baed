/*
 * Picks the nearest tagged object in one pass over a list that the scene manager fills. The
 * optional filters drop candidates before their distance is measured, and the outputs that are set
 * are written even when nothing is left, so an earlier result does not linger.
 */
#include "nodes/game_object/GOFindClosestTask.h"

#include <cmath>
#include <limits>

#include "engine/core/Field.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "nodes/game_object/SceneObjectTasks.h"

namespace Valmora::Ostrel::Nodes {

void GOFindClosestTask::VisitFields(Engine::FieldVisitor& visit) {
    visit.Field("storeObject", storeObject, kObjectOutputFlags);
    visit.Field("storeDistance", storeDistance, Engine::kFieldNonLocal);
    visit.Field("relativeObject", relativeObject, Engine::kFieldNonLocal);
    visit.Field("withName", withName);
    visit.Field("withTag", withTag);
    visit.Field("ignoreOwner", ignoreOwner);
    visit.Field("mustBeVisuble", mustBeVisuble);
    Super::VisitFields(visit);
}

State GOFindClosestTask::OnUpdate() {
    Engine::Transform* relative = TransformIn(relativeObject);
    if (!relative) return State::Failure;
    const Engine::Vector3 origin = relative->GetPosition();
    // The list is a member and still holds the last search's pointers, which may belong to objects
    // destroyed since; it is emptied before it is filled again.
    candidates.clear();
    Engine::SceneManager::FindGameObjectsWithTag(withTag, candidates);

    Engine::GameObject* closest = nullptr;
    // Infinity lets the first candidate at a finite distance win, and stays in place when there is
    // none.
    float closestSqrDistance = std::numeric_limits<float>::infinity();
    for (Engine::GameObject* candidate : candidates) {
        if (ignoreOwner && candidate == &relative->GetGameObject()) continue;
        if (mustBeVisuble && !candidate->IsActiveSelf()) continue;
        if (!withName.empty() && candidate->GetName() != withName) continue;
        // Squared distances sort like the distances themselves (9 and 16 as 3 and 4), so the loop
        // needs no square root.
        const float sqrDistance = (candidate->GetTransform().GetPosition() - origin).SqrMagnitude();
        // Strictly smaller: the first of equally distant candidates keeps its place.
        if (sqrDistance < closestSqrDistance) {
            closest = candidate;
            closestSqrDistance = sqrDistance;
        }
    }
    if (storeObject) {
        storeObject->SetValue(closest ? Engine::Handle<Engine::Transform>(closest->GetTransform())
                                      : Engine::Handle<Engine::Transform>());
    }
    // A winner at squared distance 9 stores 3; without a winner the root of infinity is still
    // infinity.
    if (storeDistance) storeDistance->SetValue(std::sqrt(closestSqrDistance));
    return State::Success;
}

}  // namespace Valmora::Ostrel::Nodes
