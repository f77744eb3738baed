#include "blackboard/KeyUtilities.h"

#include "blackboard/Keys.h"
#include "engine/scene/Transform.h"

namespace Valmora::Ostrel::KeyUtilities {

namespace {

[[nodiscard]] Engine::Vector3 PositionIn(const Engine::Transform& transform, Space space) {
    return space == Space::Local ? transform.GetLocalPosition() : transform.GetPosition();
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
    position = Engine::Vector3::Zero();
    if (!key) return false;
    if (key->IsA<TransformKey>()) {
        const Engine::Transform* transform = static_cast<const TransformKey*>(key)->GetValue().Get();
        if (!transform) return false;
        position = PositionIn(*transform, space);
        return true;
    }
    if (key->IsA<Vector3Key>()) {
        position = static_cast<const Vector3Key*>(key)->GetValue();
        return true;
    }
    if (key->IsA<Vector2Key>()) {
        position = Engine::Vector3::FromVector2(static_cast<const Vector2Key*>(key)->GetValue());
        return true;
    }
    return false;
}

bool TryGetPosition2D(const Key* key, Space space, Engine::Vector2& position) {
    position = Engine::Vector2{0.0f, 0.0f};
    if (!key) return false;
    if (key->IsA<TransformKey>()) {
        const Engine::Transform* transform = static_cast<const TransformKey*>(key)->GetValue().Get();
        if (!transform) return false;
        const Engine::Vector3 p = PositionIn(*transform, space);
        position = Engine::Vector2{p.x, p.y};
        return true;
    }
    if (key->IsA<Vector2Key>()) {
        position = static_cast<const Vector2Key*>(key)->GetValue();
        return true;
    }
    return false;
}

bool TryGetPosition3D(const Key* key, Space space, Engine::Vector3& position) {
    position = Engine::Vector3::Zero();
    if (!key) return false;
    if (key->IsA<TransformKey>()) {
        const Engine::Transform* transform = static_cast<const TransformKey*>(key)->GetValue().Get();
        if (!transform) return false;
        position = PositionIn(*transform, space);
        return true;
    }
    if (key->IsA<Vector3Key>()) {
        position = static_cast<const Vector3Key*>(key)->GetValue();
        return true;
    }
    return false;
}

}  // namespace Valmora::Ostrel::KeyUtilities
