#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "behaviour_tree/BehaviourRunner.h"
#include "behaviour_tree/TaskNode.h"
#include "blackboard/Keys.h"
#include "engine/animation/Animator.h"
#include "engine/core/Diagnostics.h"
#include "engine/core/Field.h"
#include "engine/core/Handle.h"
#include "engine/core/MathText.h"
#include "engine/scene/GameObject.h"
#include "nodes/NodeClass.h"
#include "nodes/NodeText.h"

namespace Valmora::Ostrel::Nodes {

/// Marks a node type whose owner must carry a component of `type`, for tools to check and show.
struct RequiresOwnerComponentAttribute {
    const Engine::TypeInfo* type = nullptr;
};

/// The part every animator task shares: the owner's animator, found once when the tree is
/// initialised, and the engine's id of one name (a state or a parameter, the field `NameField`),
/// computed then too. Renaming afterwards changes nothing: ticks never hash text. A task whose
/// owner has no animator fails.
template <TextArg NameField>
class AnimatorTask : public TaskNode {
public:
    [[nodiscard]] const std::string& GetAnimatorName() const { return name; }

    void VisitFields(Engine::FieldVisitor& visit) override {
        visit.Field(NameField.View(), name);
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

/// Sets the animator parameter `parameterName` to the current value of the key `value` through
/// the animator's setter `Set`. Fails without an animator or a key.
template <class Key, void (Engine::Animator::*Set)(int, typename Key::ValueType), TextArg Label>
class AnimatorParameterTask : public AnimatorTask<"parameterName"> {
public:
    /// `Label` ("Set Float: "), the parameter name, " set ", then the key's text or "None".
    [[nodiscard]] std::string GetDescription() const override {
        return std::string(Label.View()) + name + " set " + KeyTextOrNone(value);
    }

    void VisitFields(Engine::FieldVisitor& visit) override {
        AnimatorTask::VisitFields(visit);
        visit.Field("value", value);
    }

protected:
    State OnUpdate() override {
        Engine::Animator* animator = GetAnimator();
        if (!animator || !value) return State::Failure;
        (animator->*Set)(GetNameHash(), value->GetValue());
        return State::Success;
    }

private:
    std::shared_ptr<Key> value;
};

/// The unit-bound half of a cross-fade: the fields of its transition duration and start offset
/// and their labels in the description.
struct CrossFadeUnits {
    std::string_view durationField;
    std::string_view durationLabel;
    std::string_view offsetField;
    std::string_view offsetLabel;
};

/// A cross-fade of the owner's animator to the state `animation`, on `layer` (-1: the first layer
/// that has the state), with a transition duration and a start offset in the units `Start`
/// takes (fractions of the state's length, or seconds; `Units` names their fields) and
/// `normalizedTransitionTime` as the point the transition starts from. Fails without an animator.
template <void (Engine::Animator::*Start)(int, float, int, float, float), TextArg Label,
          const CrossFadeUnits& Units>
class CrossFadeTaskBase : public AnimatorTask<"animation"> {
public:
    /// The label and the state's name; then a line for each value that differs from "do nothing
    /// special": a positive duration, offset or transition time, a layer of 0 or more.
    [[nodiscard]] std::string GetDescription() const override {
        std::string text = std::string(Label.View()) + name;
        if (transitionDuration > 0.0f)
            text += Line(Units.durationLabel, Engine::FloatToString(transitionDuration));
        if (layer >= 0) text += Line("Layer", std::to_string(layer));
        if (timeOffset > 0.0f) text += Line(Units.offsetLabel, Engine::FloatToString(timeOffset));
        if (normalizedTransitionTime > 0.0f) {
            text += Line("Normalized Transition Time ", Engine::FloatToString(normalizedTransitionTime));
        }
        return text;
    }

    void VisitFields(Engine::FieldVisitor& visit) override {
        AnimatorTask::VisitFields(visit);
        visit.Field(Units.durationField, transitionDuration);
        visit.Field("layer", layer);
        visit.Field(Units.offsetField, timeOffset);
        visit.Field("normalizedTransitionTime", normalizedTransitionTime);
    }

protected:
    State OnUpdate() override {
        Engine::Animator* animator = GetAnimator();
        if (!animator) return State::Failure;
        (animator->*Start)(GetNameHash(), transitionDuration, layer, timeOffset, normalizedTransitionTime);
        return State::Success;
    }

private:
    [[nodiscard]] static std::string Line(std::string_view label, const std::string& value) {
        SHOOTER_IGNORE_FALSE_RESTRICT_BEGIN
        return "\n" + std::string(label) + ": " + value;
        SHOOTER_IGNORE_FALSE_RESTRICT_END
    }

    float transitionDuration = 0.0f;
    int layer = -1;
    float timeOffset = 0.0f;
    float normalizedTransitionTime = 0.0f;
};

/// A cross-fade whose duration and offset are fractions of the states' lengths.
inline constexpr CrossFadeUnits kNormalizedCrossFade{"normalizedTransitionDuration",
                                                     "Normalized Transition Duration", "normalizedTimeOffset",
                                                     "Normalized Time Offset"};
/// A cross-fade whose duration and offset are in seconds.
inline constexpr CrossFadeUnits kFixedTimeCrossFade{"fixedTransitionDuration", "Fixed Transition Duration",
                                                    "fixedTimeOffset", "Fixed Time Offset"};

/// Cross-fades to a state over a fraction of the current state's length, the target starting at a
/// fraction of its own.
using CrossFadeTask =
    NodeClass<"CrossFadeTask",
              CrossFadeTaskBase<&Engine::Animator::CrossFade, "Cross Fade: ", kNormalizedCrossFade>>;
/// Cross-fades to a state over a duration in seconds, the target starting a number of seconds in.
using CrossFadeInFixedTimeTask =
    NodeClass<"CrossFadeInFixedTimeTask",
              CrossFadeTaskBase<&Engine::Animator::CrossFadeInFixedTime,
                                "Cross Fade In Fixed Time: ", kFixedTimeCrossFade>>;
/// Sets a bool parameter of the owner's animator from a key.
using SetBoolTask =
    NodeClass<"SetBoolTask", AnimatorParameterTask<BoolKey, &Engine::Animator::SetBool, "Set Bool: ">>;
/// Sets a float parameter of the owner's animator from a key.
using SetFloatTask =
    NodeClass<"SetFloatTask", AnimatorParameterTask<FloatKey, &Engine::Animator::SetFloat, "Set Float: ">>;
/// Sets an integer parameter of the owner's animator from a key.
using SetIntegerTask =
    NodeClass<"SetIntegerTask",
              AnimatorParameterTask<IntKey, &Engine::Animator::SetInteger, "Set Integer: ">>;

/// Sets the trigger `parameterName` of the owner's animator. Fails without an animator.
class SetTriggerTask final : public AnimatorTask<"parameterName"> {
    ENGINE_OBJECT(SetTriggerTask, AnimatorTask)

public:
    /// "Set Trigger: " and the parameter name.
    [[nodiscard]] std::string GetDescription() const override { return "Set Trigger: " + name; }

protected:
    State OnUpdate() override {
        Engine::Animator* animator = GetAnimator();
        if (!animator) return State::Failure;
        animator->SetTrigger(GetNameHash());
        return State::Success;
    }
};

}  // namespace Valmora::Ostrel::Nodes
