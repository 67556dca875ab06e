// Picture files from RGBA pixels (straight alpha, row by row), written without the client's
// code: PNG (8-bit RGBA, one zlib stream, no filters), JPEG (through SDL_image, alpha dropped)
// and the client's "ATF" texture container:
//
//   "ATF", version 1, flags (bit 0: the pixels are one zlib stream), width and height (LE32),
//   format 0 (RGBA8), then the pixels.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace assetkit {

struct Image {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;
};

class ImageWriter {
public:
    static std::vector<uint8_t> png(const Image& image);
    static std::vector<uint8_t> jpeg(const Image& image, int quality = 90);
    // The zlib stream at `level` (Deflate).
    static std::vector<uint8_t> atf(const Image& image, bool zlib = false, int level = 9);
    // By the extension of path: ".png", ".jpg"/".jpeg", ".atf" (plain). Anything else throws
    // rt::ArgumentError.
    static std::vector<uint8_t> byExtension(const Image& image, const std::string& path);
    // Reads a PNG or JPEG file's pixels (through SDL_image); rt::IOError when it does not decode.
    static Image read(std::span<const uint8_t> bytes);
};

}  // namespace assetkit
