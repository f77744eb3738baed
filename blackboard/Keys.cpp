/*
 * Holds the out-of-line parts of the key classes: how a string key stores text or none, when
 * vectors and rotations count as equal, and how a transform key presents its value as a generic
 * one.
 */
#include "blackboard/Keys.h"

namespace Valmora::Ostrel {

// ---- StringKey ------------------------------------------------------------------------------

void StringKey::SetValue(std::nullopt_t) {
    // Clearing a key that is already none returns early, so listeners hear nothing. Otherwise the
    // state is reset before the event, and a listener reading the key sees the new state.
    if (!HasValue()) return;
    value.clear();
    hasValue = false;
    valueChanged.Raise();
}

void StringKey::SetOptional(const std::optional<std::string>& text) {
    if (text) {
        SetValue(*text);
    } else {
        SetValue(std::nullopt);
    }
}

std::optional<std::string> StringKey::GetOptional() const {
    if (!HasValue()) return std::nullopt;
    return value;
}

Engine::Value StringKey::GetValueObject() const {
    if (!HasValue()) return {};
    return Engine::Value(value);
}

void StringKey::VisitFields(Engine::FieldVisitor& visit) {
    visit.Field("hasValue", hasValue);
    Super::VisitFields(visit);
}

// Sets the flag even for empty text, which keeps "" distinct from none. It raises no event itself.
void StringKey::Store(std::string&& newValue) {
    value = std::move(newValue);
    hasValue = true;
}

// ---- vectors and rotations ------------------------------------------------------------------

// The sums are written out term by term, in the order the equality rule fixes, so that the
// float rounding is the same on every build.

bool Vector2Key::Equals(const Engine::Vector2& other) const {
    const float dx = value.x - other.x;
    const float dy = value.y - other.y;
    // Squared distance avoids a square root: (0, 0) against (3, 4) compares 9 + 16 = 25 with the
    // limit. A NaN difference makes the test false, so such values count as changed.
    return dx * dx + dy * dy < kKeyVectorEqualSqrDistance;
}

bool Vector3Key::Equals(const Engine::Vector3& other) const {
    const float dx = value.x - other.x;
    const float dy = value.y - other.y;
    const float dz = value.z - other.z;
    return dx * dx + dy * dy + dz * dz < kKeyVectorEqualSqrDistance;
}

bool QuaternionKey::Equals(const Engine::Quaternion& other) const {
    float dot = value.x * other.x + value.y * other.y;
    dot += value.z * other.z;
    dot += value.w * other.w;
    // The dot's sign is kept, so the identity gives 1 against itself but -1 against its negation.
    return dot > kKeyQuaternionEqualDot;
}

// ---- transforms -----------------------------------------------------------------------------

Engine::Value TransformKey::GetValueObject() const {
    Engine::Transform* transform = value.Get();
    if (!transform) return {};
    Engine::Value result;
    // Stored as a `SceneObject` handle because `TryCastValueTo` looks for exactly that type before
    // casting down.
    result.storage = Engine::Handle<Engine::SceneObject>(static_cast<Engine::SceneObject*>(transform));
    return result;
}

}  // namespace Valmora::Ostrel
