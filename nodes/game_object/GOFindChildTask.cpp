/*
 * Searches a hierarchy from the object a key holds and stores the first match. OnUpdate resolves
 * the starting point, Search walks down by recursion and Matches tests one object. A failed search
 * leaves the output key as it was.
 */
#include "nodes/game_object/GOFindChildTask.h"

#include "engine/core/Field.h"
#include "engine/scene/GameObject.h"
#include "nodes/game_object/SceneObjectTasks.h"

namespace Valmora::Ostrel::Nodes {

void GOFindChildTask::VisitFields(Engine::FieldVisitor& visit) {
    visit.Field("storeResult", storeResult, kObjectOutputFlags);
    visit.Field("relativeObject", relativeObject, Engine::kFieldNonLocal);
    visit.Field("parameterType", parameterType);
    visit.Field("withName", withName);
    visit.Field("withTag", withTag);
    Super::VisitFields(visit);
}

// A test applies only when its bit is set: NameAndTag (3) shares a bit with both 1 and 2, so both
// must hold, while None skips both and accepts the first candidate.
bool GOFindChildTask::Matches(const Engine::Transform& candidate) const {
    const Engine::GameObject& object = candidate.GetGameObject();
    if (ParameterTypeHas(ParameterType::Name) && object.GetName() != withName) return false;
    if (ParameterTypeHas(ParameterType::Tag) && object.GetTag() != withTag) return false;
    return true;
}

// The starting transform is tested without an active check, so an inactive one can still be
// returned.
Engine::Transform* GOFindChildTask::Search(Engine::Transform& from) const {
    if (Matches(from)) return &from;
    for (Engine::Transform* child : from.GetChildren()) {
        // An inactive child hides its whole subtree, as the engine's active-only searches do.
        if (!child->GetGameObject().IsActiveInHierarchy()) continue;
        // With children A (holding A1) and B, the order is start, A, A1, B: a match in A1 wins
        // over B.
        if (Engine::Transform* found = Search(*child)) return found;
    }
    return nullptr;
}

State GOFindChildTask::OnUpdate() {
    Engine::Transform* relative = TransformIn(relativeObject);
    if (!relative || !storeResult) return State::Failure;
    Engine::Transform* found = Search(*relative);
    if (!found) return State::Failure;
    storeResult->SetValue(Engine::Handle<Engine::Transform>(*found));
    return State::Success;
}

}  // namespace Valmora::Ostrel::Nodes
