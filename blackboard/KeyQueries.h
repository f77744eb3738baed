#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "blackboard/Comparers.h"
#include "blackboard/KeyQuery.h"
#include "blackboard/Keys.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"

namespace Valmora::Ostrel {

/// True when a `BoolKey` holds `comparer`. Description: "Alerted is True".
class BoolQuery final : public TypedKeyQuery<BoolKey> {
    ENGINE_OBJECT(BoolQuery, TypedKeyQuery<BoolKey>)

public:
    using Super::Result;

    BoolQuery() = default;
    explicit BoolQuery(bool expected) : comparer(expected) {}

    [[nodiscard]] bool Result(const BoolKey& key) const override { return key.GetValue() == comparer; }
    [[nodiscard]] std::string GetDescription(const Key* key) const override;
    void VisitFields(Engine::FieldVisitor& visit) override;

private:
    bool comparer = false;
};

/// Compares an `IntKey`'s value with `value`. Description: "Health is IsLessThen 10".
class IntQuery final : public NumberQuery<IntKey> {
    ENGINE_OBJECT(IntQuery, NumberQuery<IntKey>)

public:
    IntQuery() = default;
    IntQuery(NumberComparer numberComparer, std::int32_t number) : Super(numberComparer), value(number) {}

    [[nodiscard]] bool CompareNumber(const IntKey& key, NumberComparer numberComparer) const override {
        return CompareNumbers(key.GetValue(), numberComparer, value);
    }
    [[nodiscard]] std::string GetDescription(const Key* key) const override;
    void VisitFields(Engine::FieldVisitor& visit) override;

private:
    std::int32_t value = 0;
};

/// Compares a `FloatKey`'s value with `value`: exact IEEE comparisons, no tolerance, so a NaN
/// satisfies only `IsNotEqualTo`. Description: "Speed is IsGreaterThen 2.5".
class FloatQuery final : public NumberQuery<FloatKey> {
    ENGINE_OBJECT(FloatQuery, NumberQuery<FloatKey>)

public:
    FloatQuery() = default;
    FloatQuery(NumberComparer numberComparer, float number) : Super(numberComparer), value(number) {}

    [[nodiscard]] bool CompareNumber(const FloatKey& key, NumberComparer numberComparer) const override {
        return CompareNumbers(key.GetValue(), numberComparer, value);
    }
    [[nodiscard]] std::string GetDescription(const Key* key) const override;
    void VisitFields(Engine::FieldVisitor& visit) override;

private:
    float value = 0.0f;
};

/// Compares the distance between a `Vector2Key`'s value and `vector` with `distanceThreshold`.
/// Description: "Distance between Goal and (1.00, 2.00) IsLessThen then 0.5".
class Vector2Query final : public NumberQuery<Vector2Key> {
    ENGINE_OBJECT(Vector2Query, NumberQuery<Vector2Key>)

public:
    Vector2Query() = default;
    Vector2Query(NumberComparer numberComparer, Engine::Vector2 point, float threshold)
        : Super(numberComparer), vector(point), distanceThreshold(threshold) {}

    [[nodiscard]] bool CompareNumber(const Vector2Key& key, NumberComparer numberComparer) const override;
    [[nodiscard]] std::string GetDescription(const Key* key) const override;
    void VisitFields(Engine::FieldVisitor& visit) override;

private:
    Engine::Vector2 vector;
    float distanceThreshold = 0.0f;
};

/// Compares the distance between a `Vector3Key`'s value and `vector` with `distanceThreshold`.
/// Description: "Distance between Goal and (1.00, 2.00, 3.00) IsLessThen then 0.5".
class VectorQuery final : public NumberQuery<Vector3Key> {
    ENGINE_OBJECT(VectorQuery, NumberQuery<Vector3Key>)

public:
    VectorQuery() = default;
    VectorQuery(NumberComparer numberComparer, Engine::Vector3 point, float threshold)
        : Super(numberComparer), vector(point), distanceThreshold(threshold) {}

    [[nodiscard]] bool CompareNumber(const Vector3Key& key, NumberComparer numberComparer) const override;
    [[nodiscard]] std::string GetDescription(const Key* key) const override;
    void VisitFields(Engine::FieldVisitor& visit) override;

private:
    Engine::Vector3 vector;
    float distanceThreshold = 0.0f;
};

/// Whether a `TransformKey` (or `SelfKey`) holds a live transform; a transform whose scene
/// object was destroyed counts as not set. Description: "Target is IsSet".
class TransformQuery final : public TypedKeyQuery<TransformKey> {
    ENGINE_OBJECT(TransformQuery, TypedKeyQuery<TransformKey>)

public:
    using Super::Result;

    TransformQuery() = default;
    explicit TransformQuery(ObjectComparer objectComparer) : comparer(objectComparer) {}

    [[nodiscard]] bool Result(const TransformKey& key) const override;
    [[nodiscard]] std::string GetDescription(const Key* key) const override;
    void VisitFields(Engine::FieldVisitor& visit) override;

private:
    ObjectComparer comparer = ObjectComparer::IsSet;
};

/// Compares a `StringKey`'s text with `value`, ordinal and case-sensitive.
///
/// `IsEqualTo` / `IsNotEqualTo`: none equals only none. `Contains`: `value` occurs in the key's
/// text (the empty text occurs in every text); a key holding none contains nothing, and a
/// query whose `value` is none looks for the empty text. `NotContains` is the negation of
/// `Contains`. Description: `Name is Contains "Go"`.
///
/// Like `StringKey`, `value` is persisted as "value" and "hasValue": the empty text needs
/// `"hasValue": true`, otherwise it reads as none.
class StringQuery final : public TypedKeyQuery<StringKey> {
    ENGINE_OBJECT(StringQuery, TypedKeyQuery<StringKey>)

public:
    using Super::Result;

    StringQuery() = default;
    StringQuery(StringComparer stringComparer, const std::optional<std::string>& text);

    [[nodiscard]] bool Result(const StringKey& key) const override;
    [[nodiscard]] std::string GetDescription(const Key* key) const override;
    void VisitFields(Engine::FieldVisitor& visit) override;

private:
    [[nodiscard]] bool HasValue() const { return hasValue || !value.empty(); }

    StringComparer comparer = StringComparer::IsEqualTo;
    std::string value;
    bool hasValue = false;
};

}  // namespace Valmora::Ostrel
