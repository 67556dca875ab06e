// Counts every operator new of a benchmark program, so a benchmark can report its heap
// allocations per iteration. Include it in one source file of the program only: it replaces the
// global operator new and delete.
#pragma once

#include <atomic>
#include <cstdlib>
#include <new>

namespace benchsupport {
inline std::atomic<long> g_allocs{0};
}

// The replacement pair allocates with malloc and frees with free; the compiler cannot see that
// they match.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

void* operator new(std::size_t n) {
    benchsupport::g_allocs.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
// The no-throw form too: left to the runtime (the sanitizers' own), its blocks would come back
// through the free of the delete above.
void* operator new(std::size_t n, const std::nothrow_t&) noexcept {
    benchsupport::g_allocs.fetch_add(1, std::memory_order_relaxed);
    return std::malloc(n ? n : 1);
}
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
