/*
 * Stores one direct child, chosen by index, in a key. The transform, the output key and the index
 * key are all required, and a failed run leaves the output unchanged.
 */
#include "nodes/game_object/GOGetChildTask.h"

#include "nodes/game_object/SceneObjectTasks.h"

namespace Valmora::Ostrel::Nodes {

void GOGetChildTask::VisitFields(Engine::FieldVisitor& visit) {
    visit.Field("transform", transform, Engine::kFieldNonLocal);
    visit.Field("storeResult", storeResult, kObjectOutputFlags);
    visit.Field("childIndex", childIndex);
    Super::VisitFields(visit);
}

State GOGetChildTask::OnUpdate() {
    Engine::Transform* parent = TransformIn(transform);
    if (!parent || !storeResult || !childIndex) return State::Failure;
    const std::int32_t index = childIndex->GetValue();
    // The sign is tested before the cast to an unsigned type. With 3 children, 0 to 2 pass while
    // -1 and 3 fail.
    if (index < 0 || static_cast<std::size_t>(index) >= parent->GetChildCount()) return State::Failure;
    storeResult->SetValue(
        Engine::Handle<Engine::Transform>(*parent->GetChild(static_cast<std::size_t>(index))));
    return State::Success;
}

}  // namespace Valmora::Ostrel::Nodes
