#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <iterator>
#include <memory>
#include <new>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Assert.h"

namespace Engine {

namespace Detail {
/// Room for `N` elements of `T` inside an `InlineVector`; none at all for `N` = 0.
template <class T, std::size_t N>
struct InlineStorage {
    alignas(T) unsigned char bytes[N * sizeof(T)];
    T* Items() noexcept { return std::launder(reinterpret_cast<T*>(bytes)); }
};
template <class T>
struct InlineStorage<T, 0> {
    T* Items() noexcept { return nullptr; }
};
}  // namespace Detail

/// A vector that keeps its first `N` elements inside itself and only goes to the heap beyond
/// that.
///
/// For the short lists an object owns and reads on every frame (a node's children, a node's
/// decorators): the elements sit next to the owner's other fields instead of behind a pointer to
/// a block of their own, so reading them costs no extra cache miss, and copying the owner makes
/// no allocation for them. The interface is the part of `std::vector`'s that such lists use;
/// iterators are plain pointers and are invalidated as `std::vector`'s are.
///
/// With `N` = 0 it is a vector two words wide, for lists that are usually empty (a node's
/// services): the owner's fields after it stay close to those before.
///
/// The element type must be nothrow-movable (the lists hold pointers and handles).
template <class T, std::size_t N>
class InlineVector {
    static_assert(std::is_nothrow_move_constructible_v<T>, "elements are moved without a way back");

public:
    using value_type = T;
    using size_type = std::size_t;
    using difference_type = std::ptrdiff_t;
    using reference = T&;
    using const_reference = const T&;
    using pointer = T*;
    using const_pointer = const T*;
    using iterator = T*;
    using const_iterator = const T*;
    using reverse_iterator = std::reverse_iterator<iterator>;
    using const_reverse_iterator = std::reverse_iterator<const_iterator>;

    InlineVector() noexcept = default;
    InlineVector(std::initializer_list<T> items) { Append(items.begin(), items.end()); }
    template <class It, class = std::enable_if_t<!std::is_integral_v<It>>>
    InlineVector(It first, It last) {
        Append(first, last);
    }
    explicit InlineVector(size_type count) { resize(count); }
    // Converts implicitly, as a list literal does, so code written for `std::vector` still reads.
    InlineVector(const std::vector<T>& items) {  // NOLINT(google-explicit-constructor)
        Append(items.begin(), items.end());
    }
    InlineVector(const InlineVector& other) { Append(other.begin(), other.end()); }
    InlineVector(InlineVector&& other) noexcept { TakeFrom(other); }
    ~InlineVector() { Release(); }

    InlineVector& operator=(const InlineVector& other) {
        if (this != &other) {
            clear();
            Append(other.begin(), other.end());
        }
        return *this;
    }
    InlineVector& operator=(InlineVector&& other) noexcept {
        if (this != &other) {
            Release();
            items = InlineItems();
            count = 0;
            capacityCount = N;
            TakeFrom(other);
        }
        return *this;
    }
    InlineVector& operator=(std::initializer_list<T> list) {
        clear();
        Append(list.begin(), list.end());
        return *this;
    }

    [[nodiscard]] iterator begin() noexcept { return items; }
    [[nodiscard]] const_iterator begin() const noexcept { return items; }
    [[nodiscard]] const_iterator cbegin() const noexcept { return items; }
    [[nodiscard]] iterator end() noexcept { return items + count; }
    [[nodiscard]] const_iterator end() const noexcept { return items + count; }
    [[nodiscard]] const_iterator cend() const noexcept { return items + count; }
    [[nodiscard]] reverse_iterator rbegin() noexcept { return reverse_iterator(end()); }
    [[nodiscard]] const_reverse_iterator rbegin() const noexcept { return const_reverse_iterator(end()); }
    [[nodiscard]] reverse_iterator rend() noexcept { return reverse_iterator(begin()); }
    [[nodiscard]] const_reverse_iterator rend() const noexcept { return const_reverse_iterator(begin()); }

    [[nodiscard]] bool empty() const noexcept { return count == 0; }
    [[nodiscard]] size_type size() const noexcept { return count; }
    [[nodiscard]] size_type capacity() const noexcept { return capacityCount; }
    [[nodiscard]] T* data() noexcept { return items; }
    [[nodiscard]] const T* data() const noexcept { return items; }

    [[nodiscard]] T& operator[](size_type index) noexcept {
        ENGINE_ASSERT(index < count, "InlineVector index out of range");
        return items[index];
    }
    [[nodiscard]] const T& operator[](size_type index) const noexcept {
        ENGINE_ASSERT(index < count, "InlineVector index out of range");
        return items[index];
    }
    [[nodiscard]] T& front() noexcept { return (*this)[0]; }
    [[nodiscard]] const T& front() const noexcept { return (*this)[0]; }
    [[nodiscard]] T& back() noexcept { return (*this)[count - 1]; }
    [[nodiscard]] const T& back() const noexcept { return (*this)[count - 1]; }

