#pragma once

#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/AnimatorController.h"
#include "engine/scene/Component.h"

namespace Engine {

/// A snapshot of the state a layer plays (current or next).
struct AnimatorStateInfo {
    /// `Animator::StringToHash("<layer>.<state>")`.
    int fullPathHash = 0;
    /// `Animator::StringToHash("<state>")`.
    int shortNameHash = 0;
    /// Seconds played divided by the state's length. Not wrapped: the integer part counts the
    /// completed cycles of a looping state, and a finished one-shot state reads 1 or more.
    float normalizedTime = 0.0f;
    /// Length of the state's clip in seconds (after replacement by an override controller).
    float length = 0.0f;
    float speed = 1.0f;
    bool loop = false;

    /// True when `name` is the state's name or its "<layer>.<state>" path.
    [[nodiscard]] bool IsName(std::string_view name) const;
};

/// The cross-fade a layer is in.
struct AnimatorTransitionInfo {
    /// Fraction of the cross-fade done, in [0, 1].
    float normalizedTime = 0.0f;
    /// Length of the cross-fade in seconds.
    float duration = 0.0f;
};

/// Everything the presentation shows about one layer. The names are views into the controller
/// asset: valid until the animator's controller changes; do not store.
struct AnimatorLayerInfo {
    std::string_view layerName;
    float weight = 0.0f;
    std::string_view stateName;
    int stateHash = 0;
    float normalizedTime = 0.0f;
    bool inTransition = false;
    std::string_view nextStateName;
    int nextStateHash = 0;
    /// Fraction of the cross-fade done; 0 when not in transition.
    float transitionProgress = 0.0f;
};

/// Plays a controller's states on a game object: parameters, per-layer current and next state,
/// cross-fades and layer weights. The engine advances every active, enabled animator once per
/// frame after all `Update` calls, by the scaled frame time.
///
/// Parameters and states are addressed by `StringToHash` ids; the string overloads hash and then
/// do the same. `Play` and the cross-fades are requests: they take effect at the animator's next
/// advance (the last request of a layer wins), so reading the state right after the call still
/// shows the old one. Setting an unknown parameter, or one of another kind, logs a warning once
/// per animator and id.
class Animator final : public Component {
    ENGINE_OBJECT(Animator, Component)

public:
    Animator();
    ~Animator() override;

    /// Passed as `normalizedTime` to `Play`: keep the state playing if it is already the current
    /// one, else start it from the beginning.
    static constexpr float kKeepTime = -std::numeric_limits<float>::infinity();

    /// The stable id of a parameter, state or "<layer>.<state>" path: the CRC-32 of its bytes,
    /// as a signed int. Computed at compile time for constant names.
    [[nodiscard]] static constexpr int StringToHash(std::string_view name) {
        std::uint32_t crc = 0xFFFFFFFFu;
        for (char c : name) {
            crc ^= static_cast<std::uint8_t>(c);
            for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
        }
        return static_cast<int>(~crc);
    }

    // ---- controller

    [[nodiscard]] const std::shared_ptr<RuntimeAnimatorController>& GetRuntimeAnimatorController() const {
        return runtimeAnimatorController;
    }
    /// Installs a controller. When the new one plays the same underlying controller as the old
    /// (for example an override controller wrapping it), parameters and layer states are kept
    /// and only clips change; otherwise every layer restarts in its default state with the
    /// default parameter values.
    void SetRuntimeAnimatorController(std::shared_ptr<RuntimeAnimatorController> controller);
    /// Whether a controller with at least one layer is installed.
    [[nodiscard]] bool HasController() const;

    /// Multiplies the advance of every layer; 1 by default (persisted as "speed").
    [[nodiscard]] float GetSpeed() const { return speed; }
    void SetSpeed(float value) { speed = value; }

    // ---- parameters

