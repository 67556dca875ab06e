/*
 * Holds the bevel's settings at object scale and passes a scaled copy both to the padding sums and
 * to the kernel, so the two agree.
 */
#include "starling/filters/GradientBevelFilter.h"

#include <cmath>

namespace starling::filters {

GradientBevelFilter::GradientBevelFilter(BevelParams p, double resolution) : params_(std::move(p)) {
    setResolution(resolution);
}

void GradientBevelFilter::setParams(BevelParams p) {
    params_ = std::move(p);
    setRequiresRedraw();
}

BevelParams GradientBevelFilter::scaled(double scale) const {
    BevelParams q = params_;
    q.blurX *= scale;
    q.blurY *= scale;
    q.distance *= scale;
    return q;
}

// Only an effect outside the shape needs room beyond it.
int GradientBevelFilter::paddingX(double scale) const {
    if (params_.type == "inner") return 0;
    BevelParams q = scaled(scale);
    // The full distance counts on both axes whatever the angle, as cosine and sine never exceed 1.
    // With blurX 5, quality 2 and distance 1.5 at scale 2, the radius is 5 and the padding 5 * 2 +
    // 3 = 13.
    return PixelKernels::blurRadius(q.blurX) * PixelKernels::passes(q.quality) +
           static_cast<int>(std::ceil(std::abs(q.distance)));
}

int GradientBevelFilter::paddingY(double scale) const {
    if (params_.type == "inner") return 0;
    BevelParams q = scaled(scale);
    return PixelKernels::blurRadius(q.blurY) * PixelKernels::passes(q.quality) +
           static_cast<int>(std::ceil(std::abs(q.distance)));
}

void GradientBevelFilter::processPixels(std::vector<float>& pixels, int w, int h, double scale) {
    PixelKernels::bevel(pixels, w, h, scaled(scale));
}

}  // namespace starling::filters
