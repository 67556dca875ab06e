#include "network/ZlibDeflater.h"

#include <zlib.h>

#include "rt/Error.h"

namespace network {

namespace {

// Messages up to this many bytes go through a stream with a hash table of 256 heads (memory
// level 1) in place of 32,768: resetting the default stream clears its 64 KB of heads, about a
// quarter of sending a message of a few bytes. For inputs this short the bytes are those of the
// default stream: a hash chain holds fewer entries than the shortest walk zlib cuts (32), so every
// string that really matches is still found in the same order (the extra entries of a smaller
// table differ in their first three bytes and never win), and the symbol buffer (127 symbols) never fills before the end.
// Longer messages use the default stream: there the walks are cut and a smaller table can choose
// other matches.
constexpr size_t kSmallMessage = 32;
constexpr int kSmallMemLevel = 1;
constexpr int kDefaultMemLevel = 8;

[[noreturn]] void throwZlib() { throw rt::IOError("zlib could not compress the message"); }

struct Deflate {
    z_stream zs{};
    bool ready = false;

    ~Deflate() {
        if (ready) deflateEnd(&zs);
    }
    // The stream made on first use (the parameters of compress2 at the default level but the
    // memory level), else reset.
    z_stream& start(int memLevel) {
        if (!ready) {
            if (deflateInit2(&zs, Z_DEFAULT_COMPRESSION, Z_DEFLATED, MAX_WBITS, memLevel, Z_DEFAULT_STRATEGY) != Z_OK)
                throwZlib();
            ready = true;
        } else if (deflateReset(&zs) != Z_OK) {
            throwZlib();
        }
        return zs;
    }
};

}  // namespace

struct ZlibDeflater::Stream {
    Deflate small;
    Deflate full;
};

ZlibDeflater::ZlibDeflater() : z_(std::make_unique<Stream>()) {}

ZlibDeflater::~ZlibDeflater() = default;

size_t ZlibDeflater::compress(const uint8_t* src, size_t n, rt::ByteArray& out, size_t at) {
    z_stream& zs = n <= kSmallMessage ? z_->small.start(kSmallMemLevel) : z_->full.start(kDefaultMemLevel);
    const uLong bound = deflateBound(&zs, static_cast<uLong>(n));
    out.setLength(static_cast<uint32_t>(at + bound));
    zs.next_in = const_cast<Bytef*>(src);
    zs.avail_in = static_cast<uInt>(n);
    zs.next_out = out.data() + at;
    zs.avail_out = static_cast<uInt>(bound);
    if (deflate(&zs, Z_FINISH) != Z_STREAM_END) throwZlib();
    const size_t written = static_cast<size_t>(zs.total_out);
    out.setLength(static_cast<uint32_t>(at + written));
    return written;
}

}  // namespace network
