#pragma once

#include <array>
#include <memory>
#include <string_view>

#include "behaviour_tree/TaskNode.h"
#include "blackboard/Keys.h"
#include "engine/core/Field.h"
#include "engine/scene/Transform.h"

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

/// `storeResult` := what `Derived::Read(transform)` reads from the transform of `transform`; fails
/// without either key or when `transform` holds no object.
template <class Derived, class OutKey, std::uint32_t OutFlags = Engine::kFieldNonLocal>
class TransformReadTask : public TaskNode {
public:
    void VisitFields(Engine::FieldVisitor& visit) override {
        visit.Field("transform", transform, Engine::kFieldNonLocal);
        visit.Field("storeResult", storeResult, OutFlags);
        TaskNode::VisitFields(visit);
    }

protected:
    State OnUpdate() override {
        Engine::Transform* source = TransformIn(transform);
        if (!source || !storeResult) return State::Failure;
        storeResult->SetValue(static_cast<const Derived&>(*this).Read(*source));
        return State::Success;
    }

    std::shared_ptr<TransformKey> transform;
    std::shared_ptr<OutKey> storeResult;
};

}  // namespace Valmora::Ostrel::Nodes
