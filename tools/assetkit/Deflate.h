// One zlib stream (RFC 1950) of some bytes, at the best compression unless told a level
// (1 fastest … 9 best).
#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace assetkit {

class Deflate {
public:
    static std::vector<uint8_t> pack(std::span<const uint8_t> bytes, int level = 9);
};

}  // namespace assetkit
