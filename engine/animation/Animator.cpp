/*
 * Plays animator controllers: an animator compiles its controller into flat arrays and moves its
 * layers through states and fades over time. Enabled animators sit in a per-world system that
 * advances them after the components' updates. Calls that read or change playback first go through
 * EnsureBound, which rebuilds the arrays when the controller or its version has changed. Play and
 * CrossFade only leave a request in a layer; the next Advance applies it, moves the state times
 * and, outside a fade, looks for a transition that fires. Parameters are shared by the layers,
 * while current state, next state and request belong to one layer.
 */
#include "engine/animation/Animator.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "engine/core/Debug.h"
#include "engine/core/EngineSystem.h"
#include "engine/core/Field.h"
#include "engine/core/Mathf.h"
#include "engine/core/NearestNames.h"
#include "engine/core/World.h"

namespace Engine {
namespace {

/// Advances the enabled animators after every component's `Update`.
class AnimatorSystem final : public EngineSystem {
public:
    // The current world's; it joins the world's frame loop with its first animator.
    static AnimatorSystem& Get() { return World::Current().Get<AnimatorSystem>(); }

    [[nodiscard]] int Order() const override { return 100; }
    [[nodiscard]] const char* DisplayName() const override { return "animation"; }

    // Does not look for duplicates: an animator listed twice would be advanced twice per frame, so
    // callers guard with their own registered flag.
    void Add(Animator* animator) {
        if (!added) {
            EngineSystems::Add(this);
            added = true;
        }
        animators.push_back(animator);
    }

    // Blanks the entry instead of erasing it, since an animator may be disabled while AfterUpdate
    // walks the list, and an erase would shift the following animators under the loop's index so
    // that one would be skipped. Outside a pass the gap is closed at once; during one, AfterUpdate
    // closes it at the end.
    void Remove(Animator* animator) {
        for (Animator*& entry : animators) {
            if (entry == animator) {
                entry = nullptr;
                holes = true;
            }
        }
        if (!iterating) Compact();
    }

    void AfterUpdate(float deltaTime) override {
        iterating = true;
        // By index: an animator enabled during the pass joins at the end and is advanced too.
        for (std::size_t i = 0; i < animators.size(); ++i) {
            Animator* animator = animators[i];
            if (animator && animator->IsActiveAndEnabled()) animator->Advance(deltaTime);
        }
        iterating = false;
        Compact();
    }

private:
    void Compact() {
        if (!holes) return;
        animators.erase(std::remove(animators.begin(), animators.end(), nullptr), animators.end());
        holes = false;
    }

