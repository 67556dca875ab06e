// The CPU kernels of the filters, on premultiplied RGBA pixels (floats 0..1, four per pixel).
// The glow kernel is fixed, so that text and display-object filters give the same pixels:
//   1. take the source alpha;
//   2. box-blur it, once per quality step, with a box of 2 * round(blur / 2) + 1 pixels on
//      each axis (pixels outside the bitmap count as transparent);
//   3. multiply by strength and clamp to 1;
//   4. multiply by the filter's alpha;
//   5. put it, in the filter's colour, under the source (or, for an inner glow, on the source
//      inside its shape), clipped to the bitmap.
// A drop shadow is the same glow moved by its offset.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace starling::native {
class BitmapData;
}

namespace starling::filters {

struct GlowParams {
    uint32_t color = 0xFFFF00;
    double alpha = 1;
    double blurX = 6;
    double blurY = 6;
    double strength = 2;
    int quality = 1;
    bool inner = false;
    bool knockout = false;
    // Offset of the glow in pixels (a drop shadow); 0 for a glow.
    double offsetX = 0;
    double offsetY = 0;
    // Only the glow is kept (a drop shadow that hides its object).
    bool hideObject = false;
};

// A gradient bevel: the blurred alpha, compared across the offset (distance along angle), gives
// each pixel a place on the gradient: 128 where both sides agree, towards 255 on the edge the
// offset points to (the highlight) and towards 0 on the opposite edge (the shadow), by strength. The gradient's colour and alpha there
// are drawn on the source, inside its shape ("inner"), outside it ("outer") or both ("full").
// The stops are read in the order given, also when the ratios do not ascend.
struct BevelParams {
    double distance = 4;
    double angle = 45;  // degrees
    std::vector<uint32_t> colors;
    std::vector<double> alphas;
    std::vector<double> ratios;  // 0..255
    double blurX = 4;
    double blurY = 4;
    double strength = 1;
    int quality = 1;
    std::string type = "inner";
    bool knockout = false;
};

class PixelKernels {
public:
    // Each side of a blur box, in pixels: round(blur / 2), blur capped to 255.
    static int blurRadius(double blur);
    // Quality below 1 counts as 1, above 15 as 15.
    static int passes(int quality);
    // How far the glow reaches beyond the source, in pixels, on each axis.
    static int reachX(const GlowParams& p);
    static int reachY(const GlowParams& p);

    // Box blur of one channel (w x h values), in place.
    static void boxBlur(std::vector<float>& values, int w, int h, int radiusX, int radiusY,
                        int passes);
    // Applies a glow or drop shadow to premultiplied pixels of w x h, in place.
    static void glow(std::vector<float>& pixels, int w, int h, const GlowParams& p);
    // Applies a gradient bevel to premultiplied pixels of w x h, in place; blur and distance are
    // in pixels.
    static void bevel(std::vector<float>& pixels, int w, int h, const BevelParams& p);
    // The gradient's straight colour (r, g, b) and alpha at a place 0..255.
    static void gradientAt(const BevelParams& p, double place, float out[4]);
    // The glow on a bitmap of straight RGBA pixels (rendered text), clipped to the bitmap.
    static void glow(native::BitmapData& bitmap, const GlowParams& p);
    // The same on straight RGBA bytes (w x h x 4), in place. An outer glow without offset that
    // keeps its source (the text glows) is worked out on the bytes directly, with one blur pass
    // in a single sweep; the others go through glowPerPixel.
    static void glow(std::span<uint8_t> rgba, int w, int h, const GlowParams& p);
    // The same bytes step by step: the alpha blurred with boxBlur, then each pixel composed on
    // its own (the others through premultiplied floats). glow gives exactly these bytes.
    static void glowPerPixel(std::span<uint8_t> rgba, int w, int h, const GlowParams& p);
    // Applies a 4 x 5 colour matrix (offsets in 0..255) to premultiplied pixels, in place.
    static void colorMatrix(std::vector<float>& pixels, const std::vector<double>& matrix);
    // Straight RGBA bytes to premultiplied floats and back.
    static std::vector<float> fromStraight(std::span<const uint8_t> rgba);
    static std::vector<uint8_t> toStraight(const std::vector<float>& pixels);
    // Premultiplied RGBA bytes (as a render target holds them) to premultiplied floats.
    static std::vector<float> fromPremultiplied(std::span<const uint8_t> rgba);
};

}  // namespace starling::filters
