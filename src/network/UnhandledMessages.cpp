/*
 * Keeps one process-wide list of handler name and command number pairs, which all four methods
 * reach through the same accessor.
 */
#include "network/UnhandledMessages.h"

#include <algorithm>

namespace network {

namespace {

std::vector<UnhandledMessages::Entry>& list() {
    static std::vector<UnhandledMessages::Entry> l;
    return l;
}

}  // namespace

void UnhandledMessages::note(std::string_view handler, int ncmd) {
    auto& l = list();
    // At 4096 entries the oldest 2048 go at once, so the new one becomes number 2049 and most
    // calls shift nothing.
    if (l.size() >= kKept) l.erase(l.begin(), l.begin() + kKept / 2);
    l.push_back({std::string(handler), ncmd});
}

const std::vector<UnhandledMessages::Entry>& UnhandledMessages::entries() { return list(); }

std::size_t UnhandledMessages::count(std::string_view handler) {
    const auto& l = list();
    return static_cast<std::size_t>(
        std::count_if(l.begin(), l.end(), [&](const Entry& e) { return e.handler == handler; }));
}

void UnhandledMessages::clear() { list().clear(); }

}  // namespace network
