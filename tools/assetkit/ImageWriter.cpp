/*
 * Turns pixel buffers into picture files held in memory and decodes such files back into pixels;
 * nothing here touches the disk. The PNG, JPEG and ATF encoders run the same size check first, so
 * the copies after it can index the pixels without further bounds tests. PNG and ATF are put
 * together byte by byte, with compression left to Deflate, while JPEG encoding and all decoding go
 * through SDL surfaces. Failures surface as exceptions rather than as empty results.
 */
#include "assetkit/ImageWriter.h"

#include <SDL.h>
#include <SDL_image.h>
#include <zlib.h>

#include <algorithm>
#include <cstring>

#include "assetkit/Deflate.h"
#include "rt/Error.h"

namespace assetkit {

namespace {

// Guards the pixel arithmetic of the encoders: a 2 x 3 picture must carry exactly 24 bytes. The
// sides are tested for being positive before they are cast, because a negative int would become a
// huge size_t.
void checkImage(const Image& image) {
    if (image.width < 1 || image.height < 1 ||
        image.rgba.size() != size_t(image.width) * size_t(image.height) * 4)
        throw rt::ArgumentError("picture of " + std::to_string(image.width) + " x " +
                                std::to_string(image.height) + " with " +
                                std::to_string(image.rgba.size()) + " bytes of pixels");
}

// Most significant byte first, as PNG wants its integers: 0x01020304 goes out as 01 02 03 04.
void be32(std::vector<uint8_t>& out, uint32_t v) {
    for (int s = 24; s >= 0; s -= 8) out.push_back(static_cast<uint8_t>(v >> s));
}

// Least significant byte first, for the ATF header: 700 (0x2BC) goes out as BC 02 00 00.
void le32(std::vector<uint8_t>& out, uint32_t v) {
    for (int s = 0; s < 32; s += 8) out.push_back(static_cast<uint8_t>(v >> s));
}


// Appends one PNG chunk. The length field counts the data alone, while the checksum covers type
// and data but not the length, which is why `start` is taken after the length is written. `type`
// must point to at least four characters.
void chunk(std::vector<uint8_t>& out, const char* type, std::span<const uint8_t> data) {
    be32(out, static_cast<uint32_t>(data.size()));
    const size_t start = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data.begin(), data.end());
    uLong crc = crc32(0, out.data() + start, static_cast<uInt>(out.size() - start));
    be32(out, static_cast<uint32_t>(crc));
}

// An SDL_RWops that appends what is written to a vector.
struct VectorSink {
    // The callbacks are lambdas without captures, as SDL stores plain function pointers; the
    // target vector therefore travels in the `hidden.unknown.data1` slot. The vector is borrowed
    // and must outlive the stream.
    static SDL_RWops* open(std::vector<uint8_t>* out) {
        SDL_RWops* rw = SDL_AllocRW();
        if (!rw) return nullptr;
        rw->hidden.unknown.data1 = out;
        rw->size = [](SDL_RWops* c) -> Sint64 {
            return static_cast<Sint64>(static_cast<std::vector<uint8_t>*>(c->hidden.unknown.data1)->size());
        };
        // The stream only ever appends, so its position is always the end. Any seek leaves it
        // there and reports the length so far, which is also the right answer to a tell.
        rw->seek = [](SDL_RWops* c, Sint64, int) -> Sint64 {
            return static_cast<Sint64>(static_cast<std::vector<uint8_t>*>(c->hidden.unknown.data1)->size());
        };
        rw->read = [](SDL_RWops*, void*, size_t, size_t) -> size_t { return 0; };
        // SDL expects the number of objects written, not of bytes, so `n` is returned although
        // `size * n` bytes were appended.
        rw->write = [](SDL_RWops* c, const void* p, size_t size, size_t n) -> size_t {
            auto* v = static_cast<std::vector<uint8_t>*>(c->hidden.unknown.data1);
            const auto* b = static_cast<const uint8_t*>(p);
            v->insert(v->end(), b, b + size * n);
            return n;
        };
        // Frees the stream object only; the vector stays with the caller, who reads it after the
        // close.
        rw->close = [](SDL_RWops* c) -> int {
            SDL_FreeRW(c);
            return 0;
        };
        return rw;
    }
};

}  // namespace