    void SetFloat(int id, float value);
    void SetFloat(std::string_view name, float value);
    [[nodiscard]] float GetFloat(int id) const;
    [[nodiscard]] float GetFloat(std::string_view name) const;
    void SetInteger(int id, int value);
    void SetInteger(std::string_view name, int value);
    [[nodiscard]] int GetInteger(int id) const;
    [[nodiscard]] int GetInteger(std::string_view name) const;
    void SetBool(int id, bool value);
    void SetBool(std::string_view name, bool value);
    [[nodiscard]] bool GetBool(int id) const;
    [[nodiscard]] bool GetBool(std::string_view name) const;
    /// Sets a trigger; it stays set until a transition that tests it fires, or `ResetTrigger`.
    void SetTrigger(int id);
    void SetTrigger(std::string_view name);
    void ResetTrigger(int id);
    void ResetTrigger(std::string_view name);
    /// Whether a trigger is set (tests and tools).
    [[nodiscard]] bool IsTriggerSet(int id) const;
    [[nodiscard]] bool HasParameter(int id) const;
    [[nodiscard]] int GetParameterCount() const;

    // ---- states

    /// Jumps to the state at the next advance, cancelling a cross-fade. `layer` -1 picks
    /// the first layer that has the state; `normalizedTime` is where it starts (`kKeepTime`: see
    /// there). An unknown state or layer logs a warning and changes nothing.
    void Play(int stateHash, int layer = -1, float normalizedTime = kKeepTime);
    void Play(std::string_view stateName, int layer = -1, float normalizedTime = kKeepTime);
    /// Cross-fades to the state over `normalizedTransitionDuration` times the current state's
    /// length. The target starts at `normalizedTimeOffset` (a fraction of its length) and the
    /// cross-fade starts `normalizedTransitionTime` of the way through (0 to 1). A cross-fade
    /// requested during another makes the other's target the state faded from. Cross-fading to the
    /// state a running cross-fade already targets changes nothing.
    void CrossFade(int stateHash, float normalizedTransitionDuration, int layer = -1,
                   float normalizedTimeOffset = 0.0f, float normalizedTransitionTime = 0.0f);
    void CrossFade(std::string_view stateName, float normalizedTransitionDuration, int layer = -1,
                   float normalizedTimeOffset = 0.0f, float normalizedTransitionTime = 0.0f);
    /// As `CrossFade`, with the duration and the target's starting offset in seconds.
    void CrossFadeInFixedTime(int stateHash, float fixedTransitionDuration, int layer = -1,
                              float fixedTimeOffset = 0.0f, float normalizedTransitionTime = 0.0f);
    void CrossFadeInFixedTime(std::string_view stateName, float fixedTransitionDuration, int layer = -1,
                              float fixedTimeOffset = 0.0f, float normalizedTransitionTime = 0.0f);
    /// Whether layer `layer` has a state with this name or path hash.
    [[nodiscard]] bool HasState(int layer, int stateHash) const;

    // ---- layers

    [[nodiscard]] int GetLayerCount() const;
    /// The layer's name, or empty for an unknown index.
    [[nodiscard]] std::string_view GetLayerName(int layer) const;
    /// The index of the layer with that name, or -1.
    [[nodiscard]] int GetLayerIndex(std::string_view layerName) const;
    /// The layer's blend weight (starts at the layer's default weight); 0 for an unknown index.
    [[nodiscard]] float GetLayerWeight(int layer) const;
    /// Sets the weight, clamped to [0, 1]; an unknown index logs a warning.
    void SetLayerWeight(int layer, float weight);

    // ---- what plays

    /// The current state of the layer; a default snapshot for an unknown layer or no controller.
    [[nodiscard]] AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer) const;
    /// The state being faded to, or a default snapshot when the layer is not in transition.
    [[nodiscard]] AnimatorStateInfo GetNextAnimatorStateInfo(int layer) const;
    [[nodiscard]] bool IsInTransition(int layer) const;
    [[nodiscard]] AnimatorTransitionInfo GetAnimatorTransitionInfo(int layer) const;
    /// The name of the current state (empty without a controller). See `AnimatorLayerInfo` on
    /// the lifetime of the view.
    [[nodiscard]] std::string_view GetCurrentStateName(int layer = 0) const;
    [[nodiscard]] AnimatorLayerInfo GetLayerInfo(int layer) const;

    // ---- time

    /// Advances every layer by `deltaTime` seconds (times `speed`): applies requests, moves the
    /// states' times, finishes cross-fades and fires transitions whose conditions hold. The engine
    /// calls it once per frame; call it directly to step a disabled animator.
    void Advance(float deltaTime);
    /// Back to the default states and parameter values.
    void Rebind();