    std::vector<Animator*> animators;
    bool added = false;
    bool iterating = false;
    bool holes = false;
};

const char* KindName(AnimatorControllerParameterType kind) {
    switch (kind) {
        case AnimatorControllerParameterType::Float:
            return "Float";
        case AnimatorControllerParameterType::Int:
            return "Int";
        case AnimatorControllerParameterType::Bool:
            return "Bool";
        case AnimatorControllerParameterType::Trigger:
            return "Trigger";
    }
    return "?";
}

std::string Describe(int id, std::string_view name) {
    return name.empty() ? fmt::format("with id {}", id) : fmt::format("\"{}\"", name);
}

// A clip without a length still lets time, exit times and cross-fades progress.
float StateLength(const AnimationClip* clip) {
    // Above zero for a null clip too, so the divisions by a state's length in InfoFor and Advance
    // need no check of their own.
    return clip && clip->GetLength() > 0.0f ? clip->GetLength() : 1.0f;
}

}  // namespace

// Compares one hash with both stored hashes, so a state "Wave" of layer "Arms" answers to "Wave"
// and to "Arms.Wave".
bool AnimatorStateInfo::IsName(std::string_view name) const {
    const int hash = Animator::StringToHash(name);
    return hash == shortNameHash || hash == fullPathHash;
}

Animator::Animator() = default;

// The system holds a bare pointer, so an animator that is still listed has to leave before its
// memory goes away.
Animator::~Animator() {
    if (registered) AnimatorSystem::Get().Remove(this);
}

// ---- lifecycle --------------------------------------------------------------------------------

void Animator::OnEnable() {
    if (!registered) {
        AnimatorSystem::Get().Add(this);
        registered = true;
    }
}

void Animator::OnDisable() {
    if (registered) {
        AnimatorSystem::Get().Remove(this);
        registered = false;
    }
}

void Animator::OnDestroy() {
    OnDisable();
}

void Animator::VisitFields(FieldVisitor& visit) {
    visit.Field("runtimeAnimatorController", runtimeAnimatorController);
    visit.Field("speed", speed);
    Super::VisitFields(visit);
}

// ---- binding ----------------------------------------------------------------------------------

void Animator::SetRuntimeAnimatorController(std::shared_ptr<RuntimeAnimatorController> controller) {
    runtimeAnimatorController = std::move(controller);
    EnsureBound();
}

bool Animator::HasController() const {
    EnsureBound();
    return !layers.empty();
}

// Compares the assigned controller with the one last bound, by pointer and by version, and binds
// again on a difference. It is const so that getters can call it too; what it replaces is a cache
// of the controller. Pointers and indices into states, layers or parameters must be fetched after
// this call, because Bind may rebuild those arrays.
void Animator::EnsureBound() const {
    const RuntimeAnimatorController* controller = runtimeAnimatorController.get();
    if (controller != boundController.get() || (controller && controller->GetVersion() != boundVersion) ||
        (!controller && !layers.empty())) {
        Bind();
    }
}

// Turns the controller's names into indices so that advancing needs no text lookups. The layers'
// states, transitions and conditions go into shared arrays, and each owner keeps a first index and
// a count. For example, if layer 0 has 3 states, layer 1 has firstState 3 and its second state is
// index 4. A full bind resets parameters and playback; the short path for replaced clips keeps
// them.
void Animator::Bind() const {
    // Keep the previous controller alive until the comparison below is done, so its base cannot
    // be freed and its address reused by the new one.
    const std::shared_ptr<RuntimeAnimatorController> previous = boundController;
    boundController = runtimeAnimatorController;
    const RuntimeAnimatorController* controller = boundController.get();
    const AnimatorController* base = controller ? controller->GetBaseController() : nullptr;
    boundVersion = controller ? controller->GetVersion() : 0;

    if (base && base == boundBase && base->GetVersion() == boundBaseVersion && !states.empty()) {
        // Same structure: only clip replacements changed. Times and parameters stay.
        for (BoundState& state : states) {
            // Times are kept in seconds, so a new length moves the normalized time: 0.5 s into a 1
            // s clip is 0.5, and after a swap to a 2 s clip it reads 0.25.
            state.clip = controller->ResolveClip(state.source->clip);
            state.length = StateLength(state.clip.get());
            state.loop = state.clip && state.clip->IsLooping();
        }
        return;
    }

    boundBase = base;
    boundBaseVersion = base ? base->GetVersion() : 0;
    parameters.clear();
    warnedIds.clear();
    conditions.clear();
    transitions.clear();
    states.clear();
    layers.clear();
    if (!base) return;

    for (const AnimatorControllerParameter& parameter : base->GetParameters()) {
        BoundParameter bound;
        bound.hash = StringToHash(parameter.name);
        bound.kind = parameter.kind;
        parameters.push_back(bound);
    }

    // Needs the layer's states to be in the array already, and appends one transition together
    // with its conditions. The destination index counts over the states of all layers, not within
    // its own layer. A transition that cannot work gets destination -1 and is still appended, so
    // that the counts held by its owner keep matching the array.
    const auto bindTransition = [&](const AnimatorStateTransition& source, const Layer& layer) {
        BoundTransition bound;
        bound.destination = FindStateInLayer(layer, StringToHash(source.to));
        bound.firstCondition = static_cast<std::uint32_t>(conditions.size());
        bound.conditionCount = static_cast<std::uint32_t>(source.conditions.size());
        bound.hasExitTime = source.hasExitTime;
        bound.exitTime = source.exitTime;
        bound.duration = std::max(0.0f, source.duration);
        bound.fixedDuration = source.fixedDuration;
        bound.offset = source.offset;
        bound.canTransitionToSelf = source.canTransitionToSelf;
        if (bound.destination < 0) {
            Debug::LogWarning(
                fmt::format("Animator on '{}': a transition of layer \"{}\" leads to the unknown state "
                            "\"{}\" and never fires{}",
                            GetObjectName(), layer.source->name, source.to,
                            DidYouMean(source.to, layer.source->StateNames())));
        } else if (!source.hasExitTime && source.conditions.empty()) {
            Debug::LogWarning(
                fmt::format("Animator on '{}': a transition to \"{}\" has neither an exit time nor a "
                            "condition and never fires",
                            GetObjectName(), source.to));
            // Left as it was, it would pass TransitionFires every time, as there is nothing there
            // to fail; -1 is the mark that method rejects first.
            bound.destination = -1;
        }
        for (const AnimatorCondition& condition : source.conditions) {
            BoundCondition c;
            c.parameter = FindParameter(StringToHash(condition.parameter));
            c.mode = condition.mode;
            c.threshold = condition.threshold;
            if (c.parameter < 0) {
                Debug::LogWarning(
                    fmt::format("Animator on '{}': a transition to \"{}\" tests the unknown parameter "
                                "\"{}\" and never fires{}",
                                GetObjectName(), source.to, condition.parameter,
                                DidYouMean(condition.parameter, base->ParameterNames())));
            }
            // An unknown parameter is stored as -1 instead of being dropped, because
            // conditionCount was already taken from the source and a missing entry would make the
            // transition read a condition of the next one.
            conditions.push_back(c);
        }
        transitions.push_back(bound);
    };

    for (const AnimatorControllerLayer& sourceLayer : base->GetLayers()) {
        Layer layer;
        // This and state.source point into the base controller and are not copies, so names,
        // speeds and default weights are read from it while the animator runs.
        layer.source = &sourceLayer;
        layer.firstState = static_cast<std::uint32_t>(states.size());
        layer.stateCount = static_cast<std::uint32_t>(sourceLayer.states.size());
        for (const AnimatorState& sourceState : sourceLayer.states) {
            BoundState state;
            state.source = &sourceState;
            state.shortHash = StringToHash(sourceState.name);
            state.fullHash = StringToHash(sourceLayer.name + "." + sourceState.name);
            state.clip = controller->ResolveClip(sourceState.clip);
            state.length = StateLength(state.clip.get());
            state.loop = state.clip && state.clip->IsLooping();
            states.push_back(std::move(state));
        }
        // Transitions after all states, since they may lead to states declared later.
        for (std::uint32_t s = 0; s < layer.stateCount; ++s) {
            // The reference holds through the loop: bindTransition appends to transitions and
            // conditions, not to states.
            BoundState& state = states[layer.firstState + s];
            state.firstTransition = static_cast<std::uint32_t>(transitions.size());
            state.transitionCount = static_cast<std::uint32_t>(state.source->transitions.size());
            for (const AnimatorStateTransition& t : state.source->transitions) bindTransition(t, layer);
        }
        layer.firstAnyTransition = static_cast<std::uint32_t>(transitions.size());
        layer.anyTransitionCount = static_cast<std::uint32_t>(sourceLayer.anyStateTransitions.size());
        for (const AnimatorStateTransition& t : sourceLayer.anyStateTransitions) bindTransition(t, layer);
        if (layer.stateCount > 0) {
            layer.defaultState = sourceLayer.defaultState.empty()
                                     ? static_cast<int>(layer.firstState)
                                     : FindStateInLayer(layer, StringToHash(sourceLayer.defaultState));
            // A default name that matches nothing falls back to the first state, so a layer with
            // states starts in one of them.
            if (layer.defaultState < 0) layer.defaultState = static_cast<int>(layer.firstState);
        }
        layers.push_back(layer);
    }
    ResetRuntimeState();
}

// Puts parameters and layers back to their start without touching the bound structure; Bind and
// Rebind share it. Requests still waiting are dropped, as is a running fade.
void Animator::ResetRuntimeState() const {
    const AnimatorController* base = boundBase;
    if (!base) return;
    const auto& sourceParameters = base->GetParameters();
    for (std::size_t i = 0; i < parameters.size() && i < sourceParameters.size(); ++i) {
        BoundParameter& p = parameters[i];
        const float value = sourceParameters[i].defaultValue;
        p.floatValue = value;
        // The controller gives one float default for each kind of parameter; for an integer it is
        // rounded, so 2.6 becomes 3.
        p.intValue = static_cast<int>(std::lround(value));
        p.boolValue = p.kind == AnimatorControllerParameterType::Bool && value != 0.0f;
    }
    for (std::size_t i = 0; i < layers.size(); ++i) {
        Layer& layer = layers[i];
        // The base layer always blends fully; the others start at their designed weight.
        layer.weight = i == 0 ? 1.0f : Mathf::Clamp01(layer.source->defaultWeight);
        layer.current = layer.defaultState;
        layer.currentTime = 0.0f;
        layer.next = -1;
        layer.nextTime = 0.0f;
        layer.transitionElapsed = 0.0f;
        layer.transitionDuration = 0.0f;
        layer.pending = Request{};
    }
}

void Animator::Rebind() {
    EnsureBound();
    ResetRuntimeState();
}

// ---- parameters -------------------------------------------------------------------------------

int Animator::FindParameter(int id) const {
    for (std::size_t i = 0; i < parameters.size(); ++i) {
        if (parameters[i].hash == id) return static_cast<int>(i);
    }
    return -1;
}

// Remembers the ids already reported, so a call repeated each frame logs once. Parameter and state
// requests share the list, and a full Bind clears it, so a new controller is reported on afresh.
bool Animator::FirstWarning(int id) const {
    if (std::find(warnedIds.begin(), warnedIds.end(), id) != warnedIds.end()) return false;
    warnedIds.push_back(id);
    return true;
}

// The way in for the setters: binds, finds the parameter and checks its kind, and returns null if
// either fails, so the setter does nothing. There is no conversion between kinds: SetInteger on a
// Float parameter leaves it unchanged. The pointer is for immediate use, as a later Bind clears
// the array it points into.
Animator::BoundParameter* Animator::ParameterFor(int id, AnimatorControllerParameterType kind,
                                                 std::string_view name, const char* operation) {
    EnsureBound();
    const int index = FindParameter(id);
    // Game code sets parameters every frame: the message is only built for the first warning.
    if (index < 0) {
        if (FirstWarning(id)) {
            Debug::LogWarning(fmt::format("Animator on '{}': {}: no parameter {}{}", GetObjectName(),
                                          operation, Describe(id, name),
                                          boundBase ? DidYouMean(name, boundBase->ParameterNames()) : ""));
        }
        return nullptr;
    }
    BoundParameter& parameter = parameters[static_cast<std::size_t>(index)];
    if (parameter.kind != kind) {
        if (FirstWarning(id)) {
            Debug::LogWarning(fmt::format("Animator on '{}': {}: the parameter {} is a {}, not a {}",
                                          GetObjectName(), operation, Describe(id, name),
                                          KindName(parameter.kind), KindName(kind)));
        }
        return nullptr;
    }
    return &parameter;
}

// The way in for the getters. It logs nothing, so a missing parameter and one of another kind both
// read as 0 or false; HasParameter tells whether the id exists.
const Animator::BoundParameter* Animator::ReadParameter(int id, AnimatorControllerParameterType kind) const {
    EnsureBound();
    const int index = FindParameter(id);
    if (index < 0) return nullptr;
    const BoundParameter& parameter = parameters[static_cast<std::size_t>(index)];
    return parameter.kind == kind ? &parameter : nullptr;
}

void Animator::SetFloat(int id, float value) {
    if (BoundParameter* p = ParameterFor(id, AnimatorControllerParameterType::Float, {}, "SetFloat"))
        p->floatValue = value;
}
void Animator::SetFloat(std::string_view name, float value) {
    if (BoundParameter* p =
            ParameterFor(StringToHash(name), AnimatorControllerParameterType::Float, name, "SetFloat")) {
        p->floatValue = value;
    }
}
float Animator::GetFloat(int id) const {
    const BoundParameter* p = ReadParameter(id, AnimatorControllerParameterType::Float);
    return p ? p->floatValue : 0.0f;
}
float Animator::GetFloat(std::string_view name) const {
    return GetFloat(StringToHash(name));
}

void Animator::SetInteger(int id, int value) {
    if (BoundParameter* p = ParameterFor(id, AnimatorControllerParameterType::Int, {}, "SetInteger"))
        p->intValue = value;
}
void Animator::SetInteger(std::string_view name, int value) {
    if (BoundParameter* p =
            ParameterFor(StringToHash(name), AnimatorControllerParameterType::Int, name, "SetInteger")) {
        p->intValue = value;
    }
}
int Animator::GetInteger(int id) const {
    const BoundParameter* p = ReadParameter(id, AnimatorControllerParameterType::Int);
    return p ? p->intValue : 0;
}
int Animator::GetInteger(std::string_view name) const {
    return GetInteger(StringToHash(name));
}

void Animator::SetBool(int id, bool value) {
    if (BoundParameter* p = ParameterFor(id, AnimatorControllerParameterType::Bool, {}, "SetBool"))
        p->boolValue = value;
}
void Animator::SetBool(std::string_view name, bool value) {
    if (BoundParameter* p =
            ParameterFor(StringToHash(name), AnimatorControllerParameterType::Bool, name, "SetBool")) {
        p->boolValue = value;
    }
}
bool Animator::GetBool(int id) const {
    const BoundParameter* p = ReadParameter(id, AnimatorControllerParameterType::Bool);
    return p && p->boolValue;
}
bool Animator::GetBool(std::string_view name) const {
    return GetBool(StringToHash(name));
}

void Animator::SetTrigger(int id) {
    // Stays set until a transition that tests it fires, ResetTrigger clears it, or the animator is
    // reset; setting it twice before that counts once.
    if (BoundParameter* p = ParameterFor(id, AnimatorControllerParameterType::Trigger, {}, "SetTrigger"))
        p->boolValue = true;
}
void Animator::SetTrigger(std::string_view name) {
    if (BoundParameter* p =
            ParameterFor(StringToHash(name), AnimatorControllerParameterType::Trigger, name, "SetTrigger")) {
        p->boolValue = true;
    }
}
void Animator::ResetTrigger(int id) {
    if (BoundParameter* p = ParameterFor(id, AnimatorControllerParameterType::Trigger, {}, "ResetTrigger")) {
        p->boolValue = false;
    }
}
void Animator::ResetTrigger(std::string_view name) {
    if (BoundParameter* p = ParameterFor(StringToHash(name), AnimatorControllerParameterType::Trigger, name,
                                         "ResetTrigger")) {
        p->boolValue = false;
    }
}
bool Animator::IsTriggerSet(int id) const {
    const BoundParameter* p = ReadParameter(id, AnimatorControllerParameterType::Trigger);
    return p && p->boolValue;
}

bool Animator::HasParameter(int id) const {
    EnsureBound();
    return FindParameter(id) >= 0;
}

int Animator::GetParameterCount() const {
    EnsureBound();
    return static_cast<int>(parameters.size());
}

// ---- states -----------------------------------------------------------------------------------

int Animator::FindStateInLayer(const Layer& layer, int stateHash) const {
    // Accepts the bare name or the one with the layer in front, and returns an index into the
    // states of all layers.
    for (std::uint32_t s = 0; s < layer.stateCount; ++s) {
        const BoundState& state = states[layer.firstState + s];
        if (state.shortHash == stateHash || state.fullHash == stateHash)
            return static_cast<int>(layer.firstState + s);
    }
    return -1;
}

bool Animator::HasState(int layer, int stateHash) const {
    const Layer* l = LayerAt(layer);
    return l && FindStateInLayer(*l, stateHash) >= 0;
}

// Finds the state a request is about. On success, state is an index into the bound states and
// layer a real layer index, even when -1 came in: the layers are then searched in order and the
// first match writes its index back. On failure it returns false, and Enqueue leaves the pending
// request alone.
bool Animator::ResolveTarget(int stateHash, int& layer, std::string_view name, const char* operation,
                             int& state) {
    EnsureBound();
    if (layers.empty()) {
        if (FirstWarning(stateHash)) {
            Debug::LogWarning(fmt::format("Animator on '{}': {}: no controller to play the state {}",
                                          GetObjectName(), operation, Describe(stateHash, name)));
        }
        return false;
    }
    if (layer >= static_cast<int>(layers.size()) || layer < -1) {
        Debug::LogWarning(
            fmt::format("Animator on '{}': {}: no layer {}", GetObjectName(), operation, layer));
        return false;
    }
    if (layer == -1) {
        for (std::size_t i = 0; i < layers.size(); ++i) {
            state = FindStateInLayer(layers[i], stateHash);
            if (state >= 0) {
                layer = static_cast<int>(i);
                return true;
            }
        }
    } else {
        state = FindStateInLayer(layers[static_cast<std::size_t>(layer)], stateHash);
        if (state >= 0) return true;
    }
    NearestNames nearest(name);
    for (std::size_t i = 0; i < layers.size(); ++i) {
        // Suggestions come from the layer asked for, or from each layer when the search covered
        // them all.
        if (layer < 0 || i == static_cast<std::size_t>(layer))
            nearest.ConsiderAll(layers[i].source->StateNames());
    }
    Debug::LogWarning(fmt::format(
        "Animator on '{}': {}: no state {}{}{}", GetObjectName(), operation, Describe(stateHash, name),
        layer >= 0 ? fmt::format(" in layer {}", layer) : std::string(), nearest.DidYouMean()));
    return false;
}

// Stores the request without changing the playing state, so the state getters show the old state
// until the next Advance. A layer has room for one request: calling Play and then CrossFade on it
// before that leaves only the CrossFade.
void Animator::Enqueue(int stateHash, int layer, std::string_view name, const char* operation,
                       const Request& request) {
    int state = -1;
    if (!ResolveTarget(stateHash, layer, name, operation, state)) return;
    Request r = request;
    r.state = state;
    layers[static_cast<std::size_t>(layer)].pending = r;
}

void Animator::Play(int stateHash, int layer, float normalizedTime) {
    Request r;
    r.kind = RequestKind::Play;
    r.time = normalizedTime;
    Enqueue(stateHash, layer, {}, "Play", r);
}

void Animator::Play(std::string_view stateName, int layer, float normalizedTime) {
    Request r;
    r.kind = RequestKind::Play;
    r.time = normalizedTime;
    Enqueue(StringToHash(stateName), layer, stateName, "Play", r);
}

// Packs both forms of cross-fade into one request. State lengths are not looked up here; the flags
// tell ApplyPending whether duration and offset are seconds or fractions of a state. Negative
// durations and offsets become 0.
Animator::Request Animator::CrossFadeRequest(float duration, bool inSeconds, float offset,
                                             float transitionTime) {
    Request r;
    r.kind = RequestKind::CrossFade;
    r.duration = std::max(0.0f, duration);
    r.durationInSeconds = inSeconds;
    r.time = std::max(0.0f, offset);
    r.timeInSeconds = inSeconds;
    r.transitionStart = Mathf::Clamp01(transitionTime);
    return r;
}

void Animator::CrossFade(int stateHash, float normalizedTransitionDuration, int layer,
                         float normalizedTimeOffset, float normalizedTransitionTime) {
    Enqueue(stateHash, layer, {}, "CrossFade",
            CrossFadeRequest(normalizedTransitionDuration, false, normalizedTimeOffset,
                             normalizedTransitionTime));
}

void Animator::CrossFade(std::string_view stateName, float normalizedTransitionDuration, int layer,
                         float normalizedTimeOffset, float normalizedTransitionTime) {
    Enqueue(StringToHash(stateName), layer, stateName, "CrossFade",
            CrossFadeRequest(normalizedTransitionDuration, false, normalizedTimeOffset,
                             normalizedTransitionTime));
}

void Animator::CrossFadeInFixedTime(int stateHash, float fixedTransitionDuration, int layer,
                                    float fixedTimeOffset, float normalizedTransitionTime) {
    Enqueue(stateHash, layer, {}, "CrossFadeInFixedTime",
            CrossFadeRequest(fixedTransitionDuration, true, fixedTimeOffset, normalizedTransitionTime));
}

void Animator::CrossFadeInFixedTime(std::string_view stateName, float fixedTransitionDuration, int layer,
                                    float fixedTimeOffset, float normalizedTransitionTime) {
    Enqueue(StringToHash(stateName), layer, stateName, "CrossFadeInFixedTime",
            CrossFadeRequest(fixedTransitionDuration, true, fixedTimeOffset, normalizedTransitionTime));
}

// ---- layers -----------------------------------------------------------------------------------

const Animator::Layer* Animator::LayerAt(int layer) const {
    EnsureBound();
    if (layer < 0 || layer >= static_cast<int>(layers.size())) return nullptr;
    return &layers[static_cast<std::size_t>(layer)];
}

int Animator::GetLayerCount() const {
    EnsureBound();
    return static_cast<int>(layers.size());
}

std::string_view Animator::GetLayerName(int layer) const {
    const Layer* l = LayerAt(layer);
    // The view shows text owned by the controller, so a caller that wants to outlive it must copy.
    return l ? std::string_view(l->source->name) : std::string_view();
}

int Animator::GetLayerIndex(std::string_view layerName) const {
    EnsureBound();
    for (std::size_t i = 0; i < layers.size(); ++i) {
        if (layers[i].source->name == layerName) return static_cast<int>(i);
    }
    return -1;
}

float Animator::GetLayerWeight(int layer) const {
    const Layer* l = LayerAt(layer);
    return l ? l->weight : 0.0f;
}

void Animator::SetLayerWeight(int layer, float weight) {
    EnsureBound();
    if (layer < 0 || layer >= static_cast<int>(layers.size())) {
        Debug::LogWarning(
            fmt::format("Animator on '{}': SetLayerWeight: no layer {}", GetObjectName(), layer));
        return;
    }
    layers[static_cast<std::size_t>(layer)].weight = Mathf::Clamp01(weight);
}

// ---- reading ----------------------------------------------------------------------------------

AnimatorStateInfo Animator::InfoFor(int state, float time) const {
    AnimatorStateInfo info;
    if (state < 0) return info;
    const BoundState& s = states[static_cast<std::size_t>(state)];
    info.fullPathHash = s.fullHash;
    info.shortNameHash = s.shortHash;
    info.length = s.length;
    // Not wrapped for a looping state: 2.5 s into a 1 s clip gives 2.5, two full rounds and a
    // half.
    info.normalizedTime = time / s.length;
    info.speed = s.source->speed;
    info.loop = s.loop;
    return info;
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layer) const {
    const Layer* l = LayerAt(layer);
    return l ? InfoFor(l->current, l->currentTime) : AnimatorStateInfo{};
}

AnimatorStateInfo Animator::GetNextAnimatorStateInfo(int layer) const {
    const Layer* l = LayerAt(layer);
    return l && l->next >= 0 ? InfoFor(l->next, l->nextTime) : AnimatorStateInfo{};
}

bool Animator::IsInTransition(int layer) const {
    const Layer* l = LayerAt(layer);
    return l && l->next >= 0;
}

AnimatorTransitionInfo Animator::GetAnimatorTransitionInfo(int layer) const {
    const Layer* l = LayerAt(layer);
    AnimatorTransitionInfo info;
    if (!l || l->next < 0) return info;
    info.duration = l->transitionDuration;
    // With 0.1 s elapsed of 0.4 s this gives 0.25; a fade without duration counts as complete
    // instead of dividing by zero.
    info.normalizedTime =
        l->transitionDuration > 0.0f ? Mathf::Clamp01(l->transitionElapsed / l->transitionDuration) : 1.0f;
    return info;
}

std::string_view Animator::GetCurrentStateName(int layer) const {
    const Layer* l = LayerAt(layer);
    if (!l || l->current < 0) return {};
    return states[static_cast<std::size_t>(l->current)].source->name;
}

AnimatorLayerInfo Animator::GetLayerInfo(int layer) const {
    const Layer* l = LayerAt(layer);
    AnimatorLayerInfo info;
    if (!l) return info;
    info.layerName = l->source->name;
    info.weight = l->weight;
    if (l->current >= 0) {
        const BoundState& s = states[static_cast<std::size_t>(l->current)];
        info.stateName = s.source->name;
        info.stateHash = s.shortHash;
        info.normalizedTime = l->currentTime / s.length;
    }
    if (l->next >= 0) {
        const BoundState& s = states[static_cast<std::size_t>(l->next)];
        info.inTransition = true;
        info.nextStateName = s.source->name;
        info.nextStateHash = s.shortHash;
        info.transitionProgress = GetAnimatorTransitionInfo(layer).normalizedTime;
    }
    return info;
}

// ---- advancing --------------------------------------------------------------------------------

void Animator::FinishTransition(Layer& layer) {
    // The target keeps the time it reached during the fade, so its motion goes on without a jump.
    layer.current = layer.next;
    layer.currentTime = layer.nextTime;
    layer.next = -1;
    layer.nextTime = 0.0f;
    layer.transitionElapsed = 0.0f;
    layer.transitionDuration = 0.0f;
}

// Starts a fade to a state index, with times in seconds. startFraction skips part of it: a 0.4 s
// fade begun at 0.5 has 0.2 s left. A fade of no duration, or one begun at 1, ends here at once,
// so the layer is not left in transition with nothing to fade.
void Animator::BeginTransition(Layer& layer, int destination, float destinationTime, float duration,
                               float startFraction) {
    if (layer.next >= 0) {
        // Interrupted: fade from where the interrupted fade was heading.
        layer.current = layer.next;
        layer.currentTime = layer.nextTime;
    }
    layer.next = destination;
    layer.nextTime = destinationTime;
    layer.transitionDuration = duration;
    layer.transitionElapsed = startFraction * duration;
    if (duration <= 0.0f || layer.transitionElapsed >= duration) FinishTransition(layer);
}

// Carries out the request left by Play or a cross-fade at the start of Advance, so that the new
// state is advanced in the same step. The stored state index cannot be stale, because a full Bind
// replaces the layers along with their requests.
void Animator::ApplyPending(Layer& layer) {
    const Request r = layer.pending;
    layer.pending = Request{};
    if (r.kind == RequestKind::None || r.state < 0) return;
    const BoundState& target = states[static_cast<std::size_t>(r.state)];
    if (r.kind == RequestKind::Play) {
        if (r.time == kKeepTime) {
            // Asking again for the state that is already playing, with no fade running, does not
            // restart it, so game code may call Play each frame with kKeepTime.
            if (layer.current == r.state && layer.next < 0) return;
            layer.currentTime = 0.0f;
        } else {
            layer.currentTime = r.time * target.length;
        }
        layer.current = r.state;
        layer.next = -1;
        layer.transitionElapsed = 0.0f;
        layer.transitionDuration = 0.0f;
        return;
    }
    // A fade already heading there goes on undisturbed; restarting it on calls repeated each frame
    // would keep it from ending.
    if (layer.next == r.state) return;
    const float sourceLength =
        layer.current >= 0 ? states[static_cast<std::size_t>(layer.current)].length : 1.0f;
    // A fractional duration is taken of the layer's current state, the offset below of the target:
    // 0.25 from a 2 s state to a 4 s state with offset 0.5 fades for 0.5 s and starts at 2 s.
    const float duration = r.durationInSeconds ? r.duration : r.duration * sourceLength;
    const float startTime = r.timeInSeconds ? r.time : r.time * target.length;
    BeginTransition(layer, r.state, startTime, duration, r.transitionStart);
}

// Tells whether a transition may be taken for the step from previousNormalized to
// currentNormalized. The exit time, if there is one, and every condition must hold in the same
// step. It changes nothing: EvaluateTransitions uses up the triggers once a transition is chosen.
bool Animator::TransitionFires(const BoundTransition& transition, const BoundState& from,
                               float previousNormalized, float currentNormalized) const {
    if (transition.destination < 0) return false;
    if (transition.hasExitTime) {
        const float exit = transition.exitTime;
        bool reached;
        // With exit 0.75, a step from 0.7 to 0.8 crosses it as the floor goes from -1 to 0, and a
        // step from 1.7 to 1.8 crosses it again, from 0 to 1. A step that crosses it several times
        // still counts once.
        if (from.loop && exit < 1.0f) {
            // A looping state offers its exit point once per cycle.
            reached = std::floor(currentNormalized - exit) > std::floor(previousNormalized - exit);
        } else if (from.loop) {
            // An exit of 1 or more on a looping state names one moment: 2.5 is passed once,
            // halfway through the third round, and the conditions have to hold in that very step.
            reached = previousNormalized < exit && currentNormalized >= exit;
        } else {
            // Without looping the exit stays reached, so a transition can wait beyond it for its
            // conditions; the time keeps growing past the end.
            reached = currentNormalized >= exit;
        }
        if (!reached) return false;
    }
    for (std::uint32_t c = 0; c < transition.conditionCount; ++c) {
        const BoundCondition& condition = conditions[transition.firstCondition + c];
        if (condition.parameter < 0) return false;
        const BoundParameter& p = parameters[static_cast<std::size_t>(condition.parameter)];
        bool holds = false;
        switch (condition.mode) {
            // If and IfNot read the flag used by Bool and Trigger parameters. Float and Int
            // parameters keep it false, so If fails on them and IfNot holds.
            case AnimatorConditionMode::If:
                holds = p.boolValue;
                break;
            case AnimatorConditionMode::IfNot:
                holds = !p.boolValue;
                break;
            case AnimatorConditionMode::Greater:
                holds = p.kind == AnimatorControllerParameterType::Int
                            ? static_cast<float>(p.intValue) > condition.threshold
                            : p.floatValue > condition.threshold;
                break;
            case AnimatorConditionMode::Less:
                holds = p.kind == AnimatorControllerParameterType::Int
                            ? static_cast<float>(p.intValue) < condition.threshold
                            : p.floatValue < condition.threshold;
                break;
            case AnimatorConditionMode::Equals:
                holds = p.kind == AnimatorControllerParameterType::Int
                            ? static_cast<float>(p.intValue) == condition.threshold
                            : p.floatValue == condition.threshold;
                break;
            case AnimatorConditionMode::NotEqual:
                holds = p.kind == AnimatorControllerParameterType::Int
                            ? static_cast<float>(p.intValue) != condition.threshold
                            : p.floatValue != condition.threshold;
                break;
        }
        if (!holds) return false;
    }
    return true;
}

// Picks at most one transition per step: the any-state ones are asked first, then those of the
// current state, in the controller's order, and the first that fires wins. Advance calls this only
// outside a fade, so a fade is interrupted by Play or a cross-fade request but not by another
// transition.
void Animator::EvaluateTransitions(Layer& layer, float previousNormalized, float currentNormalized) {
    if (layer.current < 0) return;
    const BoundState& from = states[static_cast<std::size_t>(layer.current)];
    const BoundTransition* chosen = nullptr;
    for (std::uint32_t t = 0; t < layer.anyTransitionCount && !chosen; ++t) {
        const BoundTransition& transition = transitions[layer.firstAnyTransition + t];
        // Without this skip an any-state transition on a Bool that stays true would restart its
        // own target again and again.
        if (transition.destination == layer.current && !transition.canTransitionToSelf) continue;
        if (TransitionFires(transition, from, previousNormalized, currentNormalized)) chosen = &transition;
    }
    for (std::uint32_t t = 0; t < from.transitionCount && !chosen; ++t) {
        const BoundTransition& transition = transitions[from.firstTransition + t];
        if (TransitionFires(transition, from, previousNormalized, currentNormalized)) chosen = &transition;
    }
    if (!chosen) return;
    // A trigger is used up by the transition it fired.
    for (std::uint32_t c = 0; c < chosen->conditionCount; ++c) {
        const BoundCondition& condition = conditions[chosen->firstCondition + c];
        // The index is in range, since TransitionFires refuses a transition with an unknown
        // parameter. Layers share the parameters, so a trigger used here is already unset for the
        // layers evaluated after this one.
        BoundParameter& p = parameters[static_cast<std::size_t>(condition.parameter)];
        if (p.kind == AnimatorControllerParameterType::Trigger) p.boolValue = false;
    }
    const BoundState& to = states[static_cast<std::size_t>(chosen->destination)];
    // Fixed durations are seconds, others a fraction of the state being left: 0.25 of a 2 s state
    // is 0.5 s. The offset is a fraction of the target's length in both cases.
    const float duration = chosen->fixedDuration ? chosen->duration : chosen->duration * from.length;
    BeginTransition(layer, chosen->destination, chosen->offset * to.length, duration, 0.0f);
}

// Moves the layers on by one frame. The animator's speed scales everything, a state's speed only
// its own time: at speed 2, a 0.1 s frame moves a fade by 0.2 s and a state of speed 0.5 by 0.1 s.
// The time before the step is kept because a looping state's exit time is detected by crossing it.
void Animator::Advance(float deltaTime) {
    EnsureBound();
    const float step = deltaTime * speed;
    for (Layer& layer : layers) {
        ApplyPending(layer);
        if (layer.current < 0) continue;
        const BoundState& current = states[static_cast<std::size_t>(layer.current)];
        const float previous = layer.currentTime / current.length;
        layer.currentTime += step * current.source->speed;
        if (layer.next >= 0) {
            const BoundState& next = states[static_cast<std::size_t>(layer.next)];
            layer.nextTime += step * next.source->speed;
            layer.transitionElapsed += step;
            // Transitions are not looked at in the step that ends a fade; the new state gets its
            // first test in the next Advance. A 0.25 s fade advanced by 0.1 s ends on the third
            // step.
            if (layer.transitionElapsed >= layer.transitionDuration) FinishTransition(layer);
        } else {
            EvaluateTransitions(layer, previous, layer.currentTime / current.length);
        }
    }
}

}  // namespace Engine
