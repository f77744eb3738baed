#pragma once

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "behaviour_tree/TaskNode.h"
#include "blackboard/Keys.h"
#include "engine/core/Field.h"
#include "engine/scene/Transform.h"
#include "nodes/CallArguments.h"
#include "nodes/KeyComputeTask.h"
#include "nodes/NodeClass.h"

namespace Engine {
class GameObject;
class Template;
}  // namespace Engine

namespace Valmora::Ostrel::Nodes {

/// Field flags of a key a scene task writes a found or created object into: a blackboard key, and
/// not the agent's self key (which always holds the agent).
inline constexpr std::uint32_t kObjectOutputFlags = Engine::kFieldNonLocal | Engine::kFieldHideSelfKey;

/// The transform a transform key holds; null without a key, for none, or for a destroyed object.
[[nodiscard]] inline Engine::Transform* TransformIn(const std::shared_ptr<TransformKey>& key) {
    return key ? key->GetValue().Get() : nullptr;
}

/// The registered component class of that name, for tasks that name components in text; null for
/// an unknown name, a class that is not a component, and the transform (which cannot be added or
/// removed on its own).
[[nodiscard]] const Engine::TypeInfo* FindComponentType(std::string_view className);

/// Gives every child of `transform` no parent, keeping their world placement.
void DetachChildren(Engine::Transform& transform);

/// Destroys `object` after `delaySeconds` of game time (at the end of this frame when 0 or less),
/// first detaching its children when `detachChildren` so that they survive it.
void DestroyObject(Engine::GameObject& object, bool detachChildren, float delaySeconds);

/// A copy of `objectTemplate` at the world position and rotation of the keys (the origin and the
/// identity for keys left out), as a child of the transform of `parent` when it holds one.
Engine::GameObject& SpawnFromTemplate(const Engine::Template& objectTemplate, const Vector3Key* position,
                                      const QuaternionKey* rotation, const TransformKey* parent);

/// `prefix` + the template's name (or "None"), then a line for each key that is set: what the
/// editor shows on a node that creates objects.
[[nodiscard]] std::string DescribeSpawn(std::string_view prefix, const Engine::Template* objectTemplate,
                                        const Key* position, const Key* rotation, const Key* parent);

/// `storeResult` := what `Read(transform)` reads from the transform of `transform`, into a key of
/// the class that holds what it returns; fails without either key or when `transform` holds no
/// object.
template <auto Read, std::uint32_t OutFlags = Engine::kFieldNonLocal>
class TransformReadTask : public TaskNode {
public:
    using OutKey = KeyClass<decltype(Read(std::declval<const Engine::Transform&>()))>;

    void VisitFields(Engine::FieldVisitor& visit) override {
        visit.Field("transform", transform, Engine::kFieldNonLocal);
        visit.Field("storeResult", storeResult, OutFlags);
        TaskNode::VisitFields(visit);
    }

protected:
    State OnUpdate() override {
        Engine::Transform* source = TransformIn(transform);
        if (!source || !storeResult) return State::Failure;
        storeResult->SetValue(Read(*source));
        return State::Success;
    }

private:
    std::shared_ptr<TransformKey> transform;
    std::shared_ptr<OutKey> storeResult;
};

/// Calls `Action(transform, values...)` on the transform of `transform` with the values of its
/// fields `Args`, which are listed after `transform`; fails when `transform` holds no object or a
/// key the action needs is missing.
template <auto Action, class... Args>
class TransformCallTask : public TaskNode {
public:
    void VisitFields(Engine::FieldVisitor& visit) override {
        visit.Field("transform", transform, Engine::kFieldNonLocal);
        arguments.Visit(visit);
        TaskNode::VisitFields(visit);
    }

protected:
    State OnUpdate() override {
        Engine::Transform* target = TransformIn(transform);
        if (!target || !arguments.AllSet()) return State::Failure;
        arguments.Call(Action, *target);
        return State::Success;
    }

private:
    std::shared_ptr<TransformKey> transform;
    CallArguments<Args...> arguments;
};

/// What the simple scene-object tasks read and do.
namespace SceneObject {
[[nodiscard]] std::string NameOf(const Engine::Transform& transform);
[[nodiscard]] std::string TagOf(const Engine::Transform& transform);
/// None for an object at the top of the scene.
[[nodiscard]] Engine::Handle<Engine::Transform> ParentOf(const Engine::Transform& transform);
/// The transform itself when it has no parent.
[[nodiscard]] Engine::Handle<Engine::Transform> RootOf(const Engine::Transform& transform);
[[nodiscard]] float ChildCountOf(const Engine::Transform& transform);
/// Sets the object's own active flag.
void SetActive(Engine::Transform& transform, bool active);
void SetTag(Engine::Transform& transform, const std::string& tag);
}  // namespace SceneObject

/// Sets the scene object's own active flag to `activate`; without an `activate` key the object
/// is deactivated. Fails when `transform` holds no object.
using GOActivateTask =
    NodeClass<"GOActivateTask",
              TransformCallTask<&SceneObject::SetActive, OptionalKeyArg<"activate", BoolKey>>>;
/// Gives every child of the transform no parent, keeping their world placement.
using GODetachChildrenTask = NodeClass<"GODetachChildrenTask", TransformCallTask<&DetachChildren>>;
/// Stores the number of direct children of the transform, as a float.
using GOGetChildCountTask = NodeClass<"GOGetChildCountTask", TransformReadTask<&SceneObject::ChildCountOf>>;
/// Stores the scene object's name.
using GOGetNameTask = NodeClass<"GOGetNameTask", TransformReadTask<&SceneObject::NameOf>>;
/// Stores the parent transform: none for an object at the top of the scene, still a success.
using GOGetParentTask =
    NodeClass<"GOGetParentTask", TransformReadTask<&SceneObject::ParentOf, kObjectOutputFlags>>;
/// Stores the topmost ancestor's transform (the transform itself when it has no parent).
using GOGetRootTask = NodeClass<"GOGetRootTask", TransformReadTask<&SceneObject::RootOf, kObjectOutputFlags>>;
/// Stores the scene object's tag.
using GOGetTagTask = NodeClass<"GOGetTagTask", TransformReadTask<&SceneObject::TagOf>>;
/// Sets the scene object's tag to `tag`.
using GOSetTagTask =
    NodeClass<"GOSetTagTask", TransformCallTask<&SceneObject::SetTag, ValueArg<"tag", std::string>>>;

}  // namespace Valmora::Ostrel::Nodes
