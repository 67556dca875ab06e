#include "network/ZlibDeflater.h"

#include <zlib.h>

#include "rt/Error.h"

namespace network {

struct ZlibDeflater::Stream {
    z_stream zs{};
    bool ready = false;
};

namespace {

[[noreturn]] void throwZlib() { throw rt::IOError("zlib could not compress the message"); }

}  // namespace

ZlibDeflater::ZlibDeflater() : z_(std::make_unique<Stream>()) {}

ZlibDeflater::~ZlibDeflater() {
    if (z_->ready) deflateEnd(&z_->zs);
}

size_t ZlibDeflater::compress(const uint8_t* src, size_t n, rt::ByteArray& out, size_t at) {
    z_stream& zs = z_->zs;
    if (!z_->ready) {
        // The parameters of compress2 at the default level.
        if (deflateInit2(&zs, Z_DEFAULT_COMPRESSION, Z_DEFLATED, MAX_WBITS, 8,
                         Z_DEFAULT_STRATEGY) != Z_OK) {
            throwZlib();
        }
        z_->ready = true;
    } else if (deflateReset(&zs) != Z_OK) {
        throwZlib();
    }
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
