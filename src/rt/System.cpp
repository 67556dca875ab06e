/*
 * Both memory figures come from one reader that opens the file afresh for each call, so nothing is
 * cached.
 */
#include "rt/System.h"

#include <unistd.h>

#include <cstdio>

namespace rt {

namespace {

std::uint64_t residentBytes() {
    std::FILE* f = std::fopen("/proc/self/statm", "r");
    if (!f) return 0;
    unsigned long long size = 0, resident = 0;
    // The second number counts pages: 2560 pages of 4096 bytes make 10485760.
    int n = std::fscanf(f, "%llu %llu", &size, &resident);
    std::fclose(f);
    if (n != 2) return 0;
    long page = sysconf(_SC_PAGESIZE);
    return resident * static_cast<std::uint64_t>(page > 0 ? page : 4096);
}

}  // namespace

std::uint64_t System::totalMemory() { return residentBytes(); }
std::uint64_t System::privateMemory() { return residentBytes(); }

}  // namespace rt
