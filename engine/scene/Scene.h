#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Event.h"
#include "engine/scene/GameObject.h"

namespace Engine {

/// A set of game objects loaded together. The scene owns its objects (and through them their
/// components); it calls their lifecycle hooks for the frame loop and carries out deferred
/// destroys at the end of each frame.
class Scene final {
public:
    explicit Scene(std::string name = "Untitled", int buildIndex = -1);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    [[nodiscard]] const std::string& GetName() const { return name; }
    [[nodiscard]] int GetBuildIndex() const { return buildIndex; }
    /// The file the scene was loaded from, relative to the assets folder (empty when built in code).
    [[nodiscard]] const std::string& GetPath() const { return path; }
    void SetPath(std::string value) { path = std::move(value); }

    /// A new active root object with a transform, awake at once.
    GameObject& CreateGameObject(const std::string& objectName = "GameObject");
    /// As `CreateGameObject`, but its components' lifecycle waits for `FinishLoading`
    /// (used by loaders so hooks see fully set fields).
    GameObject& CreateGameObjectDeferred(const std::string& objectName);
    /// Runs the deferred `Awake` / `OnEnable` calls of objects created with
    /// `CreateGameObjectDeferred`, in creation order.
    void FinishLoading(const std::vector<GameObject*>& created);

    /// Root objects in order.
    [[nodiscard]] std::vector<GameObject*> GetRootGameObjects() const;
    /// Every live object of the scene, in creation order.
    [[nodiscard]] const std::vector<std::unique_ptr<GameObject>>& GetAllObjects() const { return objects; }
    /// "; did you mean ...?" naming the objects whose names are nearest to `name`, or empty: for a
    /// message about a name `Find` did not find.
    [[nodiscard]] std::string DidYouMeanObject(std::string_view name) const;

    /// First active object with that exact name, or null ("a/b" finds a path of names).
    [[nodiscard]] GameObject* Find(std::string_view objectName) const;
    /// Every active object with that tag, in creation order.
    void FindGameObjectsWithTag(std::string_view tag, std::vector<GameObject*>& out) const;
    [[nodiscard]] GameObject* FindWithTag(std::string_view tag) const;
    /// Every component that is a `T` on any object (active only unless `includeInactive`).
    template <class T>
    void FindObjectsOfType(std::vector<T*>& out, bool includeInactive = false) const {
        for (GameObject* root : GetRootGameObjects()) root->GetComponentsInChildren(out, includeInactive);
    }

    // ---- the frame loop's side (see `Application`)
    void RunPendingStarts();
    void RunFixedUpdate();
    void RunUpdate();
    void RunLateUpdate();
    /// Carries out destroys requested during the frame.
    void FlushDestroyed();
    /// Destroys everything now (scene unload).
    void DestroyAll();

    /// Moves a root object (with its subtree) from this scene into `target`.
    void MoveRootTo(GameObject& root, Scene& target);

private:
    friend class GameObject;
    friend class Transform;
    friend class Component;
    friend void Destroy(GameObject*);
    friend void Destroy(GameObject*, float);
    friend void Destroy(Component*);
    friend void DestroyImmediate(GameObject*);
    friend void DestroyImmediate(Component*);

    /// A destroy requested for a later game time.
    struct TimedDestroy {
        Handle<GameObject> object;
        float dueTime = 0.0f;
    };

    void RegisterComponent(Component& component);
    void ScheduleDestroy(GameObject& object);
    void ScheduleDestroyAt(GameObject& object, float dueTime);
    /// Queues the timed destroys that are due at the game time of this frame.
    void QueueDueDestroys();
    void ScheduleDestroy(Component& component);
    void DestroyObjectNow(GameObject& object);
    void DestroyComponentNow(Component& component);
    /// Calls a frame hook on every started, active and enabled component whose class has it.
    void RunHook(ComponentCalls::Hook call);

    std::string name;
    std::string path;
    int buildIndex;
    std::vector<std::unique_ptr<GameObject>> objects;
    std::vector<Component*> components;  // creation order; null where destroyed until compacted
    std::vector<Component*> pendingStart;
    std::vector<GameObject*> destroyQueue;
    std::vector<Component*> componentDestroyQueue;
    std::vector<TimedDestroy> timedDestroys;  // request order
    bool compactPending = false;
};

}  // namespace Engine
