#include "ObjectStorage.h"

#include <new>

namespace bloom::ObjectStorage {

namespace {

// A sanitizer build keeps every object on the heap, so that a use after free still shows.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kPooled = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kPooled = false;
#else
constexpr bool kPooled = true;
#endif
#else
constexpr bool kPooled = true;
#endif

constexpr size_t kGrain = 16;  // every block is aligned for any ordinary type
constexpr size_t kClasses = kLargest / kGrain;
constexpr size_t kChunkBytes = size_t(64) << 10;

struct FreeBlock {
    FreeBlock* next;
};

struct SizeClass {
    FreeBlock* free = nullptr;
};

SizeClass gClasses[kClasses];

size_t ClassOf(size_t bytes) { return (bytes + kGrain - 1) / kGrain - 1; }

// Cuts a new chunk into blocks of class `k` and lists them free. Chunks stay
// for the life of the program: the next scene takes their blocks again.
void Refill(size_t k) {
    const size_t block = (k + 1) * kGrain;
    const size_t count = kChunkBytes / block;
    char* chunk = static_cast<char*>(::operator new(count * block));
    FreeBlock* head = gClasses[k].free;
    for (size_t i = count; i-- > 0;) {
        auto* b = reinterpret_cast<FreeBlock*>(chunk + i * block);
        b->next = head;
        head = b;
    }
    gClasses[k].free = head;
}

}  // namespace

bool Pooled() { return kPooled; }

void* Allocate(size_t bytes) {
    if (!kPooled || bytes == 0 || bytes > kLargest) return ::operator new(bytes);
    const size_t k = ClassOf(bytes);
    if (!gClasses[k].free) Refill(k);
    FreeBlock* b = gClasses[k].free;
    gClasses[k].free = b->next;
    return b;
}

void Free(void* p, size_t bytes) noexcept {
    if (!p) return;
    if (!kPooled || bytes == 0 || bytes > kLargest) {
        ::operator delete(p);
        return;
    }
    auto* b = static_cast<FreeBlock*>(p);
    SizeClass& c = gClasses[ClassOf(bytes)];
    b->next = c.free;
    c.free = b;
}

}  // namespace bloom::ObjectStorage
