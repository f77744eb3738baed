#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>

#include "engine/core/SharedString.h"
#include "engine/core/Type.h"

namespace Engine {

class FieldVisitor;

/// Base of everything the engine names, creates by class, copies and persists: assets (held by
/// `std::shared_ptr`) and scene objects and components (owned by their scene, see `Handle`).
class Object {
public:
    Object() = default;
    virtual ~Object();
    // Objects are copied through `CloneObject` (engine/assets/FieldKinds.h), which copies
    // persisted fields only.
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    static const TypeInfo& StaticType();
    [[nodiscard]] virtual const TypeInfo& GetType() const { return StaticType(); }

    [[nodiscard]] const std::string& GetName() const { return name.str(); }
    void SetName(std::string_view newName) { name = SharedString(newName); }
    /// Takes `other`'s name, sharing its text (copies of a template keep its names).
    void ShareNameOf(const Object& other) { name = other.name; }

    /// Lists the persisted fields: a class visits its own fields first, then calls
    /// `Super::VisitFields`. Loading, copying, saving and key binding all walk this one list.
    virtual void VisitFields(FieldVisitor& visit);

    /// True when this object's class is `T` or derives from it.
    template <class T>
    [[nodiscard]] bool IsA() const {
        return GetType().IsSubclassOf(T::StaticType());
    }
    /// True when this object's class is exactly `T` (a subclass does not count).
    template <class T>
    [[nodiscard]] bool IsExactly() const {
        return &GetType() == &T::StaticType();
    }

protected:
    // One pointer: read by tools and lookups, never by a tick, and shared by copies.
    SharedString name;
};

template <class T>
std::shared_ptr<T> TypeInfo::Create() const {
    Object* raw = CreateRaw();
    if (!raw) return nullptr;
    std::shared_ptr<Object> object(raw);
    if constexpr (std::is_same_v<T, Object>) {
        return object;
    } else {
        return std::dynamic_pointer_cast<T>(object);
    }
}

/// Creates an asset of class `T` with its defaults (a shorthand for `std::make_shared`).
template <class T, class... Args>
[[nodiscard]] std::shared_ptr<T> CreateInstance(Args&&... args) {
    return std::make_shared<T>(std::forward<Args>(args)...);
}

}  // namespace Engine
