#include "ObjectStorage.h"

namespace bloom::ObjectStorage::detail {

namespace {

constexpr size_t kChunkBytes = size_t(64) << 10;

}  // namespace

FreeBlock* gFree[kClasses];

// Chunks stay for the life of the program: the next scene takes their blocks again.
void Refill(size_t k) {
    const size_t block = (k + 1) * kGrain;
    const size_t count = kChunkBytes / block;
    char* chunk = static_cast<char*>(::operator new(count * block));
    FreeBlock* head = gFree[k];
    for (size_t i = count; i-- > 0;) {
        auto* b = reinterpret_cast<FreeBlock*>(chunk + i * block);
        b->next = head;
        head = b;
    }
    gFree[k] = head;
}

}  // namespace bloom::ObjectStorage::detail
