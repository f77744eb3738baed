#pragma once

#include <algorithm>
#include <vector>

#include "engine/core/World.h"

namespace Engine {

/// The enabled instances of a component class in the current world, in the order they were
/// enabled, so the UI and the presentation reach them without searching the scenes. Components add
/// themselves when enabled and remove themselves when disabled and again when destroyed (removal
/// is idempotent, and a no-op where the world never listed any), so the list never holds a
/// dangling pointer.
template <class T>
class ActiveList final {
public:
    static void Add(T* item) {
        auto& list = Items();
        if (std::find(list.begin(), list.end(), item) == list.end()) list.push_back(item);
    }
    static void Remove(T* item) {
        World* world = World::TryCurrent();
        List* found = world ? world->Find<List>() : nullptr;
        if (!found) return;
        auto& list = found->items;
        list.erase(std::remove(list.begin(), list.end(), item), list.end());
    }
    [[nodiscard]] static const std::vector<T*>& Get() { return Items(); }

private:
    struct List {
        std::vector<T*> items;
    };
    static std::vector<T*>& Items() { return World::Current().Get<List>().items; }
};

}  // namespace Engine
