#pragma once

#include <cstddef>
#include <iterator>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "blackboard/Key.h"
#include "engine/core/Object.h"

namespace Valmora::Ostrel {

class Blackboard;

/// Name → key map built from a blackboard by the binding rule; see `BuildKeyNameMap`.
using KeyNameMap = std::unordered_map<std::string, std::shared_ptr<Key>>;

/// The keys a blackboard sees, produced lazily: the root-most ancestor's keys first, then each
/// descendant's down to the blackboard itself, each in list order.
///
/// A sequence is enumerated once. Calling `begin()` a second time, or `Reset()`, throws
/// `Engine::NotSupportedError`; ask the blackboard for a new sequence instead. Nothing is
/// copied or allocated: the sequence reads the blackboards' lists as it advances, so the
/// blackboard (and its parents) must outlive it, and a key added to a list that the
/// enumeration has not passed yet is seen. Empty entries of a list are skipped.
class KeySequence {
public:
    class Iterator {
    public:
        using iterator_category = std::input_iterator_tag;
        using iterator_concept = std::input_iterator_tag;
        using value_type = std::shared_ptr<Key>;
        using difference_type = std::ptrdiff_t;
        using reference = const std::shared_ptr<Key>&;
        using pointer = const std::shared_ptr<Key>*;

        Iterator() = default;

        [[nodiscard]] reference operator*() const;
        [[nodiscard]] pointer operator->() const { return &**this; }
        Iterator& operator++();
        void operator++(int) { ++*this; }
        [[nodiscard]] friend bool operator==(const Iterator& it, std::default_sentinel_t) {
            return it.current == nullptr;
        }

    private:
        friend class KeySequence;
        explicit Iterator(const Blackboard& start);
        void Settle();

        const Blackboard* leaf = nullptr;
        const Blackboard* current = nullptr;  // null once past the end
        std::size_t index = 0;
    };

    explicit KeySequence(const Blackboard& blackboard) : blackboard(&blackboard) {}

    /// Starts the enumeration; throws `Engine::NotSupportedError` when it was already started.
    [[nodiscard]] Iterator begin();
    [[nodiscard]] std::default_sentinel_t end() const { return {}; }
    /// Restarting is not supported: always throws `Engine::NotSupportedError`.
    [[noreturn]] void Reset() const;

private:
    const Blackboard* blackboard;
    bool started = false;
};

/// The memory a behaviour tree reads and writes: an ordered list of named keys and an optional
/// parent blackboard whose keys it also sees.
///
/// A blackboard asset is never used at run time directly: each runner works on its own
/// `Clone()`, which shares only the synced keys. Lookups by name are exact and case-sensitive;
/// the `Try...` lookups never fail, only the indexer throws. Parent chains must not loop;
/// `SetParent` refuses a parent that would make one.
class Blackboard : public Engine::Object {
    ENGINE_OBJECT(Blackboard, Engine::Object)

public:
    using KeyList = std::vector<std::shared_ptr<Key>>;

    Blackboard() = default;
    ~Blackboard() override;

    /// Parent's keys first (recursively), then this blackboard's own keys; lazily produced.
    [[nodiscard]] KeySequence Keys() const { return KeySequence(*this); }
    /// A new list: this blackboard's own keys in order, then the parent's `GetAllKeys()`.
    /// Duplicate names (and objects) remain.
    [[nodiscard]] KeyList GetAllKeys() const;
    /// Name → key by the binding rule: walking `Keys()`, a later key replaces an earlier one of
    /// the same name, so an own key shadows an ancestor's.
    [[nodiscard]] KeyNameMap GetAllLocalKeys() const;

    /// The first own key named `name` (parents are not searched); false and none otherwise.
    bool TryGetKey(std::string_view name, std::shared_ptr<Key>& key) const;
    /// As `TryGetKey`, but only when that key's class is exactly `T` (a subclass does not count,
    /// and no later key of the same name is tried).
    template <class T>
    bool TryGetKey(std::string_view name, std::shared_ptr<T>& key) const {
        return ExactlyAs(FindOwn(name), key);
    }
    /// The first key named `name` in `Keys()` order: an ancestor's key wins over an own key.
    bool TryFindKey(std::string_view name, std::shared_ptr<Key>& key) const;
    /// As `TryFindKey`, but only when that key's class is exactly `T`.
    template <class T>
    bool TryFindKey(std::string_view name, std::shared_ptr<T>& key) const {
        return ExactlyAs(FindInChain(name), key);
    }
    /// Whether a key named `name` is among the own keys, or with `includeParents` among `Keys()`.
    [[nodiscard]] bool Contains(std::string_view name, bool includeParents) const;
    /// The first own key named `name`; throws `Engine::KeyNotFoundError` when there is none.
    /// The error's message is the fixed "Key with [...] not found in ... blackboard."; its hint
    /// lists the keys there are (`DescribeKeysFor`).
    [[nodiscard]] const std::shared_ptr<Key>& operator[](std::string_view name) const;

    /// For a message about `missing`, a key this blackboard lacks: "keys: A, B, C" (the own keys,
    /// or with `includeParents` every key of `Keys()`, each name once, in that order, "none" for an
    /// empty blackboard), then the nearest of them to `missing` ("; did you mean \"B\"?").
    [[nodiscard]] std::string DescribeKeysFor(std::string_view missing, bool includeParents) const;

    /// A run-time copy: same name; synced keys are the same objects, every other key is a new
    /// key of the same class with the same name and default everything else; the parent chain
    /// is cloned the same way.
    [[nodiscard]] std::shared_ptr<Blackboard> Clone() const;
    /// True when `other` is this blackboard or one of its ancestors (identity).
    [[nodiscard]] bool IsNested(const Blackboard* other) const;
    [[nodiscard]] bool IsNested(const std::shared_ptr<Blackboard>& other) const {
        return IsNested(other.get());
    }

    /// Appends `key`; a duplicate name or object is accepted.
    void AddKey(std::shared_ptr<Key> key) { keys.push_back(std::move(key)); }
    /// Removes the first occurrence of `key` (by identity); nothing when absent.
    void DeleteKey(const Key* key);
    void DeleteKey(const std::shared_ptr<Key>& key) { DeleteKey(key.get()); }

    /// The own key list itself, not a copy.
    [[nodiscard]] KeyList& GetKeys() { return keys; }
    [[nodiscard]] const KeyList& GetKeys() const { return keys; }
    void SetKeys(KeyList list) { keys = std::move(list); }

    [[nodiscard]] const std::shared_ptr<Blackboard>& GetParent() const { return parent; }
    /// Throws `Engine::InvalidOperationError` when `newParent` is this blackboard or has it as
    /// an ancestor: every walk up the chain would never end.
    void SetParent(std::shared_ptr<Blackboard> newParent);

    void VisitFields(Engine::FieldVisitor& visit) override;

private:
    friend class KeySequence;

    [[nodiscard]] const std::shared_ptr<Key>* FindOwn(std::string_view name) const;
    [[nodiscard]] const std::shared_ptr<Key>* FindInChain(std::string_view name) const;

    template <class T>
    static bool ExactlyAs(const std::shared_ptr<Key>* found, std::shared_ptr<T>& key) {
        if (found && (*found)->template IsExactly<T>()) {
            key = std::static_pointer_cast<T>(*found);
            return true;
        }
        key.reset();
        return false;
    }

    KeyList keys;
    std::shared_ptr<Blackboard> parent;
};

}  // namespace Valmora::Ostrel