    void reserve(size_type wanted) {
        if (wanted > capacityCount) Grow(wanted);
    }
    /// Moves the elements back inside when they fit, or into a block of exactly their number.
    void shrink_to_fit() {
        if (items == InlineItems() || count == capacityCount) return;
        T* old = items;
        const size_type oldCapacity = capacityCount;
        if (count <= N) {
            items = InlineItems();
            capacityCount = N;
        } else {
            items = Allocate(count);
            capacityCount = static_cast<std::uint32_t>(count);
        }
        MoveElements(old, count, items);
        Deallocate(old, oldCapacity);
    }

    template <class... Args>
    T& emplace_back(Args&&... args) {
        if (count == capacityCount) {
            // Build the element first: `args` may refer to an element of this vector.
            T item(std::forward<Args>(args)...);
            Grow(NextCapacity(count + 1));
            ::new (static_cast<void*>(items + count)) T(std::move(item));
        } else {
            ::new (static_cast<void*>(items + count)) T(std::forward<Args>(args)...);
        }
        return items[count++];
    }
    void push_back(const T& item) { emplace_back(item); }
    void push_back(T&& item) { emplace_back(std::move(item)); }
    void pop_back() noexcept {
        ENGINE_ASSERT(count > 0, "pop_back on an empty InlineVector");
        items[--count].~T();
    }

    iterator insert(const_iterator position, T item) {
        const auto index = static_cast<size_type>(position - items);
        emplace_back(std::move(item));
        std::rotate(items + index, items + count - 1, items + count);
        return items + index;
    }
    template <class It, class = std::enable_if_t<!std::is_integral_v<It>>>
    iterator insert(const_iterator position, It first, It last) {
        const auto index = static_cast<size_type>(position - items);
        const size_type before = count;
        Append(first, last);
        std::rotate(items + index, items + before, items + count);
        return items + index;
    }
    iterator erase(const_iterator position) { return erase(position, position + 1); }
    iterator erase(const_iterator first, const_iterator last) {
        auto* from = const_cast<T*>(first);
        auto* to = const_cast<T*>(last);
        if (from == to) return from;
        T* newEnd = std::move(to, end(), from);
        for (T* it = newEnd; it != end(); ++it) it->~T();
        count = static_cast<std::uint32_t>(newEnd - items);
        return from;
    }
    void clear() noexcept {
        for (size_type i = 0; i < count; ++i) items[i].~T();
        count = 0;
    }
    void resize(size_type wanted) {
        if (wanted < count) {
            erase(begin() + wanted, end());
            return;
        }
        reserve(wanted);
        while (count < wanted) {
            ::new (static_cast<void*>(items + count)) T();
            ++count;
        }
    }
    void swap(InlineVector& other) noexcept {
        InlineVector temporary(std::move(other));
        other = std::move(*this);
        *this = std::move(temporary);
    }

    friend bool operator==(const InlineVector& a, const InlineVector& b) {
        return std::equal(a.begin(), a.end(), b.begin(), b.end());
    }

private:
    T* InlineItems() noexcept { return storage.Items(); }

    static T* Allocate(size_type capacity) {
        return static_cast<T*>(::operator new(capacity * sizeof(T), std::align_val_t(alignof(T))));
    }
    void Deallocate(T* block, size_type capacity) noexcept {
        if (block == InlineItems()) return;
        ::operator delete(block, capacity * sizeof(T), std::align_val_t(alignof(T)));
    }
    static void MoveElements(T* from, size_type number, T* to) noexcept {
        for (size_type i = 0; i < number; ++i) {
            ::new (static_cast<void*>(to + i)) T(std::move(from[i]));
            from[i].~T();
        }
    }
    [[nodiscard]] size_type NextCapacity(size_type needed) const {
        return std::max<size_type>(needed, static_cast<size_type>(capacityCount) * 2);
    }
    void Grow(size_type wanted) {
        T* block = Allocate(wanted);
        MoveElements(items, count, block);
        Deallocate(items, capacityCount);
        items = block;
        capacityCount = static_cast<std::uint32_t>(wanted);
    }
    template <class It>
    void Append(It first, It last) {
        if constexpr (std::is_base_of_v<std::forward_iterator_tag,
                                        typename std::iterator_traits<It>::iterator_category>) {
            reserve(count + static_cast<size_type>(std::distance(first, last)));
        }
        for (; first != last; ++first) emplace_back(*first);
    }
    void Release() noexcept {
        clear();
        Deallocate(items, capacityCount);
    }
    void TakeFrom(InlineVector& other) noexcept {
        if (other.items == other.InlineItems()) {
            MoveElements(other.items, other.count, items);
            count = other.count;
            other.count = 0;
            return;
        }
        items = other.items;
        count = other.count;
        capacityCount = other.capacityCount;
        other.items = other.InlineItems();
        other.count = 0;
        other.capacityCount = N;
    }

    T* items = InlineItems();
    std::uint32_t count = 0;
    std::uint32_t capacityCount = N;
    [[no_unique_address]] Detail::InlineStorage<T, N> storage;
};

}  // namespace Engine
