// The bytes of the heap the process holds in allocations now: what a memory bound over a run
// is measured in (a figure at a start, a peak after it), the same way with or without the
// address sanitizer, whose allocator keeps freed blocks back for a while.
#pragma once

#include <cstddef>

namespace rt {

size_t heapBytesInUse();

}  // namespace rt
