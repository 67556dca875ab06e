// Pixels in memory, as the runtime's bitmap data: 32-bit ARGB values per pixel, kept as
// straight-alpha RGBA bytes. Each side is at most 16384 pixels.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "rt/Object.h"
#include "starling/geom/Point.h"
#include "starling/geom/Rectangle.h"

namespace starling::native {

class BitmapData : public rt::Object {
public:
    static constexpr int kMaxSide = 16384;

    // ArgumentError when a side is below 1 or above the limit.
    BitmapData(int width, int height, bool transparent = true, uint32_t fillColor = 0xFFFFFFFF);
    // Decodes PNG, JPEG, GIF (first frame) or BMP bytes through SDL_image; ArgumentError for
    // bytes that do not decode or an image above the size limit.
    static std::shared_ptr<BitmapData> decode(std::span<const uint8_t> bytes);
    // Takes width * height * 4 RGBA bytes; ArgumentError when the count does not match.
    static std::shared_ptr<BitmapData> fromRGBA(int width, int height, std::vector<uint8_t> rgba);
    // Writes the pixels as a PNG file; false when it cannot be written.
    bool savePng(const std::string& path) const;

    int width() const { return width_; }
    int height() const { return height_; }
    bool transparent() const { return transparent_; }
    geom::Rectangle rect() const { return {0, 0, double(width_), double(height_)}; }

    // 0xAARRGGBB; 0 outside the bitmap.
    uint32_t getPixel32(int x, int y) const;
    // Ignored outside the bitmap.
    void setPixel32(int x, int y, uint32_t argb);
    void fillRect(const geom::Rectangle& r, uint32_t argb);
    void copyPixels(const BitmapData& source, const geom::Rectangle& sourceRect,
                    const geom::Point& destPoint);

    const std::vector<uint8_t>& rgba() const { return pixels_; }
    std::vector<uint8_t>& rgba() { return pixels_; }
    void dispose();
    bool isDisposed() const { return disposed_; }

private:
    BitmapData() = default;
    int width_ = 0;
    int height_ = 0;
    bool transparent_ = true;
    bool disposed_ = false;
    std::vector<uint8_t> pixels_;
};

}  // namespace starling::native
