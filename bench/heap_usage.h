#pragma once

#include <cstddef>

namespace torvix::bench {

// Bytes the C heap has handed out and not taken back (mmapped blocks
// included); 0 where the C library cannot tell.
std::size_t heapBytesInUse();

// Hands free heap memory back to the system, so the next allocations fault
// their pages in again as in a freshly started program.
void releaseFreeHeap();

}  // namespace torvix::bench
