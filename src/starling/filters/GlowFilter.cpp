/*
 * Keeps the glow's settings in params_ at object scale and hands a scaled copy to the kernel.
 * Padding and processing use the same scaling, so the room reserved matches the blur that is run.
 * Each setter raises the version, which makes render process again.
 */
#include "starling/filters/GlowFilter.h"

#include <algorithm>

namespace starling::filters {

GlowFilter::GlowFilter(uint32_t color, double alpha, double blur, double resolution) {
    params_.color = color & 0xFFFFFF;
    params_.alpha = std::clamp(alpha, 0.0, 1.0);
    // A blur of 1 becomes 4 pixels, a radius of 2; over two passes the glow reaches 4 pixels at
    // scale 1.
    params_.blurX = params_.blurY = std::max(0.0, blur) * 4;
    params_.strength = 1;
    params_.quality = 2;
    setResolution(resolution);
}

GlowFilter::GlowFilter(const GlowParams& p, double resolution) : params_(p) {
    params_.color = p.color & 0xFFFFFF;
    params_.alpha = std::clamp(p.alpha, 0.0, 1.0);
    setResolution(resolution);
}

void GlowFilter::setColor(uint32_t c) {
    params_.color = c & 0xFFFFFF;
    setRequiresRedraw();
}

void GlowFilter::setAlpha(double a) {
    params_.alpha = std::clamp(a, 0.0, 1.0);
    setRequiresRedraw();
}

void GlowFilter::setBlur(double bx, double by) {
    params_.blurX = bx;
    params_.blurY = by;
    setRequiresRedraw();
}

void GlowFilter::setStrength(double s) {
    params_.strength = s;
    setRequiresRedraw();
}

void GlowFilter::setQuality(int q) {
    params_.quality = q;
    setRequiresRedraw();
}

// The blur sizes are in pixels of the object at scale 1; the target's pixels are scaled.
static GlowParams scaled(const GlowParams& p, double scale) {
    // Works on a copy, since params_ must stay unscaled for the next draw.
    GlowParams q = p;
    q.blurX *= scale;
    q.blurY *= scale;
    q.offsetX *= scale;
    q.offsetY *= scale;
    return q;
}

int GlowFilter::paddingX(double scale) const {
    // An inner glow is masked by the source alpha, so it paints nothing beyond the shape.
    return params_.inner ? 0 : PixelKernels::reachX(scaled(params_, scale));
}

int GlowFilter::paddingY(double scale) const {
    return params_.inner ? 0 : PixelKernels::reachY(scaled(params_, scale));
}

void GlowFilter::processPixels(std::vector<float>& pixels, int w, int h, double scale) {
    PixelKernels::glow(pixels, w, h, scaled(params_, scale));
}

}  // namespace starling::filters
