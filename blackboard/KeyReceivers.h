#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>

#include "blackboard/KeyReceiver.h"
#include "blackboard/Keys.h"
#include "engine/core/Handle.h"
#include "engine/core/Vector3.h"
#include "engine/scene/Transform.h"

namespace Valmora::Ostrel {

/// Writes `value` into a `BoolKey`. Description: "Set True to Alerted".
class BoolReceiver final : public TypedKeyReceiver<BoolKey> {
    ENGINE_OBJECT(BoolReceiver, TypedKeyReceiver<BoolKey>)

public:
    using Super::Apply;

    BoolReceiver() = default;
    explicit BoolReceiver(bool initial) : value(initial) {}

    void Apply(BoolKey& key) const override { key.SetValue(value); }
    [[nodiscard]] std::string GetDescription(const Key* key) const override;
    void VisitFields(Engine::FieldVisitor& visit) override;

private:
    bool value = false;
};

/// Writes `value` into an `IntKey`. Description: "Set 30 to Ammo".
class IntReceiver final : public TypedKeyReceiver<IntKey> {
    ENGINE_OBJECT(IntReceiver, TypedKeyReceiver<IntKey>)

public:
    using Super::Apply;

    IntReceiver() = default;
    explicit IntReceiver(std::int32_t initial) : value(initial) {}

    void Apply(IntKey& key) const override { key.SetValue(value); }
    [[nodiscard]] std::string GetDescription(const Key* key) const override;
    void VisitFields(Engine::FieldVisitor& visit) override;

private:
    std::int32_t value = 0;
};

/// Writes `value` into a `FloatKey`. Description: "Set 2.5 to Speed".
class FloatReceiver final : public TypedKeyReceiver<FloatKey> {
    ENGINE_OBJECT(FloatReceiver, TypedKeyReceiver<FloatKey>)

public:
    using Super::Apply;

    FloatReceiver() = default;
    explicit FloatReceiver(float initial) : value(initial) {}

    void Apply(FloatKey& key) const override { key.SetValue(value); }
    [[nodiscard]] std::string GetDescription(const Key* key) const override;
    void VisitFields(Engine::FieldVisitor& visit) override;

private:
    float value = 0.0f;
};

/// Writes `value` into a `Vector3Key`. Description: "Set (1.00, 2.00, 3.00) to Goal".
class VectorReceiver final : public TypedKeyReceiver<Vector3Key> {
    ENGINE_OBJECT(VectorReceiver, TypedKeyReceiver<Vector3Key>)

public:
    using Super::Apply;

    VectorReceiver() = default;
    explicit VectorReceiver(Engine::Vector3 initial) : value(initial) {}

    void Apply(Vector3Key& key) const override { key.SetValue(value); }
    [[nodiscard]] std::string GetDescription(const Key* key) const override;
    void VisitFields(Engine::FieldVisitor& visit) override;

private:
    Engine::Vector3 value;
};

/// Writes `value` (a scene transform, or none) into a `TransformKey` or `SelfKey`.
/// Description: "Set Player to Target", the transform printed as its object's name, or
/// "Null" when it is none.
class TransformReceiver final : public TypedKeyReceiver<TransformKey> {
    ENGINE_OBJECT(TransformReceiver, TypedKeyReceiver<TransformKey>)

public:
    using Super::Apply;

    TransformReceiver() = default;
    explicit TransformReceiver(Engine::Handle<Engine::Transform> initial) : value(std::move(initial)) {}

    void Apply(TransformKey& key) const override { key.SetValue(value); }
    [[nodiscard]] std::string GetDescription(const Key* key) const override;
    void VisitFields(Engine::FieldVisitor& visit) override;

private:
    Engine::Handle<Engine::Transform> value;
};

/// Writes `value` (a text, or none) into a `StringKey`. Description: `Set "Go" to Order`.
///
/// Like `StringKey`, `value` is persisted as "value" and "hasValue": the empty text needs
/// `"hasValue": true`, otherwise it reads as none.
class StringReceiver final : public TypedKeyReceiver<StringKey> {
    ENGINE_OBJECT(StringReceiver, TypedKeyReceiver<StringKey>)

public:
    using Super::Apply;

    StringReceiver() = default;
    explicit StringReceiver(const std::optional<std::string>& initial);

    void Apply(StringKey& key) const override;
    [[nodiscard]] std::string GetDescription(const Key* key) const override;
    void VisitFields(Engine::FieldVisitor& visit) override;

private:
    [[nodiscard]] bool HasValue() const { return hasValue || !value.empty(); }

    std::string value;
    bool hasValue = false;
};

}  // namespace Valmora::Ostrel
