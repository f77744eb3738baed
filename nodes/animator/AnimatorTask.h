#pragma once

#include <string>
#include <string_view>

#include "behaviour_tree/BehaviourRunner.h"
#include "behaviour_tree/TaskNode.h"
#include "engine/animation/Animator.h"
#include "engine/core/Field.h"
#include "engine/core/Handle.h"
#include "engine/scene/GameObject.h"

namespace Valmora::Ostrel::Nodes {

/// Marks a node type whose owner must carry a component of `type`, for tools to check and show.
struct RequiresOwnerComponentAttribute {
    const Engine::TypeInfo* type = nullptr;
};

/// The part every animator task shares: the owner's animator, found once when the tree is
/// initialised, and the engine's id of one name (a state or a parameter, the field
/// `Derived::kNameField`), computed then too. Renaming afterwards changes nothing: ticks never
/// hash text. A task whose owner has no animator fails.
template <class Derived>
class AnimatorTask : public TaskNode {
public:
    [[nodiscard]] const std::string& GetAnimatorName() const { return name; }

    void VisitFields(Engine::FieldVisitor& visit) override {
        visit.Field(Derived::kNameField, name);
        TaskNode::VisitFields(visit);
    }

protected:
    void OnInitialize() override {
        TaskNode::OnInitialize();
        BehaviourRunner* runner = GetOwner();
        animator =
            runner
                ? Engine::Handle<Engine::Animator>(runner->GetGameObject().GetComponent<Engine::Animator>())
                : Engine::Handle<Engine::Animator>();
        nameHash = Engine::Animator::StringToHash(name);
    }

    /// The owner's animator; null without one (or once it was destroyed).
    [[nodiscard]] Engine::Animator* GetAnimator() const { return animator.Get(); }
    [[nodiscard]] int GetNameHash() const { return nameHash; }

    std::string name = "name";

private:
    Engine::Handle<Engine::Animator> animator;  // run-time only
    int nameHash = 0;                           // run-time only
};

}  // namespace Valmora::Ostrel::Nodes
