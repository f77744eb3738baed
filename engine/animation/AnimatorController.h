#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/AnimationClip.h"
#include "engine/core/Enum.h"
#include "engine/core/Object.h"

namespace Engine {

class AnimatorController;

/// The value kind of an animator parameter.
enum class AnimatorControllerParameterType : std::uint8_t { Float = 0, Int = 1, Bool = 2, Trigger = 3 };

/// How a transition condition compares its parameter. `If` / `IfNot` test a bool or a trigger;
/// `Greater` / `Less` compare a float or an int with the threshold; `Equals` / `NotEqual` compare
/// an int with the threshold.
enum class AnimatorConditionMode : std::uint8_t {
    If = 0,
    IfNot = 1,
    Greater = 2,
    Less = 3,
    Equals = 4,
    NotEqual = 5
};

/// A named parameter of a controller and its starting value. `defaultValue` is read as the
/// float itself, as an int (rounded) or as a bool (non-zero); triggers always start unset.
struct AnimatorControllerParameter {
    std::string name;
    AnimatorControllerParameterType kind = AnimatorControllerParameterType::Float;
    float defaultValue = 0.0f;

    void VisitFields(FieldVisitor& visit);
};

/// One test of a transition; a transition fires when all of its conditions hold.
struct AnimatorCondition {
    std::string parameter;
    AnimatorConditionMode mode = AnimatorConditionMode::If;
    float threshold = 0.0f;

    void VisitFields(FieldVisitor& visit);
};

/// A move from one state (or from any state) to the state named `to`.
///
/// With `hasExitTime` the transition waits until the source state's normalised time reaches
/// `exitTime` (every cycle for a looping state when `exitTime` < 1) and its conditions hold.
/// Without it the conditions alone decide, so it needs at least one. `duration` is seconds when
/// `fixedDuration`, else a fraction of the source state's length; `offset` is the normalised time
/// at which the destination starts.
struct AnimatorStateTransition {
    std::string to;
    std::vector<AnimatorCondition> conditions;
    bool hasExitTime = false;
    float exitTime = 1.0f;
    float duration = 0.1f;
    bool fixedDuration = true;
    float offset = 0.0f;
    /// Any-state transitions only: whether the transition may restart the state it leads to.
    bool canTransitionToSelf = false;

    void VisitFields(FieldVisitor& visit);
};

/// A named state of a layer: the clip it plays, the rate and the transitions that leave it.
struct AnimatorState {
    std::string name;
    std::shared_ptr<AnimationClip> clip;
    float speed = 1.0f;
    std::vector<AnimatorStateTransition> transitions;

    void VisitFields(FieldVisitor& visit);
};

/// A layer of states. The animator keeps one current state (and, while cross-fading, one next
/// state) per layer; `defaultWeight` is the layer's starting blend weight (the presentation reads
/// the weights, for example a death layer raised to 1), except that the first layer always starts
/// at 1. The default state is the state named `defaultState`, or the first one when that is empty.
struct AnimatorControllerLayer {
    std::string name;
    float defaultWeight = 0.0f;
    std::string defaultState;
    std::vector<AnimatorState> states;
    /// Transitions checked before the current state's own, whatever the current state is.
    std::vector<AnimatorStateTransition> anyStateTransitions;

    /// The states' names, in order: what a message about a name that is none of them offers.
    [[nodiscard]] std::vector<std::string_view> StateNames() const;
    void VisitFields(FieldVisitor& visit);
};

/// What an animator plays: the structure of an `AnimatorController` with each state's clip
/// possibly replaced (see `AnimatorOverrideController`). Shared asset; an animator keeps its
/// own run-time state, so many animators can use one controller.
class RuntimeAnimatorController : public Object {
    ENGINE_OBJECT(RuntimeAnimatorController, Object)

public:
    /// The controller whose parameters, layers and states are used; null when none is set.
    [[nodiscard]] virtual const AnimatorController* GetBaseController() const = 0;
    /// The clip that plays in place of `original` (one of the base controller's clips).
    [[nodiscard]] virtual std::shared_ptr<AnimationClip> ResolveClip(
        const std::shared_ptr<AnimationClip>& original) const = 0;
    /// Changes whenever the structure or a clip replacement changes, so animators know to rebind.
    [[nodiscard]] virtual std::uint64_t GetVersion() const = 0;

    /// Every distinct clip the states play, after replacement, in state order.
    void GetAnimationClips(std::vector<std::shared_ptr<AnimationClip>>& out) const;
};

/// Parameters and layers of states, written by hand as an asset file (see
/// docs/assets-animation-audio.md) or built in code with the `Add...` helpers.
class AnimatorController final : public RuntimeAnimatorController {
    ENGINE_OBJECT(AnimatorController, RuntimeAnimatorController)

public:
    [[nodiscard]] const AnimatorController* GetBaseController() const override { return this; }
    [[nodiscard]] std::shared_ptr<AnimationClip> ResolveClip(
        const std::shared_ptr<AnimationClip>& original) const override {
        return original;
    }
    [[nodiscard]] std::uint64_t GetVersion() const override { return version; }