std::vector<uint8_t> ImageWriter::png(const Image& image) {
    checkImage(image);
    std::vector<uint8_t> out = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    std::vector<uint8_t> ihdr;
    be32(ihdr, static_cast<uint32_t>(image.width));
    be32(ihdr, static_cast<uint32_t>(image.height));
    ihdr.insert(ihdr.end(), {8, 6, 0, 0, 0});  // 8 bits, RGBA, deflate, no filter, no interlace
    chunk(out, "IHDR", ihdr);
    const size_t row = size_t(image.width) * 4;
    std::vector<uint8_t> raw;
    raw.reserve((row + 1) * size_t(image.height));
    for (int y = 0; y < image.height; ++y) {
        // Each PNG row starts with its filter type, 0 for none. The raw data is thus one byte per
        // row longer than the pixels: 27 bytes for a 2 x 3 picture instead of 24.
        raw.push_back(0);
        raw.insert(raw.end(), image.rgba.begin() + long(row * size_t(y)),
                   image.rgba.begin() + long(row * size_t(y + 1)));
    }
    // The default level: the best one costs far more time on textured pictures for a few
    // per cent of their size.
    chunk(out, "IDAT", Deflate::pack(raw, 6));
    chunk(out, "IEND", {});
    return out;
}

// Alpha is cut off, not blended, so a fully transparent pixel appears in its stored colour.
std::vector<uint8_t> ImageWriter::jpeg(const Image& image, int quality) {
    checkImage(image);
    std::vector<uint8_t> rgb(size_t(image.width) * size_t(image.height) * 3);
    for (size_t i = 0, j = 0; i < image.rgba.size(); i += 4, j += 3)
        std::memcpy(&rgb[j], &image.rgba[i], 3);
    // The surface borrows the memory of `rgb` instead of copying it, so `rgb` must live until the
    // surface is freed. The pitch of width * 3 states that rows follow each other without padding.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(rgb.data(), image.width, image.height, 24,
                                                        image.width * 3, SDL_PIXELFORMAT_RGB24);
    if (!s) throw rt::Error(std::string("SDL surface failed: ") + SDL_GetError());
    std::vector<uint8_t> out;
    SDL_RWops* rw = VectorSink::open(&out);
    // The argument 1 hands the stream over to SDL_image, which closes it; it must not be closed
    // again here.
    int rc = rw ? IMG_SaveJPG_RW(s, rw, 1, quality) : -1;
    // Freed before the result is looked at, so that the throw below does not leak it.
    SDL_FreeSurface(s);
    if (rc != 0 || out.empty()) throw rt::Error(std::string("JPEG encoding failed: ") + IMG_GetError());
    return out;
}

// The header takes 14 bytes, so a plain 2 x 2 picture gives 14 + 16 = 30. `level` matters only
// when `zlib` is set.
std::vector<uint8_t> ImageWriter::atf(const Image& image, bool zlib, int level) {
    checkImage(image);
    std::vector<uint8_t> out = {'A', 'T', 'F', 1, static_cast<uint8_t>(zlib ? 1 : 0)};
    le32(out, static_cast<uint32_t>(image.width));
    le32(out, static_cast<uint32_t>(image.height));
    out.push_back(0);
    if (zlib) {
        std::vector<uint8_t> packed = Deflate::pack(image.rgba, level);
        out.insert(out.end(), packed.begin(), packed.end());
    } else {
        out.insert(out.end(), image.rgba.begin(), image.rgba.end());
    }
    return out;
}

std::vector<uint8_t> ImageWriter::byExtension(const Image& image, const std::string& path) {
    // "a/b.JPG" yields "JPG". Without a dot, rfind returns npos and adding 1 wraps to 0, so the
    // whole path is compared as the extension.
    std::string ext = path.substr(std::min(path.size(), path.rfind('.') + 1));
    // The parameter is unsigned char because tolower is undefined for negative values, which a
    // plain char can hold for non-ASCII bytes.
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) {
        return static_cast<char>(std::tolower(c));
    });
    if (ext == "png") return png(image);
    if (ext == "jpg" || ext == "jpeg") return jpeg(image);
    if (ext == "atf") return atf(image);
    throw rt::ArgumentError("no picture format for " + path + " (.png, .jpg or .atf)");
}

Image ImageWriter::read(std::span<const uint8_t> bytes) {
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    SDL_Surface* loaded = rw ? IMG_Load_RW(rw, 1) : nullptr;
    if (!loaded) throw rt::IOError(std::string("not a picture: ") + IMG_GetError());
    // Whatever layout the file decoded to, such as palette or 24 bits, becomes R, G, B, A in byte
    // order on any platform.
    SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!s) throw rt::IOError(std::string("cannot convert the picture: ") + SDL_GetError());
    Image image{s->w, s->h, std::vector<uint8_t>(size_t(s->w) * size_t(s->h) * 4)};
    // Copied row by row because a surface's pitch may be larger than width * 4, while Image keeps
    // its rows packed.
    for (int y = 0; y < s->h; ++y)
        std::memcpy(&image.rgba[size_t(y) * size_t(s->w) * 4],
                    static_cast<const uint8_t*>(s->pixels) + size_t(y) * size_t(s->pitch),
                    size_t(s->w) * 4);
    SDL_FreeSurface(s);
    return image;
}

}  // namespace assetkit
