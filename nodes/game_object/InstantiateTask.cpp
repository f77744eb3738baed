/*
 * Spawns a copy of a template through the same SpawnFromTemplate and DescribeSpawn helpers as
 * GOCreateObjectTask. It has no output key, so the tree gets no reference to the new object from
 * this task.
 */
#include "nodes/game_object/InstantiateTask.h"

#include "engine/scene/GameObject.h"
#include "nodes/game_object/SceneObjectTasks.h"

namespace Valmora::Ostrel::Nodes {

void InstantiateTask::VisitFields(Engine::FieldVisitor& visit) {
    visit.Field("objectToInstantiate", objectToInstantiate);
    visit.Field("position", position);
    visit.Field("rotation", rotation);
    visit.Field("objectParent", objectParent);
    Super::VisitFields(visit);
}

State InstantiateTask::OnUpdate() {
    // Only the template is required; unset position, rotation and parent keys are passed on as
    // null.
    if (!objectToInstantiate) return State::Failure;
    (void)SpawnFromTemplate(*objectToInstantiate, position.get(), rotation.get(), objectParent.get());
    return State::Success;
}

std::string InstantiateTask::GetDescription() const {
    return DescribeSpawn("Instantiate: ", objectToInstantiate.get(), position.get(), rotation.get(),
                         objectParent.get());
}

}  // namespace Valmora::Ostrel::Nodes