    [[nodiscard]] const std::vector<AnimatorControllerParameter>& GetParameters() const { return parameters; }
    [[nodiscard]] const std::vector<AnimatorControllerLayer>& GetLayers() const { return layers; }
    /// The parameters' names, in order.
    [[nodiscard]] std::vector<std::string_view> ParameterNames() const;

    /// Appends a parameter; a name already in use is replaced.
    AnimatorControllerParameter& AddParameter(std::string parameterName, AnimatorControllerParameterType kind,
                                              float defaultValue = 0.0f);
    /// Appends a layer and returns it (valid until the next layer is added).
    AnimatorControllerLayer& AddLayer(std::string layerName, float defaultWeight = 1.0f);
    /// Appends a state to layer `layer` and returns it (valid until the next state is added there).
    /// Out-of-range layers throw `OutOfRangeError`.
    AnimatorState& AddState(std::size_t layer, std::string stateName, std::shared_ptr<AnimationClip> clip);

    /// Call after editing the returned layers, states or transitions of a controller that is
    /// already in use, so its animators rebind. The `Add...` helpers call it themselves.
    void MarkChanged() { ++version; }

    /// Checks names and references: unique parameter, layer and state names, transitions to known
    /// states, conditions on known parameters with a mode that fits their kind, and the default
    /// state. On the first problem returns false with its JSON path and description.
    [[nodiscard]] bool Validate(std::string& jsonPath, std::string& problem) const;

    void VisitFields(FieldVisitor& visit) override;

private:
    std::vector<AnimatorControllerParameter> parameters;
    std::vector<AnimatorControllerLayer> layers;
    std::uint64_t version = 1;
};

/// One clip replacement: the clip named `original` in the wrapped controller plays `clip` instead.
struct AnimationClipOverride {
    std::string original;
    std::shared_ptr<AnimationClip> clip;

    void VisitFields(FieldVisitor& visit);
};

/// Wraps a controller and replaces some of its clips, matched by the original clip's name. The
/// states, parameters and transitions stay those of the wrapped controller, so game code can
/// give each weapon its own motions without another controller.
class AnimatorOverrideController final : public RuntimeAnimatorController {
    ENGINE_OBJECT(AnimatorOverrideController, RuntimeAnimatorController)

public:
    AnimatorOverrideController() = default;
    /// Wraps `wrapped`. Wrapping another override controller copies its replacements and wraps
    /// its controller instead, so repeated wrapping (a weapon re-armed on every activation) never
    /// builds a chain; later replacements win over the copied ones.
    explicit AnimatorOverrideController(const std::shared_ptr<RuntimeAnimatorController>& wrapped);

    [[nodiscard]] const std::shared_ptr<RuntimeAnimatorController>& GetController() const {
        return controller;
    }
    /// Replaces the wrapped controller (same flattening as the constructor).
    void SetController(const std::shared_ptr<RuntimeAnimatorController>& wrapped);

    /// Plays `clip` wherever the wrapped controller plays the clip named `originalClipName`; a null
    /// clip removes the replacement. Returns false and changes nothing when the wrapped
    /// controller has no clip of that name (names of other characters' clips are harmless).
    bool SetOverride(std::string_view originalClipName, std::shared_ptr<AnimationClip> clip);
    /// The replacement for the clip named `originalClipName`, or null.
    [[nodiscard]] std::shared_ptr<AnimationClip> GetOverride(std::string_view originalClipName) const;
    /// Applies several replacements at once (one rebind for the animators using it).
    void ApplyOverrides(const std::vector<AnimationClipOverride>& replacements);
    [[nodiscard]] const std::vector<AnimationClipOverride>& GetOverrides() const { return overrides; }

    [[nodiscard]] const AnimatorController* GetBaseController() const override;
    [[nodiscard]] std::shared_ptr<AnimationClip> ResolveClip(
        const std::shared_ptr<AnimationClip>& original) const override;
    [[nodiscard]] std::uint64_t GetVersion() const override;

    void VisitFields(FieldVisitor& visit) override;

private:
    [[nodiscard]] bool BaseHasClip(std::string_view clipName) const;
    bool Store(std::string_view originalClipName, std::shared_ptr<AnimationClip> clip);

    std::shared_ptr<RuntimeAnimatorController> controller;
    std::vector<AnimationClipOverride> overrides;
    std::uint64_t version = 1;
};

}  // namespace Engine

ENGINE_ENUM(Engine::AnimatorControllerParameterType,
            {"Float", Engine::AnimatorControllerParameterType::Float},
            {"Int", Engine::AnimatorControllerParameterType::Int},
            {"Bool", Engine::AnimatorControllerParameterType::Bool},
            {"Trigger", Engine::AnimatorControllerParameterType::Trigger})
ENGINE_ENUM(Engine::AnimatorConditionMode, {"If", Engine::AnimatorConditionMode::If},
            {"IfNot", Engine::AnimatorConditionMode::IfNot},
            {"Greater", Engine::AnimatorConditionMode::Greater},
            {"Less", Engine::AnimatorConditionMode::Less}, {"Equals", Engine::AnimatorConditionMode::Equals},
            {"NotEqual", Engine::AnimatorConditionMode::NotEqual})
