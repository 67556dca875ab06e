/*
 * Holds a picture as tightly packed rows of R, G, B, A bytes, while single colours go in and out
 * as 0xAARRGGBB numbers. Sizes are checked before a pixel buffer is accepted or filled, and
 * decode() ends in fromRGBA(), which checks them against the byte count. dispose() empties the
 * buffer but keeps the width and height, so reading, writing, filling and copying pixels each test
 * for an empty buffer before they compute an offset.
 */
#include "starling/native/BitmapData.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>

#if defined(__linux__)
#include <sys/mman.h>
#include <unistd.h>
#endif

#include "rt/Error.h"

namespace starling::native {

namespace {

void checkSize(int w, int h) {
    if (w < 1 || h < 1 || w > BitmapData::kMaxSide || h > BitmapData::kMaxSide)
        throw rt::ArgumentError("Error #2015: Invalid BitmapData.");
}

// A pixel box whose x1 and y1 are excluded; it is empty when an end is not above its start.
struct IntRect {
    int x0, y0, x1, y1;
};

// Both edges are floored, then held inside the picture: x = 1.5 with width 2 has its right edge at
// 3.5 and covers columns 1 and 2.
IntRect clipTo(const geom::Rectangle& r, int w, int h) {
    auto clampi = [](double v, int lo, int hi) {
        // clamp would let NaN through, and casting it to int is undefined.
        if (std::isnan(v)) return lo;
        return static_cast<int>(std::clamp(v, double(lo), double(hi)));
    };
    return {clampi(std::floor(r.x), 0, w), clampi(std::floor(r.y), 0, h),
            clampi(std::floor(r.right()), 0, w), clampi(std::floor(r.bottom()), 0, h)};
}

// n bytes of zeros for pixels. The pages of a large buffer are faulted in by the kernel in one
// call, which costs a fraction of faulting them in one by one as they are first written (where
// the kernel cannot, they are faulted in as before).
std::vector<uint8_t> pixelBuffer(size_t n) {
    std::vector<uint8_t> px;
    // Reserving gives the buffer its address without writing to it, so its pages can be faulted in
    // before resize() fills them with zeros.
    px.reserve(n);
#if defined(MADV_POPULATE_WRITE)
    // 1 MiB, the size of a 512 × 512 picture.
    if (n >= (size_t(1) << 20)) {
        const uintptr_t page = uintptr_t(sysconf(_SC_PAGESIZE));
        const uintptr_t at = reinterpret_cast<uintptr_t>(px.data());
        // madvise needs a start on a page boundary, so the address is rounded down and the length
        // grows by the same amount: with 4096-byte pages, 0x5010 becomes 0x5000 and 16 bytes are
        // added.
        const uintptr_t begin = at & ~(page - 1);
        madvise(reinterpret_cast<void*>(begin), at + n - begin, MADV_POPULATE_WRITE);
    }
#endif
    // Stays within the reserved capacity, so the buffer does not move away from the prepared
    // pages.
    px.resize(n);
    return px;
}

// One row of w RGB pixels as RGBA with an opaque alpha.
void rgbRow(const uint8_t* src, uint8_t* dst, size_t w) {
    size_t x = 0;
    if constexpr (std::endian::native == std::endian::little) {
        // Four pixels from three words at a time.
        for (; x + 4 <= w; x += 4, src += 12, dst += 16) {
            uint32_t a, b, c;
            // memcpy, because src need not be aligned for 32-bit reads.
            std::memcpy(&a, src, 4);
            std::memcpy(&b, src + 4, 4);
            std::memcpy(&c, src + 8, 4);
            // From the low byte up, a holds R0 G0 B0 R1, b holds G1 B1 R2 G2 and c holds B2 R3 G3
            // B3. Pixel 1 is thus R1 from the top of a, with G1 and B1 shifted up from b; the OR
            // covers the stray R2 in its alpha byte.
            const uint32_t out[4] = {a | 0xFF000000u, (a >> 24) | (b << 8) | 0xFF000000u,
                                     (b >> 16) | (c << 16) | 0xFF000000u, (c >> 8) | 0xFF000000u};
            std::memcpy(dst, out, 16);
        }
    }
    // The rest of the row, at most three pixels after the loop above, or the whole row on a
    // big-endian host. A width of 6 leaves two pixels.
    for (; x < w; ++x, src += 3, dst += 4) {
        dst[0] = src[0];
        dst[1] = src[1];
        dst[2] = src[2];
        dst[3] = 0xFF;
    }
}

// The surface's pixels as tightly packed RGBA rows; rgb says the surface holds RGB bytes, which
// get an opaque alpha.
std::vector<uint8_t> copyRows(SDL_Surface* s, bool rgb) {
    const size_t w = size_t(s->w);
    std::vector<uint8_t> px = pixelBuffer(w * size_t(s->h) * 4);
    // SDL guarantees valid pixels for some surfaces only while they are locked.
    SDL_LockSurface(s);
    for (int y = 0; y < s->h; ++y) {
        // Rows are found by pitch, which can exceed the bytes of w pixels because of padding; the
        // padding is not copied.
        const uint8_t* src = static_cast<const uint8_t*>(s->pixels) + size_t(y) * size_t(s->pitch);
        uint8_t* dst = px.data() + size_t(y) * w * 4;
        if (rgb)
            rgbRow(src, dst, w);
        else
            std::memcpy(dst, src, w * 4);
    }
    SDL_UnlockSurface(s);
    return px;
}

}  // namespace

BitmapData::BitmapData(int width, int height, bool transparent, uint32_t fillColor)
    : width_(width), height_(height), transparent_(transparent) {
    // Must come before the resize, where a negative side would turn into a huge size_t.
    checkSize(width, height);
    // Needed before fillRect(), which does nothing on an empty buffer.
    pixels_.resize(size_t(width) * size_t(height) * 4);
    fillRect(rect(), fillColor);
}

std::shared_ptr<BitmapData> BitmapData::fromRGBA(int width, int height, std::vector<uint8_t> rgba) {
    checkSize(width, height);
    // Pixel offsets are computed from the width and height alone, so the buffer must match them
    // exactly.
    if (rgba.size() != size_t(width) * size_t(height) * 4)
        throw rt::ArgumentError("Error #2015: Invalid BitmapData.");
    auto b = std::shared_ptr<BitmapData>(new BitmapData());
    b->width_ = width;
    b->height_ = height;
    b->pixels_ = std::move(rgba);
    return b;
}

std::shared_ptr<BitmapData> BitmapData::decode(std::span<const uint8_t> bytes) {
    // SDL takes the length as an int, so a larger input is refused before the cast.
    if (bytes.empty() || bytes.size() > size_t(INT32_MAX))
        throw rt::ArgumentError("Error #2124: Loaded file is an unknown type.");
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (!rw) throw rt::ArgumentError("Error #2124: Loaded file is an unknown type.");
    // The 1 makes SDL_image close rw, on failure too.
    SDL_Surface* surface = IMG_Load_RW(rw, 1);
    if (!surface) throw rt::ArgumentError("Error #2124: Loaded file is an unknown type.");
    if (surface->w < 1 || surface->h < 1 || surface->w > kMaxSide || surface->h > kMaxSide) {
        // A raw surface is not released by the throw, so it is freed first.
        SDL_FreeSurface(surface);
        throw rt::ArgumentError("Error #2015: Invalid BitmapData.");
    }
    // Photos come as RGB bytes and pictures with alpha as RGBA bytes: both are copied here
    // directly, without a converted surface in between; other formats, and a colour key that
    // becomes alpha, go through SDL.
    const Uint32 format = surface->format->format;
    if ((format == SDL_PIXELFORMAT_RGB24 || format == SDL_PIXELFORMAT_RGBA32) && !SDL_HasColorKey(surface)) {
        std::vector<uint8_t> px = copyRows(surface, format == SDL_PIXELFORMAT_RGB24);
        const int w = surface->w, h = surface->h;
        SDL_FreeSurface(surface);
        return fromRGBA(w, h, std::move(px));
    }
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(surface);
    if (!rgba) throw rt::ArgumentError("Error #2124: Loaded file is an unknown type.");
    std::vector<uint8_t> px = copyRows(rgba, false);
    int w = rgba->w, h = rgba->h;
    SDL_FreeSurface(rgba);
    return fromRGBA(w, h, std::move(px));
}

uint32_t BitmapData::getPixel32(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_ || pixels_.empty()) return 0;
    const uint8_t* p = pixels_.data() + (size_t(y) * size_t(width_) + size_t(x)) * 4;
    // The bytes 10 20 30 FF (hex) read back as 0xFF102030. Outside the picture the answer is 0,
    // the same as a transparent black pixel.
    return (uint32_t(p[3]) << 24) | (uint32_t(p[0]) << 16) | (uint32_t(p[1]) << 8) | p[2];
}

