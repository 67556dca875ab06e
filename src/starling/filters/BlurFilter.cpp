/*
 * Blurs four-channel float pixels one channel at a time. The padding methods and processPixels
 * derive the radius from the same expression, so the margin grows with the blur; change them
 * together.
 */
#include "starling/filters/BlurFilter.h"

#include <algorithm>

#include "starling/filters/PixelKernels.h"

namespace starling::filters {

BlurFilter::BlurFilter(double blurX, double blurY, double resolution)
    : blurX_(std::max(0.0, blurX)), blurY_(std::max(0.0, blurY)) {
    setResolution(resolution);
}

void BlurFilter::setBlurX(double v) {
    // Negative values become 0, and so does NaN, because std::max returns its first argument when
    // the comparison fails.
    blurX_ = std::max(0.0, v);
    setRequiresRedraw();
}

void BlurFilter::setBlurY(double v) {
    blurY_ = std::max(0.0, v);
    setRequiresRedraw();
}

int BlurFilter::paddingX(double scale) const {
    // Each pass can spread colour by one radius, so a radius of 8 with two passes pads 16 pixels.
    return PixelKernels::blurRadius(blurX_ * 4 * scale) * kPasses;
}

int BlurFilter::paddingY(double scale) const {
    return PixelKernels::blurRadius(blurY_ * 4 * scale) * kPasses;
}

void BlurFilter::processPixels(std::vector<float>& pixels, int w, int h, double scale) {
    const int rx = PixelKernels::blurRadius(blurX_ * 4 * scale);
    const int ry = PixelKernels::blurRadius(blurY_ * 4 * scale);
    const size_t n = size_t(w) * size_t(h);
    // A buffer too short for w by h is left unchanged.
    if (pixels.size() < n * 4) return;
    // Premultiplied channels blur independently.
    std::vector<float> channel(n);
    for (size_t c = 0; c < 4; ++c) {
        for (size_t i = 0; i < n; ++i) channel[i] = pixels[i * 4 + c];
        PixelKernels::boxBlur(channel, w, h, rx, ry, kPasses);
        for (size_t i = 0; i < n; ++i) pixels[i * 4 + c] = channel[i];
    }
}

}  // namespace starling::filters
