// The memory of scene objects and their components. A scene builds and frees
// thousands of them at a time (a level and its pools, again at every reload),
// of a few sizes only, so each size keeps the blocks freed before and hands
// them out again: a reload reuses what the last scene held, near together,
// without asking the heap once per object. Sizes beyond kLargest go to the
// heap. The engine runs on one thread; so does this.
#pragma once
#include <cstddef>

namespace bloom::ObjectStorage {

inline constexpr size_t kLargest = 1024;

// False in a sanitizer build: there every block comes from the heap and goes
// back to it, so that a use after free still shows (and play allocates).
bool Pooled();

void* Allocate(size_t bytes);
// `bytes` as given to Allocate.
void Free(void* p, size_t bytes) noexcept;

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
