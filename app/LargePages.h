// The heap of the bloomrun program, made ready before play. A level builds
// thousands of objects on fresh memory at start; taking it from the system a
// small page at a time costs several thousand page faults per run, which a
// short headless run feels as much as its play.
#pragma once
#include <cstddef>

namespace bloom::app {

// Grows the heap once by about `bytes`, asks the system to back that part
// with large pages where it can, and keeps what is freed for the next
// scene instead of handing it back; blocks up to `bytes` (at most 32 MiB)
// come from the heap as well. Only address space is taken: memory is
// used as it is touched. Does nothing where the C library or the system has
// no such means.
void ReserveHeapInLargePages(size_t bytes);

}  // namespace bloom::app
