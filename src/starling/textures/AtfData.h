// Our texture container behind the "ATF" signature. Layout (integers little-endian):
//
//   offset 0   3 bytes  "ATF"
//   offset 3   1 byte   version, 1
//   offset 4   1 byte   flags: bit 0 set when the pixels are one zlib stream
//   offset 5   4 bytes  width in pixels, 1..16384
//   offset 9   4 bytes  height in pixels, 1..16384
//   offset 13  1 byte   format: 0 = RGBA8, straight alpha
//   offset 14           the pixels, row by row, width * height * 4 bytes (or their zlib stream)
//
// Bytes after the pixels are ignored. Anything else is refused with ArgumentError.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "rt/ByteArray.h"

namespace starling::textures {

class AtfData {
public:
    static constexpr size_t kHeaderSize = 14;
    static constexpr uint8_t kVersion = 1;
    static constexpr uint8_t kFlagZlib = 1;
    static constexpr uint8_t kFormatRGBA8 = 0;
    static constexpr int kMaxSide = 16384;

    int width = 0;
    int height = 0;
    uint8_t format = kFormatRGBA8;
    std::vector<uint8_t> pixels;

    // Reads a container; ArgumentError for anything malformed or a side above maxSide.
    static AtfData parse(std::span<const uint8_t> bytes, int maxSide = kMaxSide);
    // Writes one, zlib-packed when asked.
    static std::vector<uint8_t> encode(int width, int height, std::span<const uint8_t> rgba,
                                       bool zlib = false);

    // Signature tests; the byte array's position is not used or moved.
    static bool isAtfData(std::span<const uint8_t> bytes);
    static bool isAtfData(const rt::ByteArray* data) { return data && isAtfData(data->bytes()); }
    static bool isVNFData(const rt::ByteArray* data) { return hasSignature(data, "VNF"); }
    static bool isVMFData(const rt::ByteArray* data) { return hasSignature(data, "VMF"); }
    static bool isVSFData(const rt::ByteArray* data) { return hasSignature(data, "VSF"); }
    // Bytes 1 to 3 spell "PNG".
    static bool isPngData(const rt::ByteArray* data);
    // The header's width (offset 16) and height (offset 20) in the array's byte order; 0 when
    // too short. They leave the position after the value read.
    static int32_t getPngWidth(rt::ByteArray* data);
    static int32_t getPngHeight(rt::ByteArray* data);

private:
    static bool hasSignature(const rt::ByteArray* data, const char* sig);
};

}  // namespace starling::textures
