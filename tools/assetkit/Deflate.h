// One zlib stream (RFC 1950) of some bytes, at the best compression.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace assetkit {

class Deflate {
public:
    static std::vector<uint8_t> pack(std::span<const uint8_t> bytes);
};

}  // namespace assetkit
