#include "support/HeapBytes.h"

#if defined(__SANITIZE_ADDRESS__)
#define VOMIRA_HEAP_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VOMIRA_HEAP_ASAN 1
#endif
#endif

#ifdef VOMIRA_HEAP_ASAN
// The sanitizer's allocator statistics (declared here: not every compiler ships the header).
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#else
#include <malloc.h>
#endif

namespace testsupport {

std::size_t heapBytes() {
#ifdef VOMIRA_HEAP_ASAN
    return __sanitizer_get_current_allocated_bytes();
#else
    const struct mallinfo2 m = mallinfo2();
    return m.uordblks + m.hblkhd;
#endif
}

}  // namespace testsupport
