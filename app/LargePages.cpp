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
    // The request below, just past the heap's free top, grows the heap by
    // `bytes`. It is set to begin that far before a large page (the address
    // space up to there is left untouched; the C library, finding the break
    // moved, begins the heap's new top there), so that what the library
    // writes as it grows, before the large pages are asked for, lies in small
    // pages before them. (Otherwise the first megabyte or so of the level
    // would come in small pages: a few hundred faults.)
    const size_t request = mallinfo2().keepcost + 1;
    const uintptr_t start = uintptr_t(sbrk(0));
    const long pageSize = sysconf(_SC_PAGESIZE);
    if (start == uintptr_t(-1) || pageSize <= 0) return;
    const uintptr_t page = uintptr_t(pageSize);
    const uintptr_t room = (request + 64 + page - 1) / page * page;
    if (room < kLargePage) {
        const uintptr_t top = ((start + room + kLargePage - 1) & ~(kLargePage - 1)) - room;
        if (top > start && sbrk(intptr_t(top - start)) == reinterpret_cast<void*>(-1)) return;
    }
    if (!mallopt(M_TOP_PAD, size)) return;
    const uintptr_t before = uintptr_t(sbrk(0));
    // (Written to, so that the compiler keeps the request.)
    volatile char* grow = static_cast<char*>(std::malloc(request));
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