    void VisitFields(FieldVisitor& visit) override;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    struct BoundParameter {
        int hash = 0;
        AnimatorControllerParameterType kind = AnimatorControllerParameterType::Float;
        float floatValue = 0.0f;
        int intValue = 0;
        bool boolValue = false;  // bools and triggers
    };
    struct BoundCondition {
        int parameter = -1;  // index into parameters; -1 never holds
        AnimatorConditionMode mode = AnimatorConditionMode::If;
        float threshold = 0.0f;
    };
    struct BoundTransition {
        int destination = -1;  // index into states
        std::uint32_t firstCondition = 0;
        std::uint32_t conditionCount = 0;
        bool hasExitTime = false;
        float exitTime = 1.0f;
        float duration = 0.0f;
        bool fixedDuration = true;
        float offset = 0.0f;
        bool canTransitionToSelf = false;
    };
    struct BoundState {
        const AnimatorState* source = nullptr;
        int shortHash = 0;
        int fullHash = 0;
        std::shared_ptr<AnimationClip> clip;
        float length = 1.0f;
        bool loop = false;
        std::uint32_t firstTransition = 0;
        std::uint32_t transitionCount = 0;
    };
    enum class RequestKind : std::uint8_t { None, Play, CrossFade };
    struct Request {
        RequestKind kind = RequestKind::None;
        int state = -1;
        float time = 0.0f;
        bool timeInSeconds = false;
        float duration = 0.0f;
        bool durationInSeconds = false;
        float transitionStart = 0.0f;
    };
    struct Layer {
        const AnimatorControllerLayer* source = nullptr;
        std::uint32_t firstState = 0;
        std::uint32_t stateCount = 0;
        std::uint32_t firstAnyTransition = 0;
        std::uint32_t anyTransitionCount = 0;
        int defaultState = -1;
        float weight = 0.0f;
        int current = -1;
        float currentTime = 0.0f;  // seconds
        int next = -1;
        float nextTime = 0.0f;
        float transitionElapsed = 0.0f;
        float transitionDuration = 0.0f;
        Request pending;
    };

    void EnsureBound() const;
    void Bind() const;
    void ResetRuntimeState() const;
    [[nodiscard]] int FindParameter(int id) const;
    BoundParameter* ParameterFor(int id, AnimatorControllerParameterType kind, std::string_view name,
                                 const char* operation);
    [[nodiscard]] const BoundParameter* ReadParameter(int id, AnimatorControllerParameterType kind) const;
    [[nodiscard]] bool FirstWarning(int id) const;
    [[nodiscard]] int FindStateInLayer(const Layer& layer, int stateHash) const;
    [[nodiscard]] bool ResolveTarget(int stateHash, int& layer, std::string_view name, const char* operation,
                                     int& state);
    void Enqueue(int stateHash, int layer, std::string_view name, const char* operation,
                 const Request& request);
    [[nodiscard]] static Request CrossFadeRequest(float duration, bool inSeconds, float offset,
                                                  float transitionTime);
    void ApplyPending(Layer& layer);
    void BeginTransition(Layer& layer, int destination, float destinationTime, float duration,
                         float startFraction);
    static void FinishTransition(Layer& layer);
    void EvaluateTransitions(Layer& layer, float previousNormalized, float currentNormalized);
    [[nodiscard]] bool TransitionFires(const BoundTransition& transition, const BoundState& from,
                                       float previousNormalized, float currentNormalized) const;
    [[nodiscard]] AnimatorStateInfo InfoFor(int state, float time) const;
    [[nodiscard]] const Layer* LayerAt(int layer) const;

    // persisted
    std::shared_ptr<RuntimeAnimatorController> runtimeAnimatorController;
    float speed = 1.0f;

    // run time: bound lazily from the controller (mutable: readers bind on first use)
    mutable std::shared_ptr<RuntimeAnimatorController> boundController;
    mutable const AnimatorController* boundBase = nullptr;
    mutable std::uint64_t boundVersion = 0;
    mutable std::uint64_t boundBaseVersion = 0;
    mutable std::vector<BoundParameter> parameters;
    mutable std::vector<BoundCondition> conditions;
    mutable std::vector<BoundTransition> transitions;
    mutable std::vector<BoundState> states;
    mutable std::vector<Layer> layers;
    mutable std::vector<int> warnedIds;
    bool registered = false;
};

}  // namespace Engine
