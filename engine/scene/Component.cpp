/*
 * Connects a component to its game object and decides when its hooks run. SetEnabled compares the
 * wanted state with enableCalled, so OnEnable and OnDisable alternate, and it queues components
 * that have not started on the scene's pendingStart list. Hooks go through ComponentCalls, where
 * Guarded turns an escaping exception into a log entry. The other queries forward to the owning
 * object, so they need gameObject to be set first.
 */
#include "engine/scene/Component.h"

#include <exception>

#include "engine/core/Debug.h"
#include "engine/core/Errors.h"
#include "engine/core/Field.h"
#include "engine/core/FrameProfile.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

namespace Engine {

Component::~Component() = default;

Transform& Component::GetTransform() const {
    // gameObject is null until GameObject::Attach sets it, so a component's constructor must not
    // call this; Awake is the earliest hook that can.
    return gameObject->GetTransform();
}

const std::string& Component::GetObjectName() const {
    return gameObject->GetName();
}

bool Component::IsActiveAndEnabled() const {
    return enabled && !destroyed && !destroyPending && gameObject && gameObject->IsActiveInHierarchy();
}

void Component::SetEnabled(bool value) {
    if (enabled == value) return;
    enabled = value;
    // Only the flag is stored here; RunActivationHooks reads it when the object is next activated.
    if (!gameObject || !gameObject->lifecycleReady || destroyed) return;
    const bool shouldRun = enabled && gameObject->IsActiveInHierarchy();
    if (shouldRun && !enableCalled) {
        // Set before the hook runs, so an OnEnable that calls SetEnabled(false) finds true here
        // and gets its matching OnDisable.
        enableCalled = true;
        ComponentCalls::Call(*this, ComponentCalls::Hook::OnEnable);
        if (!started) gameObject->GetScene().pendingStart.push_back(this);
    } else if (!shouldRun && enableCalled) {
        enableCalled = false;
        ComponentCalls::Call(*this, ComponentCalls::Hook::OnDisable);
    }
}

bool Component::CompareTag(std::string_view tag) const {
    return gameObject->CompareTag(tag);
}

void Component::VisitFields(FieldVisitor& visit) {
    // The visitor gets the bare flag rather than SetEnabled, so a visitor that writes to it runs
    // no hook.
    visit.Field("enabled", enabled);
    // The component's name is its object's; it is not persisted separately.
}

namespace {

const char* HookName(ComponentCalls::Hook hook) {
    switch (hook) {
        case ComponentCalls::Hook::Awake:
            return "Awake";
        case ComponentCalls::Hook::OnEnable:
            return "OnEnable";
        case ComponentCalls::Hook::Start:
            return "Start";
        case ComponentCalls::Hook::FixedUpdate:
            return "FixedUpdate";
        case ComponentCalls::Hook::Update:
            return "Update";
        case ComponentCalls::Hook::LateUpdate:
            return "LateUpdate";
        case ComponentCalls::Hook::OnDisable:
            return "OnDisable";
        case ComponentCalls::Hook::OnDestroy:
            return "OnDestroy";
    }
    return "?";
}

// Runs fn at once and swallows whatever it throws, so callers carry on and the state flags they
// set beforehand stay set. The component is read again to build the message.
template <class Fn>
void Guarded(Component& component, const char* what, Fn&& fn) {
    try {
        fn();
    } catch (const std::exception& error) {
        Debug::LogError(fmt::format("{} threw in {}.{}: {}", component.GetObjectName(),
                                    component.GetType().Name(), what, Describe(error)));
    } catch (...) {
        Debug::LogError(fmt::format("{} threw in {}.{}: unknown exception", component.GetObjectName(),
                                    component.GetType().Name(), what));
    }
}

}  // namespace

// Checks no state flags: callers must decide whether the hook is due and update awakened or
// enableCalled themselves.
void ComponentCalls::Call(Component& component, Hook hook) {
    Guarded(component, HookName(hook), [&] {
        switch (hook) {
            case Hook::Awake:
                component.Awake();
                break;
            case Hook::OnEnable:
                component.OnEnable();
                break;
            case Hook::Start:
                component.Start();
                break;
            // The base versions of the three frame hooks set bits in absentHooks, so a class
            // overriding only Update ends with 1 | 4 = 5. An override that calls its base version
            // would mark itself absent too.
            case Hook::FixedUpdate:
                component.FixedUpdate();
                break;
            case Hook::Update:
                component.Update();
                break;
            case Hook::LateUpdate:
                component.LateUpdate();
                break;
            case Hook::OnDisable:
                component.OnDisable();
                break;
            case Hook::OnDestroy:
                component.OnDestroy();
                break;
        }
    });
}

// Trigger reports reach disabled components too, so a component can enable itself on contact;
// only destroyed ones are skipped.
void ComponentCalls::TriggerEnter(Component& component, Collider& other) {
    if (component.destroyed) return;
    const TypeInfo& type = component.GetType();
    // Charged to the receiver, so a hit's consequences do not read as the physics step's.
    FrameProfile::Scope scope(&type, type.Name());
    Guarded(component, "OnTriggerEnter", [&] { component.OnTriggerEnter(other); });
}

void ComponentCalls::TriggerExit(Component& component, Collider& other) {
    // Only destroyed is tested, so a component still waiting in destroyPending gets its exit
    // report.
    if (component.destroyed) return;
    const TypeInfo& type = component.GetType();
    // Charged to the receiver, so a hit's consequences do not read as the physics step's.
    FrameProfile::Scope scope(&type, type.Name());
    Guarded(component, "OnTriggerExit", [&] { component.OnTriggerExit(other); });
}

}  // namespace Engine