void BitmapData::setPixel32(int x, int y, uint32_t argb) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_ || pixels_.empty()) return;
    uint8_t* p = pixels_.data() + (size_t(y) * size_t(width_) + size_t(x)) * 4;
    p[0] = (argb >> 16) & 0xFF;
    p[1] = (argb >> 8) & 0xFF;
    p[2] = argb & 0xFF;
    // Without transparency the given alpha is ignored: 0x00FF0000 is stored as opaque red.
    p[3] = transparent_ ? (argb >> 24) & 0xFF : 0xFF;
}

// Replaces the pixels, alpha included, without blending; parts of the rectangle outside the
// picture are skipped.
void BitmapData::fillRect(const geom::Rectangle& r, uint32_t argb) {
    if (pixels_.empty()) return;
    IntRect c = clipTo(r, width_, height_);
    for (int y = c.y0; y < c.y1; ++y)
        for (int x = c.x0; x < c.x1; ++x) setPixel32(x, y, argb);
}

void BitmapData::copyPixels(const BitmapData& source, const geom::Rectangle& sourceRect,
                            const geom::Point& destPoint) {
    if (pixels_.empty() || source.pixels_.empty()) return;
    IntRect c = clipTo(sourceRect, source.width_, source.height_);
    // The shift from source to target columns: a copy from column 5 to x = 8 gives 3, so column 6
    // lands at 9.
    int dx0 = static_cast<int>(std::floor(destPoint.x)) - c.x0;
    int dy0 = static_cast<int>(std::floor(destPoint.y)) - c.y0;
    for (int y = c.y0; y < c.y1; ++y)
        for (int x = c.x0; x < c.x1; ++x) {
            int tx = x + dx0, ty = y + dy0;
            // Tested for each pixel, so a target point that is negative or near the far edge still
            // copies the part that fits.
            if (tx < 0 || ty < 0 || tx >= width_ || ty >= height_) continue;
            std::memcpy(pixels_.data() + (size_t(ty) * size_t(width_) + size_t(tx)) * 4,
                        source.pixels_.data() + (size_t(y) * size_t(source.width_) + size_t(x)) * 4, 4);
        }
}

void BitmapData::dispose() {
    disposed_ = true;
    pixels_.clear();
    // clear() keeps the capacity; this asks for the memory back.
    pixels_.shrink_to_fit();
}

bool BitmapData::savePng(const std::string& path) const {
    // The surface borrows the pixels without copying them, so freeing it leaves them in place. The
    // const_cast is there because SDL takes a non-const pointer; saving only reads through it.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(rgba().data()), width_, height_, 32,
                                                        width_ * 4, SDL_PIXELFORMAT_RGBA32);
    if (!s) return false;
    const bool ok = IMG_SavePNG(s, path.c_str()) == 0;
    SDL_FreeSurface(s);
    return ok;
}

}  // namespace starling::native
