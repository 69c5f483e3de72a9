#include "LargePages.h"

#if defined(__GLIBC__) && defined(__linux__)
#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#endif

namespace bloom::app {

#if defined(__GLIBC__) && defined(__linux__) && defined(MADV_HUGEPAGE)

void ReserveHeapInLargePages(size_t bytes) {
    constexpr uintptr_t kLargePage = uintptr_t(2) << 20;
    constexpr int kDefaultTopPad = 128 << 10;
    const int size = int(bytes);
    // What is freed stays with the program, and large blocks come from the
    // heap too: a scene reload takes them again without faulting them in anew.
    if (!mallopt(M_TRIM_THRESHOLD, size * 2) || !mallopt(M_MMAP_THRESHOLD, size)) return;
    // One request just past the heap's free top grows the heap by `bytes`.
    if (!mallopt(M_TOP_PAD, size)) return;
    const uintptr_t before = uintptr_t(sbrk(0));
    // (Written to, so that the compiler keeps the request.)
    volatile char* grow = static_cast<char*>(std::malloc(mallinfo2().keepcost + 1));
    if (grow) grow[0] = 0;
    const uintptr_t after = uintptr_t(sbrk(0));
    std::free(const_cast<char*>(grow));
    mallopt(M_TOP_PAD, kDefaultTopPad);
    if (before == uintptr_t(-1) || after <= before) return;
    const uintptr_t begin = (before + kLargePage - 1) & ~(kLargePage - 1);
    const uintptr_t end = after & ~(kLargePage - 1);
    if (end > begin) madvise(reinterpret_cast<void*>(begin), end - begin, MADV_HUGEPAGE);
}

#else

void ReserveHeapInLargePages(size_t) {}

#endif

}  // namespace bloom::app
