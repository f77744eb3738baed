#pragma once

#include <cstdint>
#include <type_traits>

#include "engine/core/Assert.h"
#include "engine/core/Object.h"

namespace Engine {

/// The shared record between a scene object and every handle to it. The object clears `target`
/// when it is destroyed; the record lives as long as a handle or the object refers to it.
/// Counting is not atomic: a world, and every handle into it, is used by one thread at a time.
struct LifeRecord {
    Object* target = nullptr;
    std::uint32_t references = 0;
};

namespace Detail {
/// A record for a new object, counted once (for the object). Records come from a free list:
/// every object and component has one, and shots and pickups come and go all the time.
[[nodiscard]] LifeRecord* NewLifeRecord(Object* target);
/// Returns a record nobody refers to any longer to the free list.
void FreeLifeRecord(LifeRecord* record) noexcept;

inline void Retain(LifeRecord* record) {
    if (record) ++record->references;
}
inline void Release(LifeRecord* record) {
    if (record && --record->references == 0) FreeLifeRecord(record);
}
}  // namespace Detail

/// Base of objects owned by a scene (game objects and components): they hand out handles.
class SceneObject : public Object {
    ENGINE_OBJECT(SceneObject, Object)

public:
    SceneObject();
    ~SceneObject() override;

    /// The life record handles share; cleared on destruction.
    [[nodiscard]] LifeRecord* GetLifeRecord() const { return life; }
    [[nodiscard]] bool IsAlive() const { return life && life->target != nullptr; }
    /// The name a value holding this object shows (a component shows its object's name).
    [[nodiscard]] virtual const std::string& GetDisplayName() const { return GetName(); }

protected:
    /// Marks the object destroyed for every handle; the memory is released by its owner later.
    void InvalidateHandles();

private:
    LifeRecord* life;
};

/// A non-owning reference to a scene object or component.
///
/// It reads as none once the object is destroyed. An empty handle (never set) and a handle to a
/// destroyed object both compare equal to `nullptr`, but stay distinguishable through
/// `IsEmpty()` and `IsDestroyed()`. Two handles compare equal when they reach the same live
/// object or both reach none.
template <class T>
class Handle {
    template <class U>
    friend class Handle;

public:
    Handle() = default;
    Handle(std::nullptr_t) {}
    Handle(T* object) : record(object ? object->GetLifeRecord() : nullptr) { Detail::Retain(record); }
    Handle(T& object) : Handle(&object) {}
    Handle(const Handle& other) : record(other.record) { Detail::Retain(record); }
    Handle(Handle&& other) noexcept : record(other.record) { other.record = nullptr; }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Handle(const Handle<U>& other) : record(other.record) {
        Detail::Retain(record);
    }
    ~Handle() { Detail::Release(record); }

    // Self-assignment shares the record, so the equality test below covers it.
    Handle& operator=(const Handle& other) {  // NOLINT(bugprone-unhandled-self-assignment)
        if (record != other.record) {
            Detail::Retain(other.record);
            Detail::Release(record);
            record = other.record;
        }
        return *this;
    }
    Handle& operator=(Handle&& other) noexcept {
        if (this != &other) {
            Detail::Release(record);
            record = other.record;
            other.record = nullptr;
        }
        return *this;
    }
    Handle& operator=(std::nullptr_t) {
        Detail::Release(record);
        record = nullptr;
        return *this;
    }

    /// The object, or null when the handle is empty or the object was destroyed.
    [[nodiscard]] T* Get() const {
        return record && record->target ? static_cast<T*>(static_cast<SceneObject*>(record->target))
                                        : nullptr;
    }
    /// Only on a handle known to reach a live object; check with `Get()` or `bool` otherwise.
    T* operator->() const {
        T* object = Get();
        ENGINE_ASSERT(object != nullptr, "dereferenced a handle that is empty or whose object was destroyed");
        return object;
    }
    T& operator*() const { return *operator->(); }
    explicit operator bool() const { return Get() != nullptr; }

    /// Never set (or set to none): distinct from a handle whose object was destroyed.
    [[nodiscard]] bool IsEmpty() const { return record == nullptr; }
    /// Set to an object that has since been destroyed.
    [[nodiscard]] bool IsDestroyed() const { return record && !record->target; }

    /// A handle to the same object as `U`, or empty when the object is not a `U`.
    template <class U>
    [[nodiscard]] Handle<U> As() const {
        return Handle<U>(dynamic_cast<U*>(Get()));
    }

    friend bool operator==(const Handle& a, const Handle& b) { return a.Get() == b.Get(); }
    friend bool operator==(const Handle& a, std::nullptr_t) { return a.Get() == nullptr; }
    friend bool operator==(const Handle& a, const T* b) { return a.Get() == b; }

private:
    LifeRecord* record = nullptr;
};

}  // namespace Engine
