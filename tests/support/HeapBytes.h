// The bytes the process has allocated on its heap and not yet freed: what a test compares before
// and after a run to bound the memory it kept. Under AddressSanitizer its allocator's count
// (freed blocks waiting in its quarantine are not counted), else the C library's.
#pragma once

#include <cstddef>

namespace testsupport {

std::size_t heapBytes();

}  // namespace testsupport
