/*
 * Spawns a copy of a template on each update and can publish the new object's transform through a
 * key. The template is the one input the task insists on; the placement and parent keys go on to
 * SpawnFromTemplate as raw pointers that may be null.
 */
#include "nodes/game_object/GOCreateObjectTask.h"

#include "engine/scene/GameObject.h"
#include "nodes/game_object/SceneObjectTasks.h"

namespace Valmora::Ostrel::Nodes {

void GOCreateObjectTask::VisitFields(Engine::FieldVisitor& visit) {
    visit.Field("storeObject", storeObject, kObjectOutputFlags);
    visit.Field("gameObject", gameObject);
    visit.Field("position", position);
    visit.Field("rotation", rotation);
    visit.Field("refParent", refParent, Engine::kFieldNonLocal);
    Super::VisitFields(visit);
}

State GOCreateObjectTask::OnUpdate() {
    if (!gameObject) return State::Failure;
    Engine::GameObject& created =
        SpawnFromTemplate(*gameObject, position.get(), rotation.get(), refParent.get());
    // The output key is optional: without it the object is still created and the task still
    // succeeds.
    if (storeObject) storeObject->SetValue(Engine::Handle<Engine::Transform>(created.GetTransform()));
    return State::Success;
}

std::string GOCreateObjectTask::GetDescription() const {
    return DescribeSpawn("Create Object: ", gameObject.get(), position.get(), rotation.get(),
                         refParent.get());
}

}  // namespace Valmora::Ostrel::Nodes
