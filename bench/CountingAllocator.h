#pragma once

// Replaces the global allocation functions with counting versions, so a benchmark can report how
// many allocations (and bytes) its measured work made. Include it in exactly one source file of
// a benchmark program.

#include <atomic>
#include <cstddef>
#include <cstdlib>
#include <new>

#include <malloc.h>

namespace {

std::atomic<std::size_t> gAllocations{0};
// Set on a thread whose allocations are not the measured work's (a consumer beside it): they are
// held, but not counted as made.
thread_local bool gUncountedThread = false;
std::atomic<std::size_t> gAllocatedBytes{0};
std::atomic<std::ptrdiff_t> gLiveBytes{0};

// Blocks come straight from malloc, so the counting does not change the heap's layout (and with
// it the cache behaviour being measured). Live bytes are the blocks' usable sizes: what the
// program really holds.
void* CountedAllocate(std::size_t size, std::size_t alignment) {
    void* block = alignment > alignof(std::max_align_t)
                      ? std::aligned_alloc(alignment, (size + alignment - 1) / alignment * alignment)
                      : std::malloc(size == 0 ? 1 : size);
    if (!block) throw std::bad_alloc();
    if (!gUncountedThread) {
        gAllocations.fetch_add(1, std::memory_order_relaxed);
        gAllocatedBytes.fetch_add(size, std::memory_order_relaxed);
    }
    gLiveBytes.fetch_add(static_cast<std::ptrdiff_t>(malloc_usable_size(block)), std::memory_order_relaxed);
    return block;
}

void CountedFree(void* block, std::size_t alignment) noexcept {
    (void)alignment;
    if (!block) return;
    gLiveBytes.fetch_sub(static_cast<std::ptrdiff_t>(malloc_usable_size(block)), std::memory_order_relaxed);
    std::free(block);
}

}  // namespace

void* operator new(std::size_t size) {
    return CountedAllocate(size, 0);
}
void* operator new[](std::size_t size) {
    return CountedAllocate(size, 0);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    try {
        return CountedAllocate(size, 0);
    } catch (...) {
        return nullptr;
    }
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    try {
        return CountedAllocate(size, 0);
    } catch (...) {
        return nullptr;
    }
}
void* operator new(std::size_t size, std::align_val_t align) {
    return CountedAllocate(size, static_cast<std::size_t>(align));
}
void* operator new[](std::size_t size, std::align_val_t align) {
    return CountedAllocate(size, static_cast<std::size_t>(align));
}
void operator delete(void* p) noexcept {
    CountedFree(p, 0);
}
void operator delete[](void* p) noexcept {
    CountedFree(p, 0);
}
void operator delete(void* p, std::size_t) noexcept {
    CountedFree(p, 0);
}
void operator delete[](void* p, std::size_t) noexcept {
    CountedFree(p, 0);
}
void operator delete(void* p, const std::nothrow_t&) noexcept {
    CountedFree(p, 0);
}
void operator delete[](void* p, const std::nothrow_t&) noexcept {
    CountedFree(p, 0);
}
void operator delete(void* p, std::align_val_t align) noexcept {
    CountedFree(p, static_cast<std::size_t>(align));
}
void operator delete[](void* p, std::align_val_t align) noexcept {
    CountedFree(p, static_cast<std::size_t>(align));
}
void operator delete(void* p, std::size_t, std::align_val_t align) noexcept {
    CountedFree(p, static_cast<std::size_t>(align));
}
void operator delete[](void* p, std::size_t, std::align_val_t align) noexcept {
    CountedFree(p, static_cast<std::size_t>(align));
}
