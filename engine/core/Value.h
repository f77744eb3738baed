#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <variant>

#include "engine/core/Color.h"
#include "engine/core/Handle.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"

namespace Engine {

namespace Detail {
template <class T, class Variant>
struct IsAlternative;
template <class T, class... Types>
struct IsAlternative<T, std::variant<Types...>> : std::bool_constant<(std::is_same_v<T, Types> || ...)> {};
}  // namespace Detail

/// A generic value: what a blackboard key holds, what a by-name message takes, what a debug log
/// prints. `std::monostate` is none.
struct Value {
    using Storage = std::variant<std::monostate, bool, std::int16_t, std::int32_t, std::int64_t, float,
                                 double, std::string, Vector2, Vector3, Quaternion, Color,
                                 Handle<SceneObject>, std::shared_ptr<Object>>;
    Storage storage;

    Value() = default;
    template <class T, class = std::enable_if_t<std::is_constructible_v<Storage, T&&> &&
                                                !std::is_same_v<std::decay_t<T>, Value>>>
    Value(T&& value) : storage(std::forward<T>(value)) {}
    Value(const char* text) : storage(std::string(text)) {}
    template <class T, class = std::enable_if_t<std::is_base_of_v<SceneObject, T>>>
    Value(const Handle<T>& handle) : storage(Handle<SceneObject>(handle.Get())) {}

    /// None, or a scene reference whose object was destroyed, or an empty asset reference.
    [[nodiscard]] bool IsNone() const;

    template <class T>
    [[nodiscard]] const T* TryGet() const {
        if constexpr (Detail::IsAlternative<T, Storage>::value) {
            return std::get_if<T>(&storage);
        } else {
            return nullptr;
        }
    }

    /// Reads the value as `T`: numbers convert between each other, everything else must match.
    /// Returns false (leaving `out` untouched) when it does not.
    template <class T>
    [[nodiscard]] bool TryCastTo(T& out) const;

    /// The text form used by logs: numbers shortest round-trip, vectors "(x, y, z)", scene
    /// objects their name, none "Null".
    [[nodiscard]] std::string ToString() const;
};

namespace Detail {
bool ValueToDouble(const Value& value, double& out);
}  // namespace Detail

template <class T>
bool Value::TryCastTo(T& out) const {
    if constexpr (Detail::IsAlternative<T, Storage>::value) {
        if (const T* exact = std::get_if<T>(&storage)) {
            out = *exact;
            return true;
        }
    }
    if constexpr (std::is_arithmetic_v<T> && !std::is_same_v<T, bool>) {
        double number = 0.0;
        if (Detail::ValueToDouble(*this, number)) {
            out = static_cast<T>(number);
            return true;
        }
    }
    if constexpr (std::is_pointer_v<T> && std::is_base_of_v<SceneObject, std::remove_pointer_t<T>>) {
        if (const auto* handle = std::get_if<Handle<SceneObject>>(&storage)) {
            out = dynamic_cast<T>(handle->Get());
            return out != nullptr || handle->Get() == nullptr;
        }
    }
    return false;
}

}  // namespace Engine
