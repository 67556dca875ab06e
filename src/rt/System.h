// The runtime's System facts. Memory figures are the process's resident set; the collector
// calls do nothing, since ownership is explicit.
#pragma once

#include <cstdint>

namespace rt {

class Xml;

class System {
public:
    // Resident bytes of the process (from /proc/self/statm), 0 when it cannot be read.
    static std::uint64_t totalMemory();
    static std::uint64_t privateMemory();

    static void gc() {}
    static void pauseForGCIfCollectionImminent(double imminence = 0.75) { (void)imminence; }
    static void disposeXML(const Xml&) {}
};

}  // namespace rt
