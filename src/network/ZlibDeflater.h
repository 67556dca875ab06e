// One zlib compressor kept for many messages. Setting up a deflate stream costs more than
// compressing a small message, so the stream is made once and reset before each use; a reset
// stream gives exactly the bytes of a fresh one (compress2 at the default level).
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

#include "rt/ByteArray.h"

namespace network {

class ZlibDeflater {
public:
    ZlibDeflater();
    ~ZlibDeflater();
    ZlibDeflater(const ZlibDeflater&) = delete;
    ZlibDeflater& operator=(const ZlibDeflater&) = delete;

    // Writes the zlib stream (header, deflate data at the default level, Adler-32 trailer) of
    // n bytes at src into out from index `at`, and cuts out to end right after it. Answers the
    // number of compressed bytes. Throws IOError when zlib fails (out of memory).
    size_t compress(const uint8_t* src, size_t n, rt::ByteArray& out, size_t at);

private:
    struct Stream;
    std::unique_ptr<Stream> z_;
};

}  // namespace network
