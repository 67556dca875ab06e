// One zlib decompressor kept for many received frames. Setting up an inflate stream costs more
// than inflating a small message, so the stream is made once and reset before each use.
//
// inflate() writes a frame's data where the message will live and never allocates from the
// length the frame states alone: the output grows with what the stream really produces, up to
// the stated length, and whatever comes beyond it is only counted, in a small scratch buffer,
// up to a cap.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

#include "rt/ByteArray.h"

namespace network {

class ZlibInflater {
public:
    enum class Status {
        Exact,     // the stream ended after exactly the expected number of bytes
        Other,     // the stream ended cleanly after a different number of bytes
        Broken,    // not a zlib stream, damaged, or cut short
        TooLarge,  // the stream produced more than `cap` bytes; inflating stopped there
    };
    struct Result {
        Status status;
        size_t produced;  // bytes produced (only up to the point where inflating stopped)
    };

    ZlibInflater();
    ~ZlibInflater();
    ZlibInflater(const ZlibInflater&) = delete;
    ZlibInflater& operator=(const ZlibInflater&) = delete;

    // Inflates the zlib stream of n bytes at src into out from index `at`, expecting `expected`
    // bytes (expected <= cap). On Exact, out ends right after the inflated bytes; otherwise its
    // length and contents past `at` are unspecified. Output beyond `expected` goes to `scratch`,
    // which is left empty. Bytes after the end of the stream are ignored. Throws IOError when
    // zlib runs out of memory.
    Result inflate(const uint8_t* src, size_t n, rt::ByteArray& out, size_t at, size_t expected,
                   size_t cap, rt::ByteArray& scratch);

private:
    struct Stream;
    std::unique_ptr<Stream> z_;
};

}  // namespace network
