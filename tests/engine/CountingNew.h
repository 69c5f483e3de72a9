// Counts every heap allocation of the program (see AllocationCount.h) by
// replacing the global operator new and delete, all their forms, with ones
// that count and then use malloc. Replacements are program-wide: include
// this header in exactly one source file of an executable. Counting costs
// one increment, so the rest of that program runs as before; the count is
// exact for allocations made on one thread at a time.
#pragma once
#include <algorithm>
#include <cstdlib>
#include <new>

#include "AllocationCount.h"

namespace bloom::alloc_count {

// A plain load and store rather than a locked add: the engine runs on one
// thread, and the count must not slow the benchmarks sharing the program.
inline void Counted() { allocations.store(allocations.load(std::memory_order_relaxed) + 1, std::memory_order_relaxed); }

inline void* Allocate(std::size_t size) {
    Counted();
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}

inline void* AllocateAligned(std::size_t size, std::align_val_t align) {
    Counted();
    const std::size_t a = std::max(std::size_t(align), sizeof(void*));
    void* p = nullptr;
    if (posix_memalign(&p, a, size ? size : 1) == 0) return p;
    throw std::bad_alloc();
}

}  // namespace bloom::alloc_count

void* operator new(std::size_t size) { return bloom::alloc_count::Allocate(size); }
void* operator new[](std::size_t size) { return bloom::alloc_count::Allocate(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    try {
        return bloom::alloc_count::Allocate(size);
    } catch (...) {
        return nullptr;
    }
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    try {
        return bloom::alloc_count::Allocate(size);
    } catch (...) {
        return nullptr;
    }
}
void* operator new(std::size_t size, std::align_val_t align) {
    return bloom::alloc_count::AllocateAligned(size, align);
}
void* operator new[](std::size_t size, std::align_val_t align) {
    return bloom::alloc_count::AllocateAligned(size, align);
}
// Every form of new above takes its memory from malloc, so free is the right
// release for all of them; GCC cannot see that through the replaced operators.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
#pragma GCC diagnostic pop
