#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Type.h"
#include "engine/scene/Component.h"

namespace Engine {

class Scene;
class Transform;
struct Value;

/// How `SendMessage` treats a message that no component answers.
enum class SendMessageOptions { RequireReceiver = 0, DontRequireReceiver = 1 };

/// A named object in a scene: a transform, a list of components, a tag, a layer and an active
/// flag. Owned by its scene; refer to it with `Handle<GameObject>`.
class GameObject final : public SceneObject {
    ENGINE_OBJECT(GameObject, SceneObject)

public:
    /// Use `Scene::CreateGameObject`; a game object always belongs to a scene.
    GameObject();
    ~GameObject() override;

    [[nodiscard]] Transform& GetTransform() const { return *transform; }
    [[nodiscard]] Scene& GetScene() const { return *scene; }

    [[nodiscard]] const std::string& GetTag() const { return tag; }
    void SetTag(std::string value) { tag = std::move(value); }
    [[nodiscard]] bool CompareTag(std::string_view value) const { return tag == value; }
    /// Physics layer in [0, 31].
    [[nodiscard]] int GetLayer() const { return layer; }
    void SetLayer(int value);

    /// The object's own flag.
    [[nodiscard]] bool IsActiveSelf() const { return activeSelf; }
    /// Active itself and every ancestor active.
    [[nodiscard]] bool IsActiveInHierarchy() const { return activeInHierarchy; }
    /// Changes the own flag; components of objects whose effective activity changes get
    /// `OnEnable` / `OnDisable` (and `Awake` on first activation).
    void SetActive(bool value);

    /// Adds a component of class `T` and, if the object is active, awakens and enables it.
    template <class T, class... Args>
    T& AddComponent(Args&&... args) {
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *component;
        Attach(std::move(component), true);
        return ref;
    }
    /// Adds a component by class; null when `type` is not a creatable component class.
    Component* AddComponent(const TypeInfo& type);

    /// `component` as a `T` (a component class or an interface), or null.
    template <class T>
    [[nodiscard]] static T* ComponentAs(Component* component) {
        // Component lookups run every frame (interface layout, scripts): the engine's type chain
        // is a few pointer steps, where the language's cast walks the class hierarchy comparing
        // names. Interfaces have no engine type and take the language's cast.
        if constexpr (HasOwnEngineType<T>) {
            return component->GetType().IsSubclassOf(T::StaticType()) ? static_cast<T*>(component) : nullptr;
        } else {
            return dynamic_cast<T*>(component);
        }
    }

    /// The first component that is a `T` (in component order), or null.
    template <class T>
    [[nodiscard]] T* GetComponent() const {
        for (const auto& c : components) {
            if (!c->destroyed) {
                if (auto* t = ComponentAs<T>(c.get())) return t;
            }
        }
        return nullptr;
    }
    /// Appends every component that is a `T` to `out` (works for interfaces too).
    template <class T>
    void GetComponents(std::vector<T*>& out) const {
        for (const auto& c : components) {
            if (!c->destroyed) {
                if (auto* t = ComponentAs<T>(c.get())) out.push_back(t);
            }
        }
    }
    /// This object's and its descendants' components that are a `T`, in hierarchy order
    /// (pre-order). Inactive objects are skipped unless `includeInactive`.
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const;
    template <class T>
    [[nodiscard]] T* GetComponentInChildren(bool includeInactive = false) const;
    /// The first `T` on this object or an ancestor.
    template <class T>
    [[nodiscard]] T* GetComponentInParent() const;

    [[nodiscard]] const std::vector<std::unique_ptr<Component>>& GetComponents() const { return components; }
    /// Makes room for `count` components in all, so adding them one by one grows the list once.
    void ReserveComponents(std::size_t count) { components.reserve(count); }

    /// Calls the method registered as `message` on every component of this object that answers
    /// it, in component order. Nothing happens when none answers (the option only adds a log).
    /// Returns true when some component answered, so that a sender can tell a dropped message.
    bool SendMessage(MessageId message, const Value* argument = nullptr,
                     SendMessageOptions options = SendMessageOptions::DontRequireReceiver);
    bool SendMessage(std::string_view message, const Value* argument = nullptr,
                     SendMessageOptions options = SendMessageOptions::DontRequireReceiver);
    /// Like `SendMessage`, then on every active descendant.
    void BroadcastMessage(MessageId message, const Value* argument = nullptr);

    /// The object's scene-object fields: name, tag, layer, active.
    void VisitFields(FieldVisitor& visit) override;

private:
    friend class Scene;
    friend class Transform;
    friend class Component;
    friend void Destroy(GameObject*);
    friend void Destroy(GameObject*, float);
    friend void Destroy(Component*);
    friend void DestroyImmediate(GameObject*);
    friend void DestroyImmediate(Component*);

    void Attach(std::unique_ptr<Component> component, bool runLifecycle);
    /// Recomputes the cached hierarchy activity of this subtree and runs the hooks of every
    /// component whose effective activity changed, once the whole subtree is up to date.
    void RefreshActivation();
    /// Recomputes the cached activity of this subtree without running hooks; appends the objects
    /// whose activity changed, in hierarchy order.
    void UpdateActivity(std::vector<Handle<GameObject>>& changed);
    void RunActivationHooks(Component& component);

    Scene* scene = nullptr;
    Transform* transform = nullptr;
    std::vector<std::unique_ptr<Component>> components;
    std::string tag = "Untagged";
    int layer = 0;
    bool activeSelf = true;
    bool activeInHierarchy = true;  // cached: own flag and every ancestor's
    bool destroyPending = false;
    bool destroyed = false;
    bool lifecycleReady = true;  // false while a file is still filling the object's fields
};

template <class T>
T* Component::GetComponent() const {
    return gameObject->GetComponent<T>();
}

/// Destroys a game object (with its children) or a component at the end of the current frame.
void Destroy(GameObject* object);
void Destroy(Component* component);
/// Destroys a game object at the end of the first frame that starts `delaySeconds` or more of
/// game time from now (the clock `Time::GetTime` reads, so time scale and pauses apply). A delay
/// of 0 or less (or NaN) is `Destroy(object)`. Each request stands on its own: the earliest one
/// due destroys the object, and a request for an object destroyed meanwhile does nothing.
void Destroy(GameObject* object, float delaySeconds);
/// Destroys at once: hooks run now and handles read none from here on.
void DestroyImmediate(GameObject* object);
void DestroyImmediate(Component* component);

}  // namespace Engine

#include "engine/scene/Transform.h"

namespace Engine {

template <class T>
void GameObject::GetComponentsInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (destroyed || (!includeInactive && !IsActiveInHierarchy())) return;
    GetComponents(out);
    for (std::size_t i = 0; i < transform->GetChildCount(); ++i) {
        transform->GetChild(i)->GetGameObject().GetComponentsInChildren(out, includeInactive);
    }
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    if (destroyed || (!includeInactive && !IsActiveInHierarchy())) return nullptr;
    if (T* own = GetComponent<T>()) return own;
    for (std::size_t i = 0; i < transform->GetChildCount(); ++i) {
        if (T* found =
                transform->GetChild(i)->GetGameObject().template GetComponentInChildren<T>(includeInactive)) {
            return found;
        }
    }
    return nullptr;
}

template <class T>
T* GameObject::GetComponentInParent() const {
    for (Transform* t = transform; t; t = t->GetParent()) {
        if (T* found = t->GetGameObject().template GetComponent<T>()) return found;
    }
    return nullptr;
}

}  // namespace Engine
