/*
 * Does the scene-graph work behind the object nodes, working straight on engine objects and
 * keeping no state of its own. The small accessors at the end are template arguments of
 * TransformReadTask and TransformCallTask, which turn a null transform into Failure before
 * calling, so they take references and check nothing. Spawning and its description read the same
 * optional keys, where a null pointer means the key was left out.
 */
#include "nodes/game_object/SceneObjectTasks.h"

#include <string>
#include <vector>

#include "engine/assets/Template.h"
#include "engine/core/Type.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

namespace Valmora::Ostrel::Nodes {

const Engine::TypeInfo* FindComponentType(std::string_view className) {
    const Engine::TypeInfo* type = Engine::TypeRegistry::Find(className);
    // The null test has to come first: an unknown name must return before the type is
    // dereferenced.
    if (!type || !type->IsSubclassOf(Engine::Component::StaticType())) return nullptr;
    if (type->IsSubclassOf(Engine::Transform::StaticType())) return nullptr;
    return type;
}

void DetachChildren(Engine::Transform& transform) {
    // A copy: each change of parent edits the list being walked.
    const std::vector<Engine::Transform*> children =  // NOLINT(performance-unnecessary-copy-initialization)
        transform.GetChildren();
    for (Engine::Transform* child : children) child->SetParent(nullptr);
}

void DestroyObject(Engine::GameObject& object, bool detachChildren, float delaySeconds) {
    // Detaching happens at once, even when destruction is delayed: with a delay of 5 the children
    // are already loose during those five seconds.
    if (detachChildren) DetachChildren(object.GetTransform());
    Engine::Destroy(&object, delaySeconds);
}

Engine::GameObject& SpawnFromTemplate(const Engine::Template& objectTemplate, const Vector3Key* position,
                                      const QuaternionKey* rotation, const TransformKey* parent) {
    // A missing parent key and one that holds none both end as a null parent.
    return objectTemplate.Instantiate(position ? position->GetValue() : Engine::Vector3::Zero(),
                                      rotation ? rotation->GetValue() : Engine::Quaternion::Identity(),
                                      parent ? parent->GetValue().Get() : nullptr);
}

std::string DescribeSpawn(std::string_view prefix, const Engine::Template* objectTemplate,
                          const Key* position, const Key* rotation, const Key* parent) {
    std::string text(prefix);
    text += objectTemplate ? objectTemplate->GetName() : std::string("None");
    if (position) text += "\nPosition: " + position->ToString();
    if (rotation) text += "\nRotation: " + rotation->ToString();
    if (parent) text += "\nParent: " + parent->ToString();
    return text;
}

namespace SceneObject {

std::string NameOf(const Engine::Transform& transform) {
    return transform.GetGameObject().GetName();
}

std::string TagOf(const Engine::Transform& transform) {
    return transform.GetGameObject().GetTag();
}

Engine::Handle<Engine::Transform> ParentOf(const Engine::Transform& transform) {
    return Engine::Handle<Engine::Transform>(transform.GetParent());
}

Engine::Handle<Engine::Transform> RootOf(const Engine::Transform& transform) {
    // GetRoot is called on a non-const transform, hence the cast; TransformReadTask passes an
    // object it holds by non-const pointer.
    return Engine::Handle<Engine::Transform>(const_cast<Engine::Transform&>(transform).GetRoot());
}

float ChildCountOf(const Engine::Transform& transform) {
    // The return type selects the class of the storeResult key, so changing it changes the node's
    // field.
    return static_cast<float>(transform.GetChildCount());
}

void SetActive(Engine::Transform& transform, bool active) {
    transform.GetGameObject().SetActive(active);
}

void SetTag(Engine::Transform& transform, const std::string& tag) {
    transform.GetGameObject().SetTag(tag);
}

}  // namespace SceneObject

}  // namespace Valmora::Ostrel::Nodes
