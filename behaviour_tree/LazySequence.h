#pragma once

#include <cstddef>
#include <functional>
#include <iterator>
#include <utility>

#include "engine/core/Errors.h"

namespace Valmora::Ostrel {

/// A single-pass sequence whose items are produced as the enumeration advances.
///
/// `next` is called once per step; it stores the next item and returns true, or returns false
/// at the end. Items are read from their source as the enumeration reaches them, so the source
/// must outlive the sequence. Restarting is not supported: a second `begin()` or any `Reset()`
/// throws `Engine::NotSupportedError`; ask for a new sequence instead.
template <class T>
class LazySequence {
public:
    using Next = std::function<bool(T& item)>;

    class Iterator {
    public:
        using iterator_category = std::input_iterator_tag;
        using iterator_concept = std::input_iterator_tag;
        using value_type = T;
        using difference_type = std::ptrdiff_t;
        using reference = const T&;
        using pointer = const T*;

        Iterator() = default;

        [[nodiscard]] reference operator*() const { return owner->item; }
        [[nodiscard]] pointer operator->() const { return &owner->item; }
        Iterator& operator++() {
            if (owner && !owner->MoveNext()) owner = nullptr;
            return *this;
        }
        void operator++(int) { ++*this; }
        [[nodiscard]] friend bool operator==(const Iterator& it, std::default_sentinel_t) {
            return it.owner == nullptr;
        }

    private:
        friend class LazySequence;
        explicit Iterator(LazySequence* sequence) : owner(sequence) {}
        LazySequence* owner = nullptr;
    };

    explicit LazySequence(Next producer) : next(std::move(producer)) {}

    /// Starts the enumeration; throws `Engine::NotSupportedError` when it was already started.
    [[nodiscard]] Iterator begin() {
        if (started) Reset();
        Iterator it(this);
        if (!MoveNext()) return Iterator();
        return it;
    }
    [[nodiscard]] std::default_sentinel_t end() const { return {}; }

    /// Advances to the next item; false at the end.
    bool MoveNext() {
        started = true;
        if (done) return false;
        if (!next || !next(item)) {
            done = true;
            return false;
        }
        return true;
    }
    /// The item the last successful `MoveNext` reached.
    [[nodiscard]] const T& Current() const { return item; }

    /// Restarting is not supported: always throws `Engine::NotSupportedError`.
    [[noreturn]] void Reset() const {
        throw Engine::NotSupportedError("A lazy sequence cannot be restarted; ask for a new one.");
    }

private:
    Next next;
    T item{};
    bool started = false;
    bool done = false;
};

}  // namespace Valmora::Ostrel
