#pragma once

#include <bit>
#include <cstdint>
#include <optional>
#include <string>

#include "blackboard/Key.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "engine/scene/Transform.h"

namespace Valmora::Ostrel {

/// Squared distance below which two vector key values are the same value: the float square of
/// 1e-5, 9.99999944e-11. Given by its bit pattern so no decimal rounding can move it.
inline constexpr float kKeyVectorEqualSqrDistance = std::bit_cast<float>(0x2EDBE6FEu);
/// Dot product above which two quaternion key values are the same value: 0.999999 as a float.
inline constexpr float kKeyQuaternionEqualDot = std::bit_cast<float>(0x3F7FFFEFu);

// The key classes are not final: "an IntKey or a subclass" is what readers of keys accept, so
// a game may add its own key classes with extra editor behaviour.

/// A flag; equal when the truth values match.
class BoolKey : public TypedKey<bool> {
    ENGINE_OBJECT(BoolKey, TypedKey<bool>)
};

/// A 32-bit signed integer; exact equality.
class IntKey : public TypedKey<std::int32_t> {
    ENGINE_OBJECT(IntKey, TypedKey<std::int32_t>)
};

/// A 64-bit signed integer; exact equality.
class LongKey : public TypedKey<std::int64_t> {
    ENGINE_OBJECT(LongKey, TypedKey<std::int64_t>)
};

/// A 16-bit signed integer; exact equality.
class ShortKey : public TypedKey<std::int16_t> {
    ENGINE_OBJECT(ShortKey, TypedKey<std::int16_t>)
};

/// A 32-bit float with IEEE equality: NaN equals nothing, not even NaN, so writing NaN over NaN
/// notifies every time.
class FloatKey : public TypedKey<float> {
    ENGINE_OBJECT(FloatKey, TypedKey<float>)
};

/// A text that may also be none (no text at all), which is distinct from the empty text.
///
/// `GetValue()` is the empty text for none; `HasValue()` tells the two apart. Equality is
/// ordinal and case-sensitive; none equals only none. A new key holds none.
///
/// Persisted as "value" (the text) and "hasValue". A non-empty "value" is always present, so
/// files write `"value": "Go"`; the empty text needs `"hasValue": true`, otherwise it reads as
/// none.
class StringKey : public TypedKey<std::string> {
    ENGINE_OBJECT(StringKey, TypedKey<std::string>)

public:
    using TypedKey<std::string>::SetValue;
    /// Sets the key to none; notifies unless it already held none.
    void SetValue(std::nullopt_t);
    /// Sets the key to `text` or to none, by the rules of `SetValue`.
    void SetOptional(const std::optional<std::string>& text);

    /// False when the key holds none.
    [[nodiscard]] bool HasValue() const { return hasValue || !value.empty(); }
    /// The value, or no value for none.
    [[nodiscard]] std::optional<std::string> GetOptional() const;

    [[nodiscard]] bool Equals(const std::string& other) const override {
        return HasValue() && value == other;
    }
    [[nodiscard]] Engine::Value GetValueObject() const override;
    void VisitFields(Engine::FieldVisitor& visit) override;

protected:
    [[nodiscard]] bool IsStoredEmpty() const override { return !HasValue(); }
    void Store(std::string&& newValue) override;

private:
    bool hasValue = false;
};

/// Two 32-bit floats; equal when the squared distance is below `kKeyVectorEqualSqrDistance`.
class Vector2Key : public TypedKey<Engine::Vector2> {
    ENGINE_OBJECT(Vector2Key, TypedKey<Engine::Vector2>)

public:
    [[nodiscard]] bool Equals(const Engine::Vector2& other) const override;
};

/// Three 32-bit floats; equal when the squared distance is below `kKeyVectorEqualSqrDistance`.
class Vector3Key : public TypedKey<Engine::Vector3> {
    ENGINE_OBJECT(Vector3Key, TypedKey<Engine::Vector3>)

public:
    [[nodiscard]] bool Equals(const Engine::Vector3& other) const override;
};

/// A rotation; equal when the dot product is strictly above `kKeyQuaternionEqualDot`, so q and
/// -q (the same rotation) are different values.
class QuaternionKey : public TypedKey<Engine::Quaternion> {
    ENGINE_OBJECT(QuaternionKey, TypedKey<Engine::Quaternion>)

public:
    [[nodiscard]] bool Equals(const Engine::Quaternion& other) const override;
};

/// A reference to a scene transform. Equal when both reach the same live object; a destroyed
/// object equals none. Persisted as a scene reference, so blackboard assets normally leave it
/// unset and the agent's code or a sync receiver fills it at run time.
class TransformKey : public TypedKey<Engine::Handle<Engine::Transform>> {
    ENGINE_OBJECT(TransformKey, TypedKey<Engine::Handle<Engine::Transform>>)

public:
    [[nodiscard]] bool Equals(const Engine::Handle<Engine::Transform>& other) const override {
        return value.Get() == other.Get();
    }
    /// None for an empty or destroyed reference, otherwise the transform.
    [[nodiscard]] Engine::Value GetValueObject() const override;
};

/// A transform key that each runner fills with its own agent's transform. A class of its own:
/// code that asks for exactly a `TransformKey` does not find it.
class SelfKey : public TransformKey {
    ENGINE_OBJECT(SelfKey, TransformKey)
};

}  // namespace Valmora::Ostrel
