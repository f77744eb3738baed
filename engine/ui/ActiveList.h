#pragma once

#include <algorithm>
#include <vector>

namespace Engine {

/// The enabled instances of a component class, in the order they were enabled, so the UI and the
/// presentation reach them without searching the scenes. Components add themselves when enabled
/// and remove themselves when disabled and again when destroyed (removal is idempotent), so the
/// list never holds a dangling pointer.
template <class T>
class ActiveList final {
public:
    static void Add(T* item) {
        auto& list = Items();
        if (std::find(list.begin(), list.end(), item) == list.end()) list.push_back(item);
    }
    static void Remove(T* item) {
        auto& list = Items();
        list.erase(std::remove(list.begin(), list.end(), item), list.end());
    }
    [[nodiscard]] static const std::vector<T*>& Get() { return Items(); }

private:
    static std::vector<T*>& Items() {
        // Never destroyed: components of scenes still alive at program exit remove themselves
        // from it during static destruction, possibly after an ordinary static would be gone.
        static auto* items = new std::vector<T*>();
        return *items;
    }
};

}  // namespace Engine
