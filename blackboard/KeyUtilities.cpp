#include "blackboard/KeyUtilities.h"

#include "blackboard/Keys.h"
#include "engine/scene/Transform.h"

namespace Valmora::Ostrel::KeyUtilities {

namespace {

// Which vector key classes a position reader takes, besides transform keys.
enum VectorKeys : unsigned { kVector3Keys = 1u << 0, kVector2Keys = 1u << 1 };

/// The one position reader: a transform key holding a transform gives its position in `space`,
/// an accepted vector key its value (a `Vector2Key` as (x, y, 0)). Anything else gives false and
/// the zero vector.
bool ReadPosition(const Key* key, Space space, unsigned accepted, Engine::Vector3& position) {
    position = Engine::Vector3::Zero();
    if (!key) return false;
    if (key->IsA<TransformKey>()) {
        const Engine::Transform* transform = static_cast<const TransformKey*>(key)->GetValue().Get();
        if (!transform) return false;
        position = space == Space::Local ? transform->GetLocalPosition() : transform->GetPosition();
        return true;
    }
    if ((accepted & kVector3Keys) && key->IsA<Vector3Key>()) {
        position = static_cast<const Vector3Key*>(key)->GetValue();
        return true;
    }
    if ((accepted & kVector2Keys) && key->IsA<Vector2Key>()) {
        position = Engine::Vector3::FromVector2(static_cast<const Vector2Key*>(key)->GetValue());
        return true;
    }
    return false;
}

}  // namespace

bool TryGetInt(const Key* key, std::int32_t& value) {
    if (key && key->IsA<IntKey>()) {
        value = static_cast<const IntKey*>(key)->GetValue();
        return true;
    }
    value = 0;
    return false;
}

bool TryGetFloat(const Key* key, float& value) {
    if (key && key->IsA<FloatKey>()) {
        value = static_cast<const FloatKey*>(key)->GetValue();
        return true;
    }
    value = 0.0f;
    return false;
}

bool TryGetTransform(const Key* key, Engine::Transform*& transform) {
    if (key && key->IsA<TransformKey>()) {
        transform = static_cast<const TransformKey*>(key)->GetValue().Get();
        return true;
    }
    transform = nullptr;
    return false;
}

bool TryGetPosition(const Key* key, Space space, Engine::Vector3& position) {
    return ReadPosition(key, space, kVector3Keys | kVector2Keys, position);
}

bool TryGetPosition2D(const Key* key, Space space, Engine::Vector2& position) {
    Engine::Vector3 read;
    const bool found = ReadPosition(key, space, kVector2Keys, read);
    position = Engine::Vector2{read.x, read.y};
    return found;
}

bool TryGetPosition3D(const Key* key, Space space, Engine::Vector3& position) {
    return ReadPosition(key, space, kVector3Keys, position);
}

}  // namespace Valmora::Ostrel::KeyUtilities
