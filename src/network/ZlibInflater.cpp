#include "network/ZlibInflater.h"

#include <zlib.h>

#include <algorithm>

#include "rt/Error.h"

namespace network {

struct ZlibInflater::Stream {
    z_stream zs{};
    bool ready = false;
};

namespace {

// The first output room: enough for most messages at once, never much more than the input
// could plausibly give.
constexpr size_t kFirstRoomPerInputByte = 4;
constexpr size_t kMinFirstRoom = 256;
// Room for output beyond the expected length, which is only counted.
constexpr size_t kScratchBytes = size_t{16} << 10;
// zlib counts in 32-bit units.
constexpr size_t kMaxStep = size_t{1} << 30;

[[noreturn]] void throwZlib() { throw rt::IOError("zlib could not inflate: out of memory"); }

}  // namespace

ZlibInflater::ZlibInflater() : z_(std::make_unique<Stream>()) {}

ZlibInflater::~ZlibInflater() {
    if (z_->ready) inflateEnd(&z_->zs);
}

ZlibInflater::Result ZlibInflater::inflate(const uint8_t* src, size_t n, rt::ByteArray& out,
                                           size_t at, size_t expected, size_t cap,
                                           rt::ByteArray& scratch) {
    z_stream& zs = z_->zs;
    if (!z_->ready) {
        if (inflateInit(&zs) != Z_OK) throwZlib();
        z_->ready = true;
    } else if (inflateReset(&zs) != Z_OK) {
        throwZlib();
    }

    size_t room = std::min(expected, std::max(kMinFirstRoom, n * kFirstRoomPerInputByte));
    out.setLength(static_cast<uint32_t>(at + room));
    // Most frames: all of the input and all of the stated length in one call.
    if (room == expected && n <= kMaxStep && expected <= kMaxStep) {
        zs.next_in = const_cast<Bytef*>(src);
        zs.avail_in = static_cast<uInt>(n);
        zs.next_out = out.data() + at;
        zs.avail_out = static_cast<uInt>(expected);
        if (::inflate(&zs, Z_FINISH) == Z_STREAM_END) {
            const size_t produced = expected - zs.avail_out;
            return {produced == expected ? Status::Exact : Status::Other, produced};
        }
        // More than stated, damaged or cut short: the careful way below decides, from the start.
        if (inflateReset(&zs) != Z_OK) throwZlib();
    }
    size_t done = 0;      // bytes written into out
    size_t counted = 0;   // bytes beyond `expected`, written into scratch and dropped
    bool overflow = false;

    const uint8_t* in = src;
    size_t inLeft = n;
    zs.next_in = const_cast<Bytef*>(in);
    zs.avail_in = 0;
    Result result{Status::Broken, 0};
    for (;;) {
        // Give zlib the next piece of input (all of it, in steps zlib can count).
        if (zs.avail_in == 0 && inLeft > 0) {
            const size_t step = std::min(inLeft, kMaxStep);
            zs.next_in = const_cast<Bytef*>(in);
            zs.avail_in = static_cast<uInt>(step);
            in += step;
            inLeft -= step;
        }
        // Then room for output: the message first, growing towards `expected`, then scratch.
        if (!overflow) {
            if (done == room && room < expected) {
                room = std::min(expected, room * 2);
                out.setLength(static_cast<uint32_t>(at + room));
            }
            if (done == room) {
                overflow = true;
                scratch.setLength(static_cast<uint32_t>(kScratchBytes));
            }
        }
        size_t give;
        if (!overflow) {
            give = std::min(room - done, kMaxStep);
            zs.next_out = out.data() + at + done;
        } else {
            give = kScratchBytes;
            zs.next_out = scratch.data();
        }
        zs.avail_out = static_cast<uInt>(give);

        // Z_FINISH once all input is given: zlib then skips keeping its window for a stream
        // that ends in this call.
        const int r = ::inflate(&zs, inLeft == 0 ? Z_FINISH : Z_NO_FLUSH);
        const size_t wrote = give - zs.avail_out;
        if (overflow) {
            counted += wrote;
        } else {
            done += wrote;
        }
        const size_t total = done + counted;
        if (total > cap) {
            result = {Status::TooLarge, total};
            break;
        }
        if (r == Z_STREAM_END) {
            result = {total == expected ? Status::Exact : Status::Other, total};
            break;
        }
        if (r == Z_MEM_ERROR) {
            scratch.setLength(0);
            throwZlib();
        }
        if (r == Z_OK) continue;
        // No progress: with output room left, the input ended before the stream did.
        if (r == Z_BUF_ERROR && zs.avail_out == 0) continue;
        result = {Status::Broken, total};
        break;
    }
    if (overflow) scratch.setLength(0);
    if (result.status == Status::Exact && out.size() != at + expected) {
        out.setLength(static_cast<uint32_t>(at + expected));
    }
    return result;
}

}  // namespace network
