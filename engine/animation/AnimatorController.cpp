/*
 * Builds, checks and layers animator controllers: a plain controller owns parameters, layers and
 * states, and an override controller lays clip replacements over another controller. Readers get
 * the structure through GetBaseController, which an override passes on to what it wraps, and get
 * clips through ResolveClip, where the wrapped controller answers first and the override's own
 * list is applied to that answer. Edits raise a version number so that animators can notice them.
 * The Add helpers accept empty names and repeated layer or state names; Validate is the separate
 * pass that reports those, along with references that lead nowhere.
 */
#include "engine/animation/AnimatorController.h"

#include <algorithm>

#include "engine/core/Errors.h"
#include "engine/core/Field.h"
#include "engine/core/NearestNames.h"

namespace Engine {

// ---- records ----------------------------------------------------------------------------------

void AnimatorControllerParameter::VisitFields(FieldVisitor& visit) {
    // Validate spells these same keys in its JSON paths, as in "$.parameters[0].name", so a key
    // renamed here has to be renamed there too.
    visit.Field("name", name);
    visit.Field("kind", kind);
    visit.Field("defaultValue", defaultValue);
}

void AnimatorCondition::VisitFields(FieldVisitor& visit) {
    visit.Field("parameter", parameter);
    visit.Field("mode", mode);
    visit.Field("threshold", threshold);
}

void AnimatorStateTransition::VisitFields(FieldVisitor& visit) {
    visit.Field("to", to);
    visit.Field("conditions", conditions);
    visit.Field("hasExitTime", hasExitTime);
    visit.Field("exitTime", exitTime);
    visit.Field("duration", duration);
    visit.Field("fixedDuration", fixedDuration);
    visit.Field("offset", offset);
    visit.Field("canTransitionToSelf", canTransitionToSelf);
}

void AnimatorState::VisitFields(FieldVisitor& visit) {
    visit.Field("name", name);
    visit.Field("clip", clip);
    visit.Field("speed", speed);
    visit.Field("transitions", transitions);
}

void AnimatorControllerLayer::VisitFields(FieldVisitor& visit) {
    visit.Field("name", name);
    visit.Field("defaultWeight", defaultWeight);
    visit.Field("defaultState", defaultState);
    visit.Field("states", states);
    visit.Field("anyStateTransitions", anyStateTransitions);
}

void AnimationClipOverride::VisitFields(FieldVisitor& visit) {
    visit.Field("original", original);
    visit.Field("clip", clip);
}

// ---- RuntimeAnimatorController ----------------------------------------------------------------

void RuntimeAnimatorController::GetAnimationClips(std::vector<std::shared_ptr<AnimationClip>>& out) const {
    // Goes through the virtual calls, so one body serves both kinds of controller: the states come
    // from the base and ResolveClip applies the replacements of the object it was called on.
    const AnimatorController* base = GetBaseController();
    // An override that wraps nothing has no base; `out` is then left as it was.
    if (!base) return;
    for (const AnimatorControllerLayer& layer : base->GetLayers()) {
        for (const AnimatorState& state : layer.states) {
            std::shared_ptr<AnimationClip> clip = ResolveClip(state.clip);
            // Clips already in `out` count as duplicates too, because the list is never cleared:
            // calling this for several controllers with one list gathers their union. States that
            // resolve to no clip are skipped.
            if (clip && std::find(out.begin(), out.end(), clip) == out.end()) out.push_back(std::move(clip));
        }
    }
}

// ---- AnimatorController -----------------------------------------------------------------------

AnimatorControllerParameter& AnimatorController::AddParameter(std::string parameterName,
                                                              AnimatorControllerParameterType kind,
                                                              float defaultValue) {
    // Raised before the search, so updating an existing parameter counts as a change just as
    // adding one does.
    MarkChanged();
    for (AnimatorControllerParameter& existing : parameters) {
        if (existing.name == parameterName) {
            // Updating in place keeps the parameter's position in the list and leaves references
            // to it valid.
            existing.kind = kind;
            existing.defaultValue = defaultValue;
            return existing;
        }
    }
    parameters.push_back(AnimatorControllerParameter{std::move(parameterName), kind, defaultValue});
    // The reference points into the vector, so adding another parameter may invalidate it.
    return parameters.back();
}

// The name is not compared with the existing layers; a repeated one is stored and later reported
// by Validate.
AnimatorControllerLayer& AnimatorController::AddLayer(std::string layerName, float defaultWeight) {
    MarkChanged();
    AnimatorControllerLayer layer;
    layer.name = std::move(layerName);
    layer.defaultWeight = defaultWeight;
    layers.push_back(std::move(layer));
    return layers.back();
}

AnimatorState& AnimatorController::AddState(std::size_t layer, std::string stateName,
                                            std::shared_ptr<AnimationClip> clip) {
    // Checked before MarkChanged, so a failed call leaves both the layers and the version
    // untouched. With two layers, index 2 already throws.
    if (layer >= layers.size())
        throw OutOfRangeError("AnimatorController::AddState: no layer " + std::to_string(layer));
    MarkChanged();
    AnimatorState state;
    state.name = std::move(stateName);
    state.clip = std::move(clip);
    // The state is added even when its clip is null; the clip walks in GetAnimationClips and
    // BaseHasClip pass over such states. The first state added also serves as the default while
    // `defaultState` is empty.
    layers[layer].states.push_back(std::move(state));
    return layers[layer].states.back();
}

namespace {

// Extends a JSON path by one member: "$.layers[0]" and "name" give "$.layers[0].name".
std::string At(const std::string& path, std::string_view member) {
    return path + "." + std::string(member);
}
// Extends a path by one array element: "$", "layers" and 2 give "$.layers[2]". Calls nest to go
// deeper, as for the conditions of a transition.
std::string At(const std::string& path, std::string_view member, std::size_t index) {
    return path + "." + std::string(member) + "[" + std::to_string(index) + "]";
}

// Linear search by exact name. The pointer refers into the given vector, so it holds only while
// that vector is unchanged; null means no match.
const AnimatorControllerParameter* FindParameter(const std::vector<AnimatorControllerParameter>& parameters,
                                                 std::string_view name) {
    for (const auto& p : parameters) {
        if (p.name == name) return &p;
    }
    return nullptr;
}

// Equality tests are accepted for ints but not for floats, and a trigger takes the same two modes
// as a bool.
bool ModeFits(AnimatorControllerParameterType kind, AnimatorConditionMode mode) {
    using K = AnimatorControllerParameterType;
    using M = AnimatorConditionMode;
    switch (kind) {
        case K::Float:
            return mode == M::Greater || mode == M::Less;
        case K::Int:
            return mode == M::Greater || mode == M::Less || mode == M::Equals || mode == M::NotEqual;
        case K::Bool:
        case K::Trigger:
            return mode == M::If || mode == M::IfNot;
    }
    // Reached only when `kind` holds a value outside the enum; no mode fits it, so a condition on
    // it is rejected.
    return false;
}

// Checks one transition, whether it leaves a state or belongs to the any-state list. `path` is the
// transition's own place in the file, and the two output strings are written only on failure. The
// checks run from target to exit rule, duration and conditions, and the first failure ends them.
bool ValidateTransition(const AnimatorController& controller, const AnimatorControllerLayer& layer,
                        const AnimatorStateTransition& transition, const std::string& path,
                        std::string& jsonPath, std::string& problem) {
    // The target is looked up in the same layer only, so a state of that name in another layer
    // does not count. A transition back to its own state passes.
    const bool known = std::any_of(layer.states.begin(), layer.states.end(),
                                   [&](const AnimatorState& s) { return s.name == transition.to; });
    if (!known) {
        jsonPath = At(path, "to");
        problem = "no state named \"" + transition.to + "\" in layer \"" + layer.name + "\"" +
                  DidYouMean(transition.to, layer.StateNames());
        return false;
    }
    // An exit time of its own is enough to hold the transition back, so an empty condition list is
    // accepted when `hasExitTime` is set.
    if (!transition.hasExitTime && transition.conditions.empty()) {
        jsonPath = path;
        problem =
            "a transition without an exit time needs at least one condition (it would fire on every frame)";
        return false;
    }
    // Zero is accepted, which makes an instant switch valid.
    if (transition.duration < 0.0f) {
        jsonPath = At(path, "duration");
        problem = "expected a duration of 0 or more";
        return false;
    }
    for (std::size_t c = 0; c < transition.conditions.size(); ++c) {
        const AnimatorCondition& condition = transition.conditions[c];
        const AnimatorControllerParameter* parameter =
            FindParameter(controller.GetParameters(), condition.parameter);
        if (!parameter) {
            jsonPath = At(At(path, "conditions", c), "parameter");
            problem = "no parameter named \"" + condition.parameter + "\"" +
                      DidYouMean(condition.parameter, controller.ParameterNames());
            return false;
        }
        // Needs the parameter found above, since its kind decides the allowed modes: Greater on a
        // Bool fails here, while Greater on an Int passes.
        if (!ModeFits(parameter->kind, condition.mode)) {
            jsonPath = At(At(path, "conditions", c), "mode");
            problem = "the mode " + std::string(EnumName(condition.mode)) + " cannot test the " +
                      std::string(EnumName(parameter->kind)) + " parameter \"" + parameter->name + "\"";
            return false;
        }
    }
    return true;
}

}  // namespace

// Stops at the first problem, so fixing one may bring up the next. Parameters are checked first,
// which means that each name a condition refers to is already known to be unique. On success both
// strings keep their old contents.
bool AnimatorController::Validate(std::string& jsonPath, std::string& problem) const {
    for (std::size_t p = 0; p < parameters.size(); ++p) {
        const std::string path = At("$", "parameters", p);
        if (parameters[p].name.empty()) {
            jsonPath = At(path, "name");
            problem = "a parameter needs a name";
            return false;
        }
        // Compares only with earlier entries, so each pair is tested once and the path names the
        // later one: if entries 0 and 2 share a name, the error points at "$.parameters[2].name".
        for (std::size_t q = 0; q < p; ++q) {
            if (parameters[q].name == parameters[p].name) {
                jsonPath = At(path, "name");
                problem = "the parameter name \"" + parameters[p].name + "\" is used twice";
                return false;
            }
        }
    }
    if (layers.empty()) {
        jsonPath = "$.layers";
        problem = "a controller needs at least one layer";
        return false;
    }
    for (std::size_t l = 0; l < layers.size(); ++l) {
        const AnimatorControllerLayer& layer = layers[l];
        const std::string layerPath = At("$", "layers", l);
        if (layer.name.empty()) {
            jsonPath = At(layerPath, "name");
            problem = "a layer needs a name";
            return false;
        }
        for (std::size_t k = 0; k < l; ++k) {
            if (layers[k].name == layer.name) {
                jsonPath = At(layerPath, "name");
                problem = "the layer name \"" + layer.name + "\" is used twice";
                return false;
            }
        }
        if (layer.states.empty()) {
            jsonPath = At(layerPath, "states");
            problem = "a layer needs at least one state";
            return false;
        }
        for (std::size_t s = 0; s < layer.states.size(); ++s) {
            const AnimatorState& state = layer.states[s];
            const std::string statePath = At(layerPath, "states", s);
            if (state.name.empty()) {
                jsonPath = At(statePath, "name");
                problem = "a state needs a name";
                return false;
            }
            // State names must be unique within their layer only; two layers may each have an
            // "Idle".
            for (std::size_t k = 0; k < s; ++k) {
                if (layer.states[k].name == state.name) {
                    jsonPath = At(statePath, "name");
                    problem =
                        "the state name \"" + state.name + "\" is used twice in layer \"" + layer.name + "\"";
                    return false;
                }
            }
            for (std::size_t t = 0; t < state.transitions.size(); ++t) {
                // Targets are searched in the whole layer, so a transition may lead to a state
                // listed further down that this loop has not reached yet.
                if (!ValidateTransition(*this, layer, state.transitions[t], At(statePath, "transitions", t),
                                        jsonPath, problem)) {
                    return false;
                }
            }
        }
        for (std::size_t t = 0; t < layer.anyStateTransitions.size(); ++t) {
            if (!ValidateTransition(*this, layer, layer.anyStateTransitions[t],
                                    At(layerPath, "anyStateTransitions", t), jsonPath, problem)) {
                return false;
            }
        }
        // An empty name is valid and means the first state, which exists because a layer without
        // states was rejected above.
        if (!layer.defaultState.empty() &&
            std::none_of(layer.states.begin(), layer.states.end(),
                         [&](const AnimatorState& s) { return s.name == layer.defaultState; })) {
            jsonPath = At(layerPath, "defaultState");
            problem = "no state named \"" + layer.defaultState + "\" in layer \"" + layer.name + "\"" +
                      DidYouMean(layer.defaultState, layer.StateNames());
            return false;
        }
    }
    return true;
}

// The views point into the states' own strings, so they must not outlive the states or be kept
// across an edit of the list.
std::vector<std::string_view> AnimatorControllerLayer::StateNames() const {
    std::vector<std::string_view> names;
    names.reserve(states.size());
    for (const AnimatorState& state : states) names.emplace_back(state.name);
    return names;
}

std::vector<std::string_view> AnimatorController::ParameterNames() const {
    std::vector<std::string_view> names;
    names.reserve(parameters.size());
    for (const AnimatorControllerParameter& parameter : parameters) names.emplace_back(parameter.name);
    return names;
}

// The version is not visited, so it stays a run-time counter and is not part of the visited data.
void AnimatorController::VisitFields(FieldVisitor& visit) {
    visit.Field("parameters", parameters);
    visit.Field("layers", layers);
    Super::VisitFields(visit);
}

// ---- AnimatorOverrideController ---------------------------------------------------------------

AnimatorOverrideController::AnimatorOverrideController(
    const std::shared_ptr<RuntimeAnimatorController>& wrapped) {
    SetController(wrapped);
}

// Replacements already held here are kept unless a copied one has the same original name, in which
// case the copied one wins. Animators see the new version even if the same controller is set
// again.
void AnimatorOverrideController::SetController(const std::shared_ptr<RuntimeAnimatorController>& wrapped) {
    ++version;
    if (auto* inner = dynamic_cast<AnimatorOverrideController*>(wrapped.get())) {
        // Takes the inner controller's target rather than the inner object, so later edits to that
        // override do not reach this one.
        controller = inner->controller;
        for (const AnimationClipOverride& replacement : inner->overrides) {
            Store(replacement.original, replacement.clip);
        }
        return;
    }
    controller = wrapped;
}

// Follows the wrapped controllers down to the plain one, which returns itself.
const AnimatorController* AnimatorOverrideController::GetBaseController() const {
    return controller ? controller->GetBaseController() : nullptr;
}

// Ignores this object's own replacements: a name that only they introduce does not count as a clip
// of the wrapped controller.
bool AnimatorOverrideController::BaseHasClip(std::string_view clipName) const {
    const AnimatorController* base = GetBaseController();
    if (!base) return false;
    for (const AnimatorControllerLayer& layer : base->GetLayers()) {
        for (const AnimatorState& state : layer.states) {
            if (!state.clip) continue;
            // The wrapped controller may itself replace clips (an override loaded from a file that
            // wraps another); match both the original and the replaced name.
            if (state.clip->GetName() == clipName) return true;
            // `controller` cannot be null here, because a base was found through it.
            const std::shared_ptr<AnimationClip> shown = controller->ResolveClip(state.clip);
            if (shown && shown->GetName() == clipName) return true;
        }
    }
    return false;
}

// Keeps at most one entry per name when adding. It neither checks the name against the wrapped
// controller nor raises the version; both are left to the callers.
bool AnimatorOverrideController::Store(std::string_view originalClipName,
                                       std::shared_ptr<AnimationClip> clip) {
    for (auto it = overrides.begin(); it != overrides.end(); ++it) {
        if (it->original == originalClipName) {
            if (clip) {
                it->clip = std::move(clip);
            } else {
                // Erasing invalidates the iterator, which is harmless only because the function
                // returns right after.
                overrides.erase(it);
            }
            return true;
        }
    }
    if (!clip) return true;
    overrides.push_back(AnimationClipOverride{std::string(originalClipName), std::move(clip)});
    return true;
}

bool AnimatorOverrideController::SetOverride(std::string_view originalClipName,
                                             std::shared_ptr<AnimationClip> clip) {
    // Removing with a null clip passes the same test, so it also returns false for a name the
    // wrapped controller does not have.
    if (!BaseHasClip(originalClipName)) return false;
    Store(originalClipName, std::move(clip));
    ++version;
    return true;
}

// Looks only at this object's own list; a replacement made by a wrapped override is not reported.
std::shared_ptr<AnimationClip> AnimatorOverrideController::GetOverride(
    std::string_view originalClipName) const {
    for (const AnimationClipOverride& replacement : overrides) {
        if (replacement.original == originalClipName) return replacement.clip;
    }
    return nullptr;
}

void AnimatorOverrideController::ApplyOverrides(const std::vector<AnimationClipOverride>& replacements) {
    for (const AnimationClipOverride& replacement : replacements) {
        // Unknown names are skipped without stopping the rest, and a null clip removes the entry
        // for its name.
        if (BaseHasClip(replacement.original)) Store(replacement.original, replacement.clip);
    }
    ++version;
}

// If the wrapped controller turns "Walk" into "WalkSword", an entry here for either name applies.
// The first match in list order wins. Its clip is returned without another lookup, so entries A to
// B and B to A swap the two clips instead of looping.
std::shared_ptr<AnimationClip> AnimatorOverrideController::ResolveClip(
    const std::shared_ptr<AnimationClip>& original) const {
    if (!original) return nullptr;
    std::shared_ptr<AnimationClip> shown = controller ? controller->ResolveClip(original) : original;
    for (const AnimationClipOverride& replacement : overrides) {
        if (replacement.original == original->GetName() ||
            (shown && replacement.original == shown->GetName())) {
            // An entry without a clip does not end the search; a later match, or else the wrapped
            // controller's answer, is used.
            if (replacement.clip) return replacement.clip;
        }
    }
    return shown;
}

std::uint64_t AnimatorOverrideController::GetVersion() const {
    // Own edits change the high half, the wrapped controller's the low half: animators only
    // compare for difference.
    const std::uint64_t inner = controller ? controller->GetVersion() : 0;
    // Own version 2 over a plain controller at version 5 gives 0x0000000200000005.
    return (version << 32) ^ inner;
}

void AnimatorOverrideController::VisitFields(FieldVisitor& visit) {
    visit.Field("controller", controller);
    visit.Field("overrides", overrides);
    Super::VisitFields(visit);
}

}  // namespace Engine
