// Messages that reached the handler of a family whose feature is not built into the client yet.
// Such handlers note each message here and drop it; the record keeps the latest entries so a
// debug view (and a test) can see what arrived.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace network {

class UnhandledMessages {
public:
    struct Entry {
        std::string handler;
        int ncmd;
    };
    static constexpr std::size_t kKept = 4096;

    static void note(std::string_view handler, int ncmd);
    // The kept entries, oldest first.
    static const std::vector<Entry>& entries();
    // How many of the kept entries came to `handler`.
    static std::size_t count(std::string_view handler);
    static void clear();
};

}  // namespace network
