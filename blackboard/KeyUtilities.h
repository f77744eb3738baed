#pragma once

#include <cstdint>
#include <memory>
#include <type_traits>

#include "blackboard/Key.h"
#include "engine/core/Enum.h"
#include "engine/core/Errors.h"
#include "engine/core/Value.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"

namespace Engine {
class Transform;
}  // namespace Engine

namespace Valmora::Ostrel {

/// Which position of a transform a reader takes: the world position, or the local position
/// (relative to the parent).
enum class Space : std::int32_t { World = 0, Local = 1 };

/// Readers that take a key of any class and read it as an integer, a float, a transform or a
/// position. A key of another class, or none, gives false and a zero value; none of them throws
/// except `TryCastValueTo`, which needs a key. Class tests accept subclasses and run in the
/// order each function lists.
namespace KeyUtilities {

/// An `IntKey` (or subclass): its value.
bool TryGetInt(const Key* key, std::int32_t& value);
/// A `FloatKey` (or subclass): its value. An `IntKey` is not a float.
bool TryGetFloat(const Key* key, float& value);
/// A `TransformKey` (or subclass, so also a `SelfKey`): true and the stored transform, which is
/// null when the key holds none or a destroyed object.
bool TryGetTransform(const Key* key, Engine::Transform*& transform);
/// A `TransformKey` holding a transform: its position in `space`; a `Vector3Key`: its value; a
/// `Vector2Key`: (x, y, 0). A transform key holding none gives false.
bool TryGetPosition(const Key* key, Space space, Engine::Vector3& position);
/// A `TransformKey` holding a transform: x and y of its position in `space`; a `Vector2Key`: its
/// value. A `Vector3Key` is not accepted.
bool TryGetPosition2D(const Key* key, Space space, Engine::Vector2& position);
/// A `TransformKey` holding a transform: its position in `space`; a `Vector3Key`: its value. A
/// `Vector2Key` is not accepted.
bool TryGetPosition3D(const Key* key, Space space, Engine::Vector3& position);

/// The world-space forms.
inline bool TryGetPosition(const Key* key, Engine::Vector3& position) {
    return TryGetPosition(key, Space::World, position);
}
inline bool TryGetPosition2D(const Key* key, Engine::Vector2& position) {
    return TryGetPosition2D(key, Space::World, position);
}
inline bool TryGetPosition3D(const Key* key, Engine::Vector3& position) {
    return TryGetPosition3D(key, Space::World, position);
}

/// Reads the key's value object as `T` when it holds exactly a `T`, or, for a pointer to a
/// scene-object class, an object of that class or a derived one. `Engine::Value` takes any value
/// that is not none. Otherwise false and `T{}`; a key holding none gives false.
template <class T>
bool TryCastValueTo(const Key& key, T& value) {
    const Engine::Value object = key.GetValueObject();
    if constexpr (std::is_same_v<T, Engine::Value>) {
        if (!object.IsNone()) {
            value = object;
            return true;
        }
    } else if constexpr (std::is_pointer_v<T> &&
                         std::is_base_of_v<Engine::SceneObject, std::remove_pointer_t<T>>) {
        if (const auto* handle = object.TryGet<Engine::Handle<Engine::SceneObject>>()) {
            if (auto* cast = dynamic_cast<T>(handle->Get())) {
                value = cast;
                return true;
            }
        }
    } else {
        if (const T* exact = object.TryGet<T>()) {
            value = *exact;
            return true;
        }
    }
    value = T{};
    return false;
}

/// As above; throws `Engine::NullArgumentError` for a null key.
template <class T>
bool TryCastValueTo(const Key* key, T& value) {
    if (!key) throw Engine::NullArgumentError("TryCastValueTo needs a key.");
    return TryCastValueTo(*key, value);
}

// Nodes hold typed key pointers; these forward without touching the reference count.
template <class K>
bool TryGetInt(const std::shared_ptr<K>& key, std::int32_t& value) {
    return TryGetInt(static_cast<const Key*>(key.get()), value);
}
template <class K>
bool TryGetFloat(const std::shared_ptr<K>& key, float& value) {
    return TryGetFloat(static_cast<const Key*>(key.get()), value);
}
template <class K>
bool TryGetTransform(const std::shared_ptr<K>& key, Engine::Transform*& transform) {
    return TryGetTransform(static_cast<const Key*>(key.get()), transform);
}
template <class K>
bool TryGetPosition(const std::shared_ptr<K>& key, Space space, Engine::Vector3& position) {
    return TryGetPosition(static_cast<const Key*>(key.get()), space, position);
}
template <class K>
bool TryGetPosition(const std::shared_ptr<K>& key, Engine::Vector3& position) {
    return TryGetPosition(static_cast<const Key*>(key.get()), Space::World, position);
}
template <class K>
bool TryGetPosition2D(const std::shared_ptr<K>& key, Space space, Engine::Vector2& position) {
    return TryGetPosition2D(static_cast<const Key*>(key.get()), space, position);
}
template <class K>
bool TryGetPosition2D(const std::shared_ptr<K>& key, Engine::Vector2& position) {
    return TryGetPosition2D(static_cast<const Key*>(key.get()), Space::World, position);
}
template <class K>
bool TryGetPosition3D(const std::shared_ptr<K>& key, Space space, Engine::Vector3& position) {
    return TryGetPosition3D(static_cast<const Key*>(key.get()), space, position);
}
template <class K>
bool TryGetPosition3D(const std::shared_ptr<K>& key, Engine::Vector3& position) {
    return TryGetPosition3D(static_cast<const Key*>(key.get()), Space::World, position);
}
template <class T, class K>
bool TryCastValueTo(const std::shared_ptr<K>& key, T& value) {
    return TryCastValueTo(static_cast<const Key*>(key.get()), value);
}

}  // namespace KeyUtilities
}  // namespace Valmora::Ostrel

ENGINE_ENUM(Valmora::Ostrel::Space, {"World", Valmora::Ostrel::Space::World},
            {"Local", Valmora::Ostrel::Space::Local})
