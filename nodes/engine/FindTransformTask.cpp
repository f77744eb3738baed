/*
 * Looks up a scene object by name and writes what it finds to a key, in a form chosen by the key's
 * class.
 */
#include "nodes/engine/FindTransformTask.h"

#include "blackboard/Keys.h"
#include "engine/core/Field.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"

namespace Valmora::Ostrel::Nodes {

FindTransformTask::~FindTransformTask() = default;

void FindTransformTask::VisitFields(Engine::FieldVisitor& visit) {
    visit.Field("key", key, Engine::kFieldNonLocal);
    visit.Field("objectName", objectName);
    Super::VisitFields(visit);
}

State FindTransformTask::OnUpdate() {
    if (!key) return State::Failure;
    Engine::GameObject* found = Engine::SceneManager::Find(objectName);
    // Returning before the write leaves the key with its earlier value, so a failed search does
    // not clear it.
    if (!found) return State::Failure;
    Engine::Transform& transform = found->GetTransform();
    if (key->IsA<TransformKey>()) {
        static_cast<TransformKey&>(*key).SetValue(Engine::Handle<Engine::Transform>(transform));
    } else if (key->IsA<Vector3Key>()) {
        static_cast<Vector3Key&>(*key).SetValue(transform.GetPosition());
    }
    return State::Success;
}

}  // namespace Valmora::Ostrel::Nodes
