/*
 * Compresses in one call into a buffer of zlib's worst-case size.
 */
#include "assetkit/Deflate.h"

#include <zlib.h>

#include <algorithm>

#include "rt/Error.h"

namespace assetkit {

std::vector<uint8_t> Deflate::pack(std::span<const uint8_t> in, int level) {
    uLongf n = compressBound(static_cast<uLong>(in.size()));
    std::vector<uint8_t> out(n);
    if (compress2(out.data(), &n, in.data(), static_cast<uLong>(in.size()), std::clamp(level, 1, 9)) != Z_OK)
        throw rt::Error("zlib failed");
    // compress2 has replaced the capacity in n with the length written.
    out.resize(n);
    return out;
}

}  // namespace assetkit
