#include "app/startup_heap.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

#if defined(__linux__) && defined(__GLIBC__)
#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>
#endif

void prepareStartupHeap()
{
#if defined(__linux__) && defined(__GLIBC__) && defined(MADV_POPULATE_WRITE)
    // Room for an expanded ROM, its data sets and the pages' pictures, with margin.
    constexpr size_t heapSize = size_t(16) << 20;
    // Blocks up to this size come from the heap instead of a mapping of their own
    // (which would start untouched again), and a free at the top of the heap does
    // not give the prepared pages back.
    mallopt(M_MMAP_THRESHOLD, int(heapSize + (size_t(1) << 20)));
    mallopt(M_TRIM_THRESHOLD, int(2 * heapSize));
    void* block = std::malloc(heapSize);
    if (!block)
        return;
    const size_t pageSize = size_t(sysconf(_SC_PAGESIZE));
    if (pageSize > 0) {
        const uintptr_t start = (uintptr_t(block) + pageSize - 1) / pageSize * pageSize;
        const uintptr_t end = (uintptr_t(block) + heapSize) / pageSize * pageSize;
        // Large pages where the system offers them on request: one entry maps 2 MiB,
        // so the first touch of the heap costs next to nothing. Then one call fills
        // every page. If the kernel knows neither, pages come one by one as before.
        madvise(reinterpret_cast<void*>(start), end - start, MADV_HUGEPAGE);
        madvise(reinterpret_cast<void*>(start), end - start, MADV_POPULATE_WRITE);
    }
    std::free(block);
#endif
}
