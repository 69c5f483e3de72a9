// The memory of scene objects and their components. A scene builds and frees
// thousands of them at a time (a level and its pools, again at every reload),
// of a few sizes only, so each size keeps the blocks freed before and hands
// them out again: a reload reuses what the last scene held, near together,
// without asking the heap once per object. Sizes beyond kLargest go to the
// heap. The engine runs on one thread; so does this.
#pragma once
#include <cstddef>
#include <new>

namespace bloom::ObjectStorage {

inline constexpr size_t kLargest = 1024;

namespace detail {

// A sanitizer build keeps every object on the heap, so that a use after free still shows.
#if defined(__SANITIZE_ADDRESS__)
inline constexpr bool kPooled = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
inline constexpr bool kPooled = false;
#else
inline constexpr bool kPooled = true;
#endif
#else
inline constexpr bool kPooled = true;
#endif

inline constexpr size_t kGrain = 16;  // every block is aligned for any ordinary type
inline constexpr size_t kClasses = kLargest / kGrain;

struct FreeBlock {
    FreeBlock* next;
};

// The free blocks of each size class; handing one out or taking one back is
// a few instructions, done where it is asked (tens of thousands a load).
extern FreeBlock* gFree[kClasses];

constexpr size_t ClassOf(size_t bytes) { return (bytes + kGrain - 1) / kGrain - 1; }
// Cuts a new chunk into blocks of class `k` and lists them free.
void Refill(size_t k);

}  // namespace detail

// False in a sanitizer build: there every block comes from the heap and goes
// back to it, so that a use after free still shows (and play allocates).
constexpr bool Pooled() { return detail::kPooled; }

inline void* Allocate(size_t bytes) {
    using namespace detail;
    if (!kPooled || bytes == 0 || bytes > kLargest) return ::operator new(bytes);
    const size_t k = ClassOf(bytes);
    if (!gFree[k]) Refill(k);
    FreeBlock* b = gFree[k];
    gFree[k] = b->next;
    return b;
}

// `bytes` as given to Allocate.
inline void Free(void* p, size_t bytes) noexcept {
    using namespace detail;
    if (!p) return;
    if (!kPooled || bytes == 0 || bytes > kLargest) {
        ::operator delete(p);
        return;
    }
    auto* b = static_cast<FreeBlock*>(p);
    FreeBlock*& head = gFree[ClassOf(bytes)];
    b->next = head;
    head = b;
}

// For the short lists every object keeps (its components, its children).
template <class T>
struct Allocator {
    using value_type = T;
    Allocator() = default;
    template <class U>
    Allocator(const Allocator<U>&) {}
    T* allocate(size_t n) { return static_cast<T*>(Allocate(n * sizeof(T))); }
    void deallocate(T* p, size_t n) noexcept { Free(p, n * sizeof(T)); }
    friend bool operator==(const Allocator&, const Allocator&) { return true; }
};

}  // namespace bloom::ObjectStorage
