// How many heap allocations the program has made, as counted by the
// operator new of CountingNew.h (which one source file of the program must
// include; without it the count stays 0).
#pragma once
#include <atomic>

namespace bloom::alloc_count {

inline std::atomic<long> allocations{0};

// Heap allocations made so far by the whole program.
inline long Count() { return allocations.load(std::memory_order_relaxed); }

}  // namespace bloom::alloc_count
