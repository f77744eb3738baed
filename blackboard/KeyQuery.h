#pragma once

#include <string>
#include <typeinfo>

#include "blackboard/Comparers.h"
#include "blackboard/Key.h"
#include "blackboard/KeyTypeMismatchError.h"
#include "engine/core/Field.h"
#include "engine/core/Object.h"

namespace Valmora::Ostrel {

/// A designer-configured test of one key's value: "Health is less than 10", "Target is set".
///
/// Queries are owned by the node that holds them (an inline field, so copying the node copies
/// the query) and hold only what the designer configured; the caller passes the key on every
/// call, which keeps one query usable with each runner's own keys. Evaluating a query allocates
/// nothing.
class KeyQuery : public Engine::Object {
    ENGINE_OBJECT(KeyQuery, Engine::Object)

public:
    /// Tests `key`. Throws `KeyTypeMismatchError` when `key` is null or of a class this query
    /// was not made for.
    [[nodiscard]] virtual bool Result(const Key* key) const = 0;
    /// The text the editor shows on the owning node; empty for a null key.
    [[nodiscard]] virtual std::string GetDescription(const Key* key) const;
    /// The class of the keys this query can test (they may also derive from it).
    [[nodiscard]] virtual const Engine::TypeInfo& GetKeyClass() const { return Key::StaticType(); }
};

/// Throws the query's key-class mismatch error. Out of line so the typed templates stay small.
[[noreturn]] void ThrowKeyQueryTypeMismatch();

/// A query made for keys of class `TKey` or any class derived from it (so a query for
/// `TransformKey` also accepts a `SelfKey`).
template <class TKey>
class TypedKeyQuery : public KeyQuery {
public:
    using Super = KeyQuery;
    using KeyType = TKey;

    /// Forwards to the typed `Result` after checking the key's class.
    [[nodiscard]] bool Result(const Key* key) const final {
        // The exact class is the usual case: read from the key's virtual table, it costs no call.
        // Only another class walks the class chain.
        if (!key || (typeid(*key) != typeid(TKey) && !key->template IsA<TKey>())) {
            ThrowKeyQueryTypeMismatch();
        }
        return Result(static_cast<const TKey&>(*key));
    }
    /// Tests a key already known to be a `TKey`.
    [[nodiscard]] virtual bool Result(const TKey& key) const = 0;
    [[nodiscard]] const Engine::TypeInfo& GetKeyClass() const override { return TKey::StaticType(); }
};

/// A query that compares a number taken from the key with a configured number.
template <class TKey>
class NumberQuery : public TypedKeyQuery<TKey> {
public:
    using Super = TypedKeyQuery<TKey>;
    using Super::Result;

    [[nodiscard]] NumberComparer GetNumberComparer() const { return comparer; }

    [[nodiscard]] bool Result(const TKey& key) const final { return CompareNumber(key, comparer); }
    /// `key`'s number (its value, or a distance) compared by `numberComparer` with the query's.
    [[nodiscard]] virtual bool CompareNumber(const TKey& key, NumberComparer numberComparer) const = 0;

    void VisitFields(Engine::FieldVisitor& visit) override {
        visit.Field("comparer", comparer);
        Super::VisitFields(visit);
    }

protected:
    NumberQuery() = default;
    explicit NumberQuery(NumberComparer initial) : comparer(initial) {}

    NumberComparer comparer = NumberComparer::IsEqualTo;
};

}  // namespace Valmora::Ostrel
