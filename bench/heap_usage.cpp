/*
 * Reads and trims heap usage through glibc's mallinfo2 and malloc_trim; elsewhere heapBytesInUse
 * returns 0 and releaseFreeHeap does nothing.
 */
#include "heap_usage.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace torvix::bench {

std::size_t heapBytesInUse() {
#if defined(__GLIBC__)
    const struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd;
#else
    return 0;
#endif
}

void releaseFreeHeap() {
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

}  // namespace torvix::bench
