#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <utility>

#include "blackboard/IEntityDescription.h"
#include "engine/core/Event.h"
#include "engine/core/Field.h"
#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "engine/core/Value.h"

namespace Valmora::Ostrel {

/// A named, typed entry of a blackboard, or a constant placed directly in a node's field.
///
/// Keys are assets (held by `std::shared_ptr`). Every runner works on its own copies, except
/// for keys marked `sync`: those are one object shared by every runner of the same blackboard
/// asset. Keys are found by exact, case-sensitive name.
class Key : public Engine::Object, public IEntityDescription {
    ENGINE_OBJECT(Key, Engine::Object)

public:
    Key() = default;
    ~Key() override;

    /// The text that node descriptions show: for a local key the text of its value ("Null" for
    /// none), for a blackboard key its name.
    [[nodiscard]] virtual std::string ToString() const;
    /// The value as a generic value; none for an empty reference.
    [[nodiscard]] virtual Engine::Value GetValueObject() const = 0;
    /// A synced key is never copied per runner: all runners share the asset object.
    [[nodiscard]] virtual bool IsSync() const { return sync; }
    /// A local key is a constant stored in a node's field; each runner gets a private copy.
    [[nodiscard]] virtual bool IsLocal() const { return isLocal; }
    /// The C++ type of the value (for example `typeid(float)` for a `FloatKey`).
    [[nodiscard]] virtual const std::type_info& GetValueType() const = 0;
    [[nodiscard]] virtual const std::string& GetDescription() const { return description.str(); }
    /// Adds a callback raised after every real change of the value; returns its token.
    virtual Engine::EventToken SubscribeValueChanged(std::function<void()> callback) = 0;
    /// Removes the callback with `token`; an unknown token does nothing.
    virtual void UnsubscribeValueChanged(Engine::EventToken token) = 0;

    void IsLocal(bool value) { isLocal = value; }
    void IsSync(bool value) { sync = value; }
    [[nodiscard]] const std::string& GetCategory() const { return category.str(); }
    void SetCategory(std::string_view value) { category = Engine::SharedString(value); }
    void SetDescription(std::string_view value) { description = Engine::SharedString(value); }

    void VisitFields(Engine::FieldVisitor& visit) override;

protected:
    // Editor texts, shared by every runner's copy of the key and one word each, so that the value
    // a tick reads lies near the key's start.
    Engine::SharedString category;     ///< editor grouping label
    Engine::SharedString description;  ///< editor help text
    bool sync = false;
    bool isLocal = false;
};

namespace Detail {

/// Values that are references to something (text, scene objects) rather than plain numbers:
/// for them "no object at all" is a state of its own when a key is written.
template <class T>
inline constexpr bool kIsReferenceValue = false;
template <>
inline constexpr bool kIsReferenceValue<std::string> = true;
template <class U>
inline constexpr bool kIsReferenceValue<Engine::Handle<U>> = true;

}  // namespace Detail

/// A key holding one value of type `T`, with a change notification raised only on a real change.
///
/// Concrete key classes (`BoolKey`, `Vector3Key`, ...) derive from it and replace `Equals` with
/// their own equality rule, which `SetValue` uses to decide whether a write is a change.
/// `TypedKey` has no type of its own in the type registry: a concrete key's registered base is
/// `Key`.
template <class T>
class TypedKey : public Key {
public:
    using ValueType = T;
    using Super = Key;

    /// True when `other` counts as equal to the stored value under this class's rule.
    [[nodiscard]] virtual bool Equals(const T& other) const { return value == other; }
    /// The stored value.
    [[nodiscard]] virtual const T& GetValue() const { return value; }

    /// Stores `newValue` and raises `ValueChanged`, unless it equals the stored value.
    ///
    /// For references (text, transforms) emptiness is decided first, on the reference alone:
    /// two empty references are the same, an empty and a non-empty one always differ (even a
    /// reference to a destroyed object is not empty here). Otherwise `Equals` decides; an equal
    /// value is not stored, so a vector within the tolerance keeps the old value. Callbacks run
    /// after the value is stored, in subscription order; a callback subscribed during the
    /// notification is first called on the next change.
    void SetValue(T newValue) {
        if constexpr (Detail::kIsReferenceValue<T>) {
            const bool storedEmpty = IsStoredEmpty();
            const bool newEmpty = IsEmptyArgument(newValue);
            if (storedEmpty && newEmpty) return;
            if (storedEmpty == newEmpty && Equals(newValue)) return;
            Store(std::move(newValue));
        } else {
            if (Equals(newValue)) return;
            value = std::move(newValue);
        }
        valueChanged.Raise();
    }

    [[nodiscard]] Engine::Value GetValueObject() const override { return Engine::Value(value); }
    [[nodiscard]] const std::type_info& GetValueType() const override { return typeid(T); }
    Engine::EventToken SubscribeValueChanged(std::function<void()> callback) override {
        return valueChanged.Subscribe(std::move(callback));
    }
    void UnsubscribeValueChanged(Engine::EventToken token) override { valueChanged.Unsubscribe(token); }

    void VisitFields(Engine::FieldVisitor& visit) override {
        visit.Field("value", value);
        Super::VisitFields(visit);
    }

protected:
    /// Whether the stored reference is no object at all (only asked for reference values).
    [[nodiscard]] virtual bool IsStoredEmpty() const {
        if constexpr (Detail::kIsReferenceValue<T>) {
            return IsEmptyArgument(value);
        } else {
            return false;
        }
    }
    /// Stores a reference value that `SetValue` decided is a change.
    virtual void Store(T&& newValue) { value = std::move(newValue); }

    [[nodiscard]] static bool IsEmptyArgument(const T& candidate) {
        if constexpr (std::is_same_v<T, std::string>) {
            // A text argument is always present; keys that can hold none say so on their own.
            (void)candidate;
            return false;
        } else if constexpr (Detail::kIsReferenceValue<T>) {
            return candidate.IsEmpty();
        } else {
            (void)candidate;
            return false;
        }
    }

    T value{};
    Engine::Event<> valueChanged;  // never persisted: a copied key starts unsubscribed
};

}  // namespace Valmora::Ostrel
