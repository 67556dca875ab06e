#include "rt/HeapUse.h"

#include <malloc.h>

// Present when the sanitizers' allocator runs the heap.
extern "C" size_t __sanitizer_get_current_allocated_bytes() __attribute__((weak));

namespace rt {

size_t heapBytesInUse() {
    if (__sanitizer_get_current_allocated_bytes) return __sanitizer_get_current_allocated_bytes();
    const struct mallinfo2 m = mallinfo2();
    return m.uordblks + m.hblkhd;
}

}  // namespace rt
