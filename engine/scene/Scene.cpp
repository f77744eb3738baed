/*
 * Owns a set of game objects, drives the hooks of their components and takes objects and
 * components apart in a fixed order. Frame hooks walk the component list by index, so a component
 * that is destroyed or moved away leaves a null slot there, and the list is compacted only in
 * `FlushDestroyed`. Destroy requests wait in queues that the flush empties, with timed ones
 * joining when they fall due. Each object is held by a `unique_ptr` in `objects`, so erasing its
 * entry ends its life, while the component lists and destroy queues hold plain pointers that must
 * be cleared or checked by address.
 */
#include "engine/scene/Scene.h"

#include <algorithm>
#include <span>

#include "engine/core/Debug.h"
#include "engine/core/FrameProfile.h"
#include "engine/core/NearestNames.h"
#include "engine/core/Time.h"
#include "engine/scene/Transform.h"

namespace Engine {

Scene::Scene(std::string sceneName, int index) : name(std::move(sceneName)), buildIndex(index) {}

Scene::~Scene() {
    DestroyAll();
}

GameObject& Scene::CreateGameObjectDeferred(const std::string& objectName) {
    auto object = std::make_unique<GameObject>();
    GameObject& ref = *object;
    ref.SetName(objectName);
    ref.scene = this;
    // Stays false until `FinishLoading` sets it; an object made here has to be passed to that
    // call.
    ref.lifecycleReady = false;
    objects.push_back(std::move(object));
    auto transform = std::make_unique<Transform>();
    // Taken before the move below, which leaves the local pointer null.
    ref.transform = transform.get();
    ref.Attach(std::move(transform), false);
    return ref;
}

GameObject& Scene::CreateGameObject(const std::string& objectName) {
    GameObject& object = CreateGameObjectDeferred(objectName);
    FinishLoading({&object});
    return object;
}

void Scene::FinishLoading(const std::vector<GameObject*>& created) {
    // Two passes: the ready flag and the cached activity of the whole batch are set before the
    // first hook runs, so a hook that looks at another object of the batch does not meet a stale
    // state.
    for (GameObject* object : created) {
        object->lifecycleReady = true;
        // Cache activity now that the hierarchy is final, without running hooks yet.
        const Transform* parent = object->transform->GetParent();
        // Reads the parent's cached value, so a parent in the same batch has to come before its
        // children in `created`.
        object->activeInHierarchy =
            object->activeSelf && (!parent || parent->GetGameObject().activeInHierarchy);
    }
    for (GameObject* object : created) {
        if (object->destroyed || !object->activeInHierarchy) continue;
        // The size is read again on each turn, so components that a hook appends to this object
        // are visited too.
        for (std::size_t i = 0; i < object->components.size(); ++i)
            object->RunActivationHooks(*object->components[i]);
    }
}

std::vector<GameObject*> Scene::GetRootGameObjects() const {
    std::vector<GameObject*> roots;
    for (const auto& object : objects) {
        // An object being destroyed stays in the list while its last hooks run, so it has to be
        // filtered out by its flag.
        if (!object->destroyed && !object->transform->GetParent()) roots.push_back(object.get());
    }
    return roots;
}

GameObject* Scene::Find(std::string_view objectName) const {
    const auto slash = objectName.find('/');
    // For "Door/Handle" the head is "Door" and the rest "Handle". If two roots are called "Door"
    // and the first has no active match below it, the search goes on to the second. Only the
    // object at the end of the path is tested for activity here.
    if (slash != std::string_view::npos) {
        // "a/b": a root named a, then a descendant path.
        const std::string_view head = objectName.substr(0, slash);
        for (const auto& object : objects) {
            if (object->destroyed || object->transform->GetParent() || object->GetName() != head) continue;
            Transform* found = object->transform->Find(objectName.substr(slash + 1));
            if (found && found->GetGameObject().IsActiveInHierarchy()) return &found->GetGameObject();
        }
        return nullptr;
    }
    for (const auto& object : objects) {
        // An object queued for destruction lives on until the flush, but a search by plain name
        // already passes over it.
        if (!object->destroyed && !object->destroyPending && object->IsActiveInHierarchy() &&
            object->GetName() == objectName) {
            return object.get();
        }
    }
    return nullptr;
}

// Appends to `out` without clearing it, so the results of several scenes can be gathered in one
// list.
void Scene::FindGameObjectsWithTag(std::string_view tag, std::vector<GameObject*>& out) const {
    for (const auto& object : objects) {
        if (!object->destroyed && object->IsActiveInHierarchy() && object->CompareTag(tag))
            out.push_back(object.get());
    }
}

std::string Scene::DidYouMeanObject(std::string_view name) const {
    NearestNames nearest(name);
    for (const auto& object : objects) {
        if (!object->destroyed && object->IsActiveInHierarchy()) nearest.Consider(object->GetName());
    }
    return nearest.DidYouMean();
}

GameObject* Scene::FindWithTag(std::string_view tag) const {
    for (const auto& object : objects) {
        if (!object->destroyed && object->IsActiveInHierarchy() && object->CompareTag(tag))
            return object.get();
    }
    return nullptr;
}

void Scene::RegisterComponent(Component& component) {
    // Transforms have no per-frame hooks; keeping them out keeps the frame loop short.
    if (component.IsA<Transform>()) return;
    components.push_back(&component);
}

void Scene::RunHook(ComponentCalls::Hook call) {
    // The last branch takes whatever is neither `FixedUpdate` nor `Update`, so a further frame
    // hook would need its own branch here to be tested against the right bit.
    const std::uint8_t absent = call == ComponentCalls::Hook::FixedUpdate ? Component::kNoFixedUpdate
                                : call == ComponentCalls::Hook::Update    ? Component::kNoUpdate
                                                                          : Component::kNoLateUpdate;
    // Evaluated just before each call and not once for the phase, because an earlier hook may have
    // disabled, destroyed or moved the component in the meantime.
    const auto runs = [absent](const Component* component) {
        return component && (component->absentHooks & absent) == 0 && component->started &&
               component->IsActiveAndEnabled();
    };
    // By index and bounded by the count at the start: components added by a hook wait for the
    // next phase, and destroyed ones leave a null slot until the end of the frame.
    const std::size_t count = components.size();
    if (!FrameProfile::IsEnabled()) {
        for (std::size_t i = 0; i < count; ++i) {
            if (runs(components[i])) ComponentCalls::Call(*components[i], call);
        }
        return;
    }
    // Profiled: each call is charged to its component's type, so trees, sight and the game's
    // own components show apart although they share the phase.
    for (std::size_t i = 0; i < count; ++i) {
        if (!runs(components[i])) continue;
        const TypeInfo& type = components[i]->GetType();
        FrameProfile::Scope scope(&type, type.Name());
        ComponentCalls::Call(*components[i], call);
    }
}

// Entries that are inactive or disabled when their turn comes are dropped with the rest of the
// list at the end. Such a component must be queued again to get its `Start`, and until then
// `RunHook` leaves it out because `started` is still false.
void Scene::RunPendingStarts() {
    // By index over the live list: a Start may create components (started in this same pass)
    // or destroy others (their slots are nulled in place).
    for (std::size_t i = 0; i < pendingStart.size(); ++i) {
        Component* component = pendingStart[i];
        if (!component || component->started || component->destroyed || !component->IsActiveAndEnabled())
            continue;
        // Set before the call, so a second entry for the same component is skipped.
        component->started = true;
        const TypeInfo& type = component->GetType();
        FrameProfile::Scope scope(&type, type.Name());
        ComponentCalls::Call(*component, ComponentCalls::Hook::Start);
    }
    pendingStart.clear();
}

void Scene::RunFixedUpdate() {
    RunHook(ComponentCalls::Hook::FixedUpdate);
}

void Scene::RunUpdate() {
    RunHook(ComponentCalls::Hook::Update);
}

void Scene::RunLateUpdate() {
    RunHook(ComponentCalls::Hook::LateUpdate);
}

// Only flags and queues the object; its memory and its place in the scene stay until
// `FlushDestroyed`. Asking twice queues it twice, and the flush drops the second entry because the
// object is no longer in the list.
void Scene::ScheduleDestroy(GameObject& object) {
    object.destroyPending = true;
    destroyQueue.push_back(&object);
}

void Scene::ScheduleDestroy(Component& component) {
    component.destroyPending = true;
    componentDestroyQueue.push_back(&component);
}

void Scene::ScheduleDestroyAt(GameObject& object, float dueTime) {
    // Holds a handle and not a pointer, since the object may be gone long before `dueTime`;
    // `QueueDueDestroys` discards such requests.
    timedDestroys.push_back(TimedDestroy{Handle<GameObject>(object), dueTime});
}

void Scene::QueueDueDestroys() {
    if (timedDestroys.empty()) return;
    const float now = Time::GetTime();
    // Kept in request order, so objects due in the same frame go in the order they were asked.
    auto kept = timedDestroys.begin();
    // Compacts in place, with `kept` trailing the read position. With due times 1, 5, 2 and a time
    // of 3, the first and third objects are handed to `Destroy`, the request for 5 moves to the
    // front, and the erase below cuts the list to that one entry.
    for (auto& request : timedDestroys) {
        if (request.object.IsDestroyed()) continue;
        if (request.dueTime <= now) {
            Destroy(request.object.Get());
        } else {
            *kept++ = std::move(request);
        }
    }
    timedDestroys.erase(kept, timedDestroys.end());
}

// Runs the closing hooks, then clears the scene's references to the component, and only then frees
// it through its owner's list.
void Scene::DestroyComponentNow(Component& component) {
    if (component.destroyed) return;
    if (component.enableCalled) {
        // Cleared before the call, so one enable is answered by one `OnDisable`, even if the hook
        // leads back here.
        component.enableCalled = false;
        ComponentCalls::Call(component, ComponentCalls::Hook::OnDisable);
    }
    // Pairs with `Awake`: a component that was never awakened gets no `OnDestroy`.
    if (component.awakened) ComponentCalls::Call(component, ComponentCalls::Hook::OnDestroy);
    component.destroyed = true;
    component.InvalidateHandles();
    // The slots are nulled and not erased, because `RunHook` or `RunPendingStarts` may be walking
    // these lists by index right now, and an erase would shift the next component into a position
    // already passed.
    std::replace(components.begin(), components.end(), &component, static_cast<Component*>(nullptr));
    std::replace(pendingStart.begin(), pendingStart.end(), &component, static_cast<Component*>(nullptr));
    compactPending = true;
    GameObject& owner = component.GetGameObject();
    auto& list = owner.components;
    auto it = std::find_if(list.begin(), list.end(), [&](const auto& c) { return c.get() == &component; });
    // Frees the component, so nothing may use the reference after this.
    if (it != list.end()) list.erase(it);
}

namespace {

// Hands the emptied batch's buffer back to the queue it was swapped from, which saves an
// allocation on the next request. A queue that hooks have filled again keeps its own buffer, since
// swapping would lose its entries, and so does one that already has at least as much room.
template <class T>
void ReturnRoom(std::vector<T>& used, std::vector<T>& queue) {
    if (!queue.empty() || used.capacity() <= queue.capacity()) return;
    used.clear();
    queue.swap(used);
}

}  // namespace

// Works in phases over the whole subtree: mark, `OnDisable`, `OnDestroy`, unlink, free. A hook can
// therefore still reach the memory of any other object in the subtree, and every `OnDisable` made
// here comes before the first `OnDestroy`.
void Scene::DestroyObjectNow(GameObject& object) {
    if (object.destroyed) return;
    // Collect the subtree first (pre-order): hooks may re-parent or destroy while we run them.
    // Most destroyed objects (shots, pickups, texts) have no children and need no list.
    GameObject* leaf[1] = {&object};
    std::vector<GameObject*> nodes;
    std::span<GameObject*> subtree(leaf);
    if (object.transform->GetChildren().empty()) {
        object.destroyed = true;  // no second destroy from a hook
    } else {
        std::vector<GameObject*> stack{&object};
        while (!stack.empty()) {
            GameObject* current = stack.back();
            stack.pop_back();
            // A node already marked belongs to a destroy that is under way, so it and what hangs
            // below it are left to that one.
            if (current->destroyed) continue;
            nodes.push_back(current);
            current->destroyed = true;
            const auto& kids = current->transform->GetChildren();
            // Pushed in reverse so that they pop in order: for children A and B, B goes on first,
            // and A and its descendants are collected before B.
            for (auto it = kids.rbegin(); it != kids.rend(); ++it) stack.push_back(&(*it)->GetGameObject());
        }
        // Set only once `nodes` has stopped growing, since a reallocation would leave the span
        // pointing at the old storage.
        subtree = nodes;
    }
    for (GameObject* current : subtree) {
        for (std::size_t i = 0; i < current->components.size(); ++i) {
            Component& component = *current->components[i];
            if (component.enableCalled) {
                component.enableCalled = false;
                ComponentCalls::Call(component, ComponentCalls::Hook::OnDisable);
            }
        }
    }
    for (GameObject* current : subtree) {
        for (std::size_t i = 0; i < current->components.size(); ++i) {
            Component& component = *current->components[i];
            // `awakened` is tested for the same reason as in `DestroyComponentNow`, and the
            // `destroyed` test prevents a second `OnDestroy` for the same component.
            if (component.awakened && !component.destroyed) {
                ComponentCalls::Call(component, ComponentCalls::Hook::OnDestroy);
            }
            component.destroyed = true;
            component.InvalidateHandles();
        }
        current->InvalidateHandles();
    }
    // Only the top node is unlinked, so that a surviving parent no longer lists it; the links
    // inside the subtree disappear with the objects.
    object.transform->DetachFromParent();
    // The frame loop and the start list must lose these pointers before the objects are freed
    // below.
    for (GameObject* current : subtree) {
        for (const auto& component : current->components) {
            std::replace(components.begin(), components.end(), component.get(),
                         static_cast<Component*>(nullptr));
            std::replace(pendingStart.begin(), pendingStart.end(), component.get(),
                         static_cast<Component*>(nullptr));
        }
    }
    compactPending = true;
    // Release memory last, after every hook ran.
    for (GameObject* current : subtree) {
        auto it =
            std::find_if(objects.begin(), objects.end(), [&](const auto& o) { return o.get() == current; });
        if (it != objects.end()) objects.erase(it);
    }
}

void Scene::FlushDestroyed() {
    // Runs once per flush, so a timed request that a hook adds further down waits for the next
    // flush.
    QueueDueDestroys();
    // Destroys requested by hooks during the flush are carried out in the same flush.
    while (!destroyQueue.empty() || !componentDestroyQueue.empty()) {
        std::vector<Component*> componentBatch;
        // Taken out of the member first: hooks may push new requests while the batch is walked,
        // and those land in the emptied queue for the next round of the loop.
        componentBatch.swap(componentDestroyQueue);
        for (Component* component : componentBatch) {
            // The pointer may already be dangling, so it is only compared, not followed, until it
            // is found in the list. An earlier destroy has nulled the slot, which makes the search
            // fail.
            bool alive = std::find(components.begin(), components.end(), component) != components.end();
            if (alive) DestroyComponentNow(*component);
        }
        std::vector<GameObject*> batch;
        batch.swap(destroyQueue);
        for (GameObject* object : batch) {
            // The same test by address, for example for a child that was queued itself but went
            // with its parent earlier in the batch.
            bool alive =
                std::any_of(objects.begin(), objects.end(), [&](const auto& o) { return o.get() == object; });
            if (alive && !object->destroyed) DestroyObjectNow(*object);
        }
        // The queues keep their room for the next frame's destroys unless hooks queued more.
        ReturnRoom(componentBatch, componentDestroyQueue);
        ReturnRoom(batch, destroyQueue);
    }
    if (compactPending) {
        // Compaction shifts the slots, so it is left until here and not done inside the destroy
        // functions, which hooks can reach in the middle of a phase.
        components.erase(std::remove(components.begin(), components.end(), nullptr), components.end());
        compactPending = false;
    }
}

void Scene::DestroyAll() {
    // Everything goes now, so waiting requests have no purpose left, and their pointers would
    // outlive the objects.
    timedDestroys.clear();
    destroyQueue.clear();
    componentDestroyQueue.clear();
    // Starts over from the front after each destroy, since hooks may add or remove objects and a
    // kept iterator would not survive that. Objects created by those hooks are destroyed as well.
    while (!objects.empty()) {
        GameObject* root = nullptr;
        for (const auto& object : objects) {
            if (!object->transform->GetParent()) {
                root = object.get();
                break;
            }
        }
        // When every remaining object has a parent, the first one is taken, so that none is left
        // behind for want of a root.
        if (!root) root = objects.front().get();
        DestroyObjectNow(*root);
    }
    components.clear();
    pendingStart.clear();
}

namespace {

/// Moves the entries of `queue` that are among `moved` to the end of `targetQueue`, keeping their
/// order; the others stay.
template <class T>
void HandOverQueued(std::vector<T*>& queue, std::vector<T*>& targetQueue, const std::vector<T*>& moved) {
    // With a queue of A, B, C and only B moved, the partition gives A, C, B and `handed` points at
    // B, which is then appended to the target and cut off here.
    const auto handed = std::stable_partition(queue.begin(), queue.end(), [&moved](T* entry) {
        return std::find(moved.begin(), moved.end(), entry) == moved.end();
    });
    targetQueue.insert(targetQueue.end(), handed, queue.end());
    queue.erase(handed, queue.end());
}

}  // namespace

// Changes the owning scene without calling any hooks. The parent link of `root` is left alone, so
// it has to be a root already; otherwise it would stay attached to an object of the old scene.
void Scene::MoveRootTo(GameObject& root, Scene& target) {
    if (&target == this) return;
    std::vector<GameObject*> subtree;
    std::vector<GameObject*> stack{&root};
    while (!stack.empty()) {
        GameObject* current = stack.back();
        stack.pop_back();
        subtree.push_back(current);
        for (Transform* child : current->transform->GetChildren()) stack.push_back(&child->GetGameObject());
    }
    std::vector<Component*> movedComponents;
    for (GameObject* current : subtree) {
        auto it =
            std::find_if(objects.begin(), objects.end(), [&](const auto& o) { return o.get() == current; });
        if (it == objects.end()) continue;
        // Only the owning pointer changes hands. The object keeps its address, so plain pointers
        // to it and its components stay valid.
        target.objects.push_back(std::move(*it));
        objects.erase(it);
        current->scene = &target;
        for (const auto& component : current->components) {
            movedComponents.push_back(component.get());
            // Transforms are kept out of this list by `RegisterComponent`, so no slot is found for
            // them. For the others the old slot is nulled in place, as in a destroy, because a
            // hook loop may be running over it.
            auto slot = std::find(components.begin(), components.end(), component.get());
            if (slot != components.end()) {
                *slot = nullptr;
                compactPending = true;
                target.components.push_back(component.get());
            }
            // A component still waiting for its `Start` takes the wait along, and the target's
            // next `RunPendingStarts` deals with it.
            auto pending = std::find(pendingStart.begin(), pendingStart.end(), component.get());
            if (pending != pendingStart.end()) {
                *pending = nullptr;
                target.pendingStart.push_back(component.get());
            }
        }
    }
    // Destroys already requested for what moved are carried out by the scene it now belongs to:
    // this scene's flush no longer finds those objects, and would drop the requests. Queued
    // entries are compared by address only: a queued component may have been destroyed at once.
    HandOverQueued(destroyQueue, target.destroyQueue, subtree);
    HandOverQueued(componentDestroyQueue, target.componentDestroyQueue, movedComponents);
    const auto stays =
        std::stable_partition(timedDestroys.begin(), timedDestroys.end(), [&](const TimedDestroy& r) {
            return std::find(subtree.begin(), subtree.end(), r.object.Get()) == subtree.end();
        });
    // The requests keep their due times and their relative order, and follow those the target
    // already had.
    target.timedDestroys.insert(target.timedDestroys.end(), stays, timedDestroys.end());
    timedDestroys.erase(stays, timedDestroys.end());
}

}  // namespace Engine
