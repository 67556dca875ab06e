/*
 * Reads and writes a small pixel container with a fixed-size header, and tests byte arrays for
 * signatures. parse() checks the header field by field, then copies the raw pixels or inflates
 * them; encode() writes the same layout, so parse() can read its result back. Malformed input and
 * refused sizes leave through bad() as rt::ArgumentError, so a caller never gets a half-filled
 * image.
 */
#include "starling/textures/AtfData.h"

#include <zlib.h>

#include <cstring>

#include "rt/Error.h"

namespace starling::textures {

namespace {

[[noreturn]] void bad(const char* why) {
    throw rt::ArgumentError(std::string("Invalid texture container: ") + why);
}

// Each byte is widened to 32 bits before its shift, so a top byte of 0x80 or more cannot shift
// into the sign bit of an int. The bytes 00 01 00 00 give 256.
uint32_t le32(const uint8_t* p) {
    return uint32_t(p[0]) | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16) | (uint32_t(p[3]) << 24);
}

void putLe32(std::vector<uint8_t>& out, uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

}  // namespace

bool AtfData::isAtfData(std::span<const uint8_t> b) {
    return b.size() >= 3 && b[0] == 'A' && b[1] == 'T' && b[2] == 'F';
}

bool AtfData::hasSignature(const rt::ByteArray* data, const char* sig) {
    if (!data || data->length() < 3) return false;
    auto b = data->bytes();
    return b[0] == uint8_t(sig[0]) && b[1] == uint8_t(sig[1]) && b[2] == uint8_t(sig[2]);
}

bool AtfData::isPngData(const rt::ByteArray* data) {
    if (!data || data->length() < 4) return false;
    auto b = data->bytes();
    return b[1] == 'P' && b[2] == 'N' && b[3] == 'G';
}

int32_t AtfData::getPngWidth(rt::ByteArray* data) {
    // The width takes bytes 16 to 19, so 20 bytes are enough. On the early return the position
    // stays where it was.
    if (!data || data->length() <= 19) return 0;
    data->setPosition(16);
    return static_cast<int32_t>(data->readUnsignedInt());
}

int32_t AtfData::getPngHeight(rt::ByteArray* data) {
    if (!data || data->length() < 24) return 0;
    data->setPosition(20);
    return static_cast<int32_t>(data->readUnsignedInt());
}

AtfData AtfData::parse(std::span<const uint8_t> b, int maxSide) {
    if (!isAtfData(b)) bad("no signature");
    if (b.size() < kHeaderSize) bad("short header");
    if (b[3] != kVersion) bad("unknown version");
    uint8_t flags = b[4];
    if (flags & ~kFlagZlib) bad("unknown flags");
    uint32_t w = le32(&b[5]), h = le32(&b[9]);
    // A limit out of range falls back to kMaxSide. The largest accepted image, 16384 x 16384, then
    // needs 2^30 bytes, which still fits a 32-bit size_t or uLong.
    if (maxSide > kMaxSide || maxSide < 1) maxSide = kMaxSide;
    if (w < 1 || h < 1 || w > uint32_t(maxSide) || h > uint32_t(maxSide)) bad("bad size");
    if (b[13] != kFormatRGBA8) bad("unknown format");
    const size_t need = size_t(w) * size_t(h) * 4;
    AtfData out;
    out.width = static_cast<int>(w);
    out.height = static_cast<int>(h);
    auto body = b.subspan(kHeaderSize);
    if (flags & kFlagZlib) {
        // zlib cannot inflate more than about 1032 bytes per input byte: a size beyond that is
        // refused before anything is allocated for it.
        if (need / 1032 > body.size() + 1) bad("damaged pixel stream");
        out.pixels.resize(need);
        uLongf destLen = static_cast<uLongf>(need);
        uLong srcLen = static_cast<uLong>(body.size());
        // uncompress2 stops at the buffer's end, so a stream longer than declared fails here.
        int rc = uncompress2(out.pixels.data(), &destLen, body.data(), &srcLen);
        // A valid stream that ends early can return Z_OK with a smaller destLen, so the length is
        // compared too.
        if (rc != Z_OK || destLen != need) bad("damaged pixel stream");
    } else {
        if (body.size() < need) bad("short pixel data");
        out.pixels.assign(body.begin(), body.begin() + static_cast<long>(need));
    }
    return out;
}

std::vector<uint8_t> AtfData::encode(int width, int height, std::span<const uint8_t> rgba, bool zlib) {
    if (width < 1 || height < 1 || width > kMaxSide || height > kMaxSide ||
        rgba.size() != size_t(width) * size_t(height) * 4)
        bad("bad size");
    std::vector<uint8_t> out = {'A', 'T', 'F', kVersion, uint8_t(zlib ? kFlagZlib : 0)};
    putLe32(out, uint32_t(width));
    putLe32(out, uint32_t(height));
    out.push_back(kFormatRGBA8);
    if (!zlib) {
        out.insert(out.end(), rgba.begin(), rgba.end());
        return out;
    }
    // compressBound gives the worst case; compress2 then lowers len to the bytes written, and only
    // those are appended.
    uLongf len = compressBound(static_cast<uLong>(rgba.size()));
    std::vector<uint8_t> packed(len);
    if (compress2(packed.data(), &len, rgba.data(), static_cast<uLong>(rgba.size()), 9) != Z_OK)
        bad("compression failed");
    out.insert(out.end(), packed.begin(), packed.begin() + static_cast<long>(len));
    return out;
}

}  // namespace starling::textures
