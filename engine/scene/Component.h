#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Type.h"

namespace Engine {

class GameObject;
class Transform;
class Collider;
class Component;
class Scene;
struct Value;
void Destroy(GameObject* object);
void Destroy(GameObject* object, float delaySeconds);
void Destroy(Component* component);
void DestroyImmediate(GameObject* object);
void DestroyImmediate(Component* component);

/// A piece of behaviour or data attached to a game object, owned by it.
///
/// The engine calls the lifecycle hooks at fixed moments, on its world's thread:
/// `Awake` once when the object is first active; `OnEnable` each time the component becomes
/// active and enabled; `Start` once before its first frame; `FixedUpdate` every physics step;
/// `Update` every frame; `LateUpdate` after every component's `Update`; `OnTriggerEnter` /
/// `OnTriggerExit` when a trigger contact begins or ends; `OnDisable` when it stops being active
/// and enabled; `OnDestroy` when destroyed. Disabled components (or components of inactive
/// objects) get no start, physics-step or frame calls. An exception escaping a hook is logged
/// as an error naming the object and the component, and the frame goes on.
class Component : public SceneObject {
    ENGINE_OBJECT(Component, SceneObject)

public:
    Component() = default;
    ~Component() override;

    [[nodiscard]] GameObject& GetGameObject() const { return *gameObject; }
    [[nodiscard]] Transform& GetTransform() const;
    /// The owning object's name (components share their object's name).
    [[nodiscard]] const std::string& GetObjectName() const;
    /// A component is known by its object's name.
    [[nodiscard]] const std::string& GetDisplayName() const override { return GetObjectName(); }

    /// The designer's enabled flag (persisted as "enabled").
    [[nodiscard]] bool IsEnabled() const { return enabled; }
    void SetEnabled(bool value);
    /// Enabled, on an object active in the hierarchy, and not destroyed.
    [[nodiscard]] bool IsActiveAndEnabled() const;

    /// Shorthands for the owning object's queries.
    template <class T>
    [[nodiscard]] T* GetComponent() const;
    [[nodiscard]] bool CompareTag(std::string_view tag) const;

    void VisitFields(FieldVisitor& visit) override;

    /// Whether the engine has called `Start` (tests and tools).
    [[nodiscard]] bool HasStarted() const { return started; }

protected:
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    // The frame's hooks do nothing here; running one tells the frame loop that this class left
    // it out, and the loop stops calling it (most components have no per-frame work).
    virtual void FixedUpdate() { absentHooks |= kNoFixedUpdate; }
    virtual void Update() { absentHooks |= kNoUpdate; }
    virtual void LateUpdate() { absentHooks |= kNoLateUpdate; }
    virtual void OnTriggerEnter(Collider& other) { (void)other; }
    virtual void OnTriggerExit(Collider& other) { (void)other; }
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

private:
    friend class GameObject;
    friend class Scene;
    friend class ComponentCalls;
    friend void Destroy(GameObject*);
    friend void Destroy(Component*);
    friend void DestroyImmediate(GameObject*);
    friend void DestroyImmediate(Component*);

    GameObject* gameObject = nullptr;
    bool enabled = true;
    bool awakened = false;
    bool enableCalled = false;  // OnEnable ran and OnDisable has not yet matched it
    bool started = false;
    bool destroyPending = false;
    bool destroyed = false;
    static constexpr std::uint8_t kNoFixedUpdate = 1;
    static constexpr std::uint8_t kNoUpdate = 2;
    static constexpr std::uint8_t kNoLateUpdate = 4;
    std::uint8_t absentHooks = 0;  // frame hooks the class does not override, as found by calling them
};

/// Entry points the engine (frame loop, physics) uses to call component hooks safely: each
/// call catches and logs an escaping exception.
class ComponentCalls final {
public:
    enum class Hook { Awake, OnEnable, Start, FixedUpdate, Update, LateUpdate, OnDisable, OnDestroy };
    static void Call(Component& component, Hook hook);
    static void TriggerEnter(Component& component, Collider& other);
    static void TriggerExit(Component& component, Collider& other);
};

}  // namespace Engine
