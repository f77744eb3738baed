/*
 * Looks up an object through the scene manager and stores its transform. The output key is checked
 * first, so no search runs without a place for its result, and a failed search leaves the key
 * unchanged.
 */
#include "nodes/game_object/GOFindTask.h"

#include "engine/core/Field.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "nodes/game_object/SceneObjectTasks.h"

namespace Valmora::Ostrel::Nodes {

void GOFindTask::VisitFields(Engine::FieldVisitor& visit) {
    visit.Field("storeResult", storeResult, kObjectOutputFlags);
    visit.Field("parameterType", parameterType);
    visit.Field("withName", withName);
    visit.Field("withTag", withTag);
    Super::VisitFields(visit);
}

// A parameterType of 1 takes the direct lookup by name, 2 returns the first tagged object, and 3
// scans the tagged objects for the name. With 0 the result is null and the scene is not searched.
Engine::GameObject* GOFindTask::Search() {
    const bool byName = ParameterTypeHas(ParameterType::Name);
    if (!ParameterTypeHas(ParameterType::Tag)) return byName ? Engine::SceneManager::Find(withName) : nullptr;
    tagged.clear();
    Engine::SceneManager::FindGameObjectsWithTag(withTag, tagged);
    for (Engine::GameObject* candidate : tagged) {
        if (!byName || candidate->GetName() == withName) return candidate;
    }
    return nullptr;
}

State GOFindTask::OnUpdate() {
    if (!storeResult) return State::Failure;
    Engine::GameObject* found = Search();
    if (!found) return State::Failure;
    storeResult->SetValue(Engine::Handle<Engine::Transform>(found->GetTransform()));
    return State::Success;
}

}  // namespace Valmora::Ostrel::Nodes
