// Drawing on an Image with anti-aliased shapes, gradients, value noise and soft shadows.
//
// Every computation is integer arithmetic (angles come from a table built at compile time), so
// the same calls write the same bytes on every build and machine. Colours are 0xRRGGBBAA with
// straight alpha, as in Picture.
//
// Geometry is given in sub-pixels: kSub units a pixel, (0, 0) the top left corner of the top
// left pixel, so the centre of pixel (x, y) is (x·kSub + kSub/2, y·kSub + kSub/2). Shapes are
// rasterised into a Coverage (the part of each pixel the shape covers, 0 to 255, with four
// sample rows a pixel and exact coverage along each row), clipped to the canvas, and then filled
// with a Paint, alpha-blended over what is there. Angles are in degrees, clockwise on screen
// (y grows downwards), 0 pointing right.
#pragma once

#include <cstdint>
#include <vector>

#include "assetkit/ImageWriter.h"

namespace assetkit {

// ---- colours ----
namespace colour {
constexpr uint32_t rgba(int r, int g, int b, int a = 255) {
    return uint32_t(r & 0xFF) << 24 | uint32_t(g & 0xFF) << 16 | uint32_t(b & 0xFF) << 8 | uint32_t(a & 0xFF);
}
constexpr int red(uint32_t c) { return int(c >> 24); }
constexpr int green(uint32_t c) { return int(c >> 16 & 0xFF); }
constexpr int blue(uint32_t c) { return int(c >> 8 & 0xFF); }
constexpr int alpha(uint32_t c) { return int(c & 0xFF); }
constexpr uint32_t withAlpha(uint32_t c, int a) { return (c & 0xFFFFFF00u) | uint32_t(a < 0 ? 0 : a > 255 ? 255 : a); }
// c0 at t = 0, c1 at t = 255, every channel (alpha too) interpolated.
uint32_t mix(uint32_t c0, uint32_t c1, int t);
// Lighter (delta > 0) or darker by delta on each colour channel, clamped; alpha kept.
uint32_t shade(uint32_t c, int delta);
// Source-over of straight-alpha src onto the pixel px (RGBA bytes), src's alpha scaled by
// coverage (0 to 255).
void blendInto(uint8_t* px, uint32_t src, int coverage = 255);
}  // namespace colour

// ---- noise ----
// A deterministic hash of a lattice point.
uint32_t latticeHash(int x, int y, uint32_t seed);
// Smooth value noise 0 … 255 over lattice cells of `scale` pixels (at least 1).
int valueNoise(int x, int y, int scale, uint32_t seed);
// Octaves of value noise from `scale` down, each half the size and weight of the one before.
int fractalNoise(int x, int y, int scale, uint32_t seed, int octaves = 3);

// fractalNoise over a box of w × h pixels with its top left at (x0, y0), row by row: the same
// values, computed once per lattice cell instead of once per pixel.
std::vector<uint8_t> fractalNoiseBox(int x0, int y0, int w, int h, int scale, uint32_t seed, int octaves = 3);

// Fixed-point sine and cosine of whole degrees, scaled by kTrig.
constexpr int kTrig = 4096;
int sinDeg(int degrees);
int cosDeg(int degrees);
// Integer square root (floor).
int64_t isqrt(int64_t v);

// ---- paints ----
struct Paint {
    enum class Kind { Solid, Linear, Radial };
    Kind kind = Kind::Solid;
    uint32_t from = 0xFFFFFFFF, to = 0xFFFFFFFF;
    // Linear: from at (x0, y0), to at (x1, y1); radial: from at the centre (x0, y0), to at the
    // radius x1 and beyond. Pixels.
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    // Grain: value noise that lightens and darkens by up to `grain` on each channel, over
    // pixels moved by (grainX, grainY), so that pictures of one larger whole match.
    int grain = 0, grainScale = 4;
    uint32_t seed = 0;
    int grainX = 0, grainY = 0;

    static Paint solid(uint32_t c);
    static Paint linear(int x0, int y0, uint32_t from, int x1, int y1, uint32_t to);
    static Paint radial(int cx, int cy, int radius, uint32_t from, uint32_t to);
    Paint grained(int amount, int scale, uint32_t seed, int dx = 0, int dy = 0) const;
    uint32_t at(int x, int y) const;
};

// ---- shapes ----
struct Pt {
    int x = 0, y = 0;  // sub-pixels
};
constexpr int kSub = 16;
// Whole pixels as sub-pixels.
constexpr int sub(int pixels) { return pixels * kSub; }
constexpr Pt at(int px, int py) { return {px * kSub, py * kSub}; }

// The covered part of each pixel in a box of the canvas.
struct Coverage {
    int x = 0, y = 0, width = 0, height = 0;
    std::vector<uint8_t> a;  // width × height, row by row
    bool empty() const { return width <= 0 || height <= 0; }
    uint8_t at(int px, int py) const {
        return px < x || py < y || px >= x + width || py >= y + height
                   ? 0
                   : a[size_t(py - y) * size_t(width) + size_t(px - x)];
    }
};

class Canvas {
public:
    // Draws on `image`, which must outlive the canvas.
    explicit Canvas(Image& image);
    static Image blank(int width, int height, uint32_t fill = 0);

    // Shapes are rasterised this many pixels past the canvas's edges (and drawn clipped), so
    // that a shadow near an edge blurs what lies beyond it: pictures cut from one larger whole
    // then join.
    void setOverscan(int pixels) { overscan_ = pixels < 0 ? 0 : pixels > 256 ? 256 : pixels; }

    int width() const { return image_.width; }
    int height() const { return image_.height; }
    Image& image() { return image_; }

    // Shapes as coverage (clipped to the canvas). A polygon is one or more closed contours,
    // filled by the non-zero rule.
    Coverage polygon(const std::vector<std::vector<Pt>>& contours) const;
    Coverage polygon(const std::vector<Pt>& points) const { return polygon(std::vector<std::vector<Pt>>{points}); }
    Coverage ellipse(Pt centre, int rx, int ry, int angle = 0) const;
    Coverage roundRect(Pt topLeft, int width, int height, int radius) const;
    // A line of the given width with round ends.
    Coverage line(Pt from, Pt to, int width) const;
    // A line through several points, round at every joint.
    Coverage polyline(const std::vector<Pt>& points, int width) const;

    // Blends paint over the covered pixels.
    void fill(const Coverage& c, const Paint& paint);
    void fill(const Coverage& c, uint32_t colour) { fill(c, Paint::solid(colour)); }
    // A rounded rectangle with a border of `border` sub-pixels inside its edge.
    void roundRect(Pt topLeft, int width, int height, int radius, int border, const Paint& inside,
                   uint32_t borderColour);
    // A blurred copy of the shape, moved by (dx, dy) pixels, in colour (its alpha the darkest).
    void shadow(const Coverage& c, int blur, int dx, int dy, uint32_t colour);
    // Fills whole pixels, clipped, blended.
    void fillRect(int x, int y, int width, int height, const Paint& paint);
    // Blends src over the canvas with its top left at (x, y), clipped.
    void draw(const Image& src, int x, int y);
    // Mirrors the picture left to right.
    void mirror();

private:
    // The contours of an ellipse and a rounded rectangle, clockwise.
    static std::vector<Pt> ellipsePoints(Pt centre, int rx, int ry, int angle);
    static std::vector<Pt> roundRectPoints(Pt topLeft, int width, int height, int radius);
    Image& image_;
    int overscan_ = 0;
};

}  // namespace assetkit
