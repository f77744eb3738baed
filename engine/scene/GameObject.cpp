/*
 * Keeps each object's cached activity, turns changes of it into component hooks, delivers messages
 * and passes destroy requests to the scene. SetActive leads to RefreshActivation, which first
 * updates the subtree through UpdateActivity and then calls RunActivationHooks on the components
 * of changed objects. Attach uses the same hook step for a component added to a live object.
 * Per-component flags make that step repeatable, so a component met twice gets no hook twice.
 */
#include "engine/scene/GameObject.h"

#include "engine/core/Debug.h"
#include "engine/core/Errors.h"
#include "engine/core/Field.h"
#include "engine/core/NearestNames.h"
#include "engine/core/Time.h"
#include "engine/core/Value.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"

namespace Engine {

GameObject::GameObject() = default;

// Nothing here calls OnDisable or OnDestroy; this only releases memory.
GameObject::~GameObject() {
    // Components go first so their handles read none before the object's memory is released.
    components.clear();
}

void GameObject::SetLayer(int value) {
    // A rejected value leaves the old layer in place: 31 is stored, 32 is logged and dropped.
    if (value < 0 || value > 31) {
        Debug::LogError(
            fmt::format("A game object layer must be in [0, 31]; {} was given to {}.", value, name.str()));
        return;
    }
    layer = value;
}

void GameObject::SetActive(bool value) {
    if (activeSelf == value) return;
    activeSelf = value;
    // Under an inactive parent the flag changes but the effective activity does not, so no hooks
    // run.
    RefreshActivation();
}

// Follows the object's activity as it is now, not as it was when the change was collected, so a
// hook that switches the object back is respected.
void GameObject::RunActivationHooks(Component& component) {
    if (component.destroyed || component.destroyPending) return;
    if (activeInHierarchy) {
        if (!component.awakened) {
            // Marked before the call, so an Awake that toggles its own object cannot run Awake a
            // second time. A disabled component is awakened as well.
            component.awakened = true;
            ComponentCalls::Call(component, ComponentCalls::Hook::Awake);
        }
        // Tested after Awake because Awake may have cleared enabled, destroyed the component, or
        // already run OnEnable through SetEnabled. The component's memory must therefore outlive a
        // destroy made inside its hook.
        if (component.enabled && !component.enableCalled && !component.destroyed) {
            component.enableCalled = true;
            ComponentCalls::Call(component, ComponentCalls::Hook::OnEnable);
            // started is not reset on disable, so a component that has started is not queued again
            // when re-enabled.
            if (!component.started) scene->pendingStart.push_back(&component);
        }
    } else if (component.enableCalled) {
        component.enableCalled = false;
        ComponentCalls::Call(component, ComponentCalls::Hook::OnDisable);
    }
}

void GameObject::RefreshActivation() {
    // The whole subtree's activity first, hooks afterwards, as for objects loaded switched on: a
    // creation or enable hook that looks among its object's active children (a runner finding
    // the key receivers below it) must find them already active.
    std::vector<Handle<GameObject>> changed;
    UpdateActivity(changed);
    for (const Handle<GameObject>& handle : changed) {
        // A hook earlier in the walk may have destroyed the object outright.
        GameObject* object = handle.Get();
        if (!object || object->destroyed || !object->lifecycleReady) continue;
        // Hooks may add or remove components; walk by index over the list as it grows.
        for (std::size_t i = 0; i < object->components.size(); ++i)
            object->RunActivationHooks(*object->components[i]);
    }
}

void GameObject::UpdateActivity(std::vector<Handle<GameObject>>& changed) {
    const Transform* parentTransform = transform ? transform->GetParent() : nullptr;
    // Trusts the parent's cached value, so a parent must be updated before its children. With the
    // parent off, a child whose own flag is on gets true && false = false and is recorded after
    // its parent.
    const bool parentActive = !parentTransform || parentTransform->GetGameObject().activeInHierarchy;
    const bool now = activeSelf && parentActive;
    if (now != activeInHierarchy) {
        activeInHierarchy = now;
        changed.emplace_back(this);
    }
    if (!transform) return;
    for (Transform* child : transform->GetChildren()) child->GetGameObject().UpdateActivity(changed);
}

// The back pointer is set before registration and hooks, which may use it. ref stays valid after
// the move because only the owning pointer moves. When hooks are skipped, a later
// RefreshActivation that records a change to active runs them.
void GameObject::Attach(std::unique_ptr<Component> component, bool runLifecycle) {
    Component& ref = *component;
    ref.gameObject = this;
    components.push_back(std::move(component));
    scene->RegisterComponent(ref);
    if (runLifecycle && lifecycleReady && activeInHierarchy) RunActivationHooks(ref);
}

Component* GameObject::AddComponent(const TypeInfo& type) {
    // Transforms are refused because the object keeps a single transform pointer. The subclass
    // test also makes the static_cast below valid.
    if (!type.IsSubclassOf(Component::StaticType()) || !type.CanCreate() ||
        type.IsSubclassOf(Transform::StaticType())) {
        return nullptr;
    }
    std::unique_ptr<Component> component(static_cast<Component*>(type.CreateRaw()));
    Component* raw = component.get();
    Attach(std::move(component), true);
    return raw;
}

bool GameObject::SendMessage(MessageId message, const Value* argument, SendMessageOptions options) {
    bool answered = false;
    // By index: a handler may add components.
    for (std::size_t i = 0; i < components.size(); ++i) {
        Component& component = *components[i];
        // Enabled and active state are not checked, so a direct send also reaches disabled
        // components and inactive objects.
        if (component.destroyed) continue;
        const MessageHandler* handler = component.GetType().FindMessage(message);
        if (!handler) continue;
        // Set before the handler runs, so a handler that throws still counts as an answer.
        answered = true;
        try {
            (*handler)(component, argument);
        } catch (const std::exception& error) {
            Debug::LogError(fmt::format("{} threw in {}.{}: {}", name.str(), component.GetType().Name(),
                                        message.Name(), Describe(error)));
        }
    }
    if (!answered && options == SendMessageOptions::RequireReceiver) {
        // The hint with similar names is added only when no class at all answers the message,
        // which suggests a misspelling rather than a missing component.
        Debug::LogError(fmt::format(
            "SendMessage {} has no receiver on {}.{}", message.Name(), name.str(),
            TypeRegistry::IsMessageAnswered(message)
                ? std::string()
                : " No class answers it" + DidYouMean(message.Name(), TypeRegistry::AnsweredMessages())));
    }
    return answered;
}

bool GameObject::SendMessage(std::string_view message, const Value* argument, SendMessageOptions options) {
    return SendMessage(MessageId::Of(message), argument, options);
}

void GameObject::BroadcastMessage(MessageId message, const Value* argument) {
    // Stops the descent too, so nothing below an inactive object is reached.
    if (!activeInHierarchy) return;
    SendMessage(message, argument);
    // A copy, so handlers may add or move children during the loop. Children added by this
    // object's own handlers are included; those added later by a child's handler are not.
    std::vector<Transform*> children = transform->GetChildren();
    for (Transform* child : children) child->GetGameObject().BroadcastMessage(message, argument);
}

void GameObject::VisitFields(FieldVisitor& visit) {
    visit.Field("tag", tag);
    visit.Field("layer", layer);
    // Only the own flag is visited; activeInHierarchy is derived from it and the ancestors.
    visit.Field("active", activeSelf);
    Super::VisitFields(visit);
}

// ---- destroy ---------------------------------------------------------------------------------

void Destroy(GameObject* object) {
    // A request for an object already pending is dropped, so it is not scheduled twice.
    if (!object || object->destroyed || object->destroyPending) return;
    object->scene->ScheduleDestroy(*object);
}

void Destroy(GameObject* object, float delaySeconds) {
    // Written as a negated comparison so that NaN, which fails every ordering test, also takes the
    // immediate-request path; delaySeconds <= 0 would let it through.
    if (!(delaySeconds > 0.0f)) {
        Destroy(object);
        return;
    }
    if (!object || object->destroyed || object->destroyPending) return;
    // Stores an absolute due time: a delay of 2 requested at game time 10 is due at 12.
    object->scene->ScheduleDestroyAt(*object, Time::GetTime() + delaySeconds);
}

void Destroy(Component* component) {
    if (!component || component->destroyed || component->destroyPending) return;
    if (component->IsA<Transform>()) {
        Debug::LogError("A transform cannot be destroyed on its own; destroy its game object.");
        return;
    }
    component->GetGameObject().scene->ScheduleDestroy(*component);
}

void DestroyImmediate(GameObject* object) {
    // destroyPending is not tested, so an object already scheduled can still be destroyed right
    // now.
    if (!object || object->destroyed) return;
    object->scene->DestroyObjectNow(*object);
}

void DestroyImmediate(Component* component) {
    if (!component || component->destroyed) return;
    if (component->IsA<Transform>()) {
        Debug::LogError("A transform cannot be destroyed on its own; destroy its game object.");
        return;
    }
    component->GetGameObject().scene->DestroyComponentNow(*component);
}

}  // namespace Engine
