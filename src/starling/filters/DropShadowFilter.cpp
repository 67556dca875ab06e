/*
 * Turns a distance and an angle into the offset at which the inherited glow is drawn, so the
 * shadow is a moved glow. Both constructors and both setters end in updateOffset, which keeps
 * params_ in step with distance_ and angle_.
 */
#include "starling/filters/DropShadowFilter.h"

#include <algorithm>
#include <cmath>

namespace starling::filters {

DropShadowFilter::DropShadowFilter(double distance, double angle, uint32_t color, double alpha,
                                   double blur, double resolution)
    : GlowFilter(color, alpha, blur, resolution), distance_(distance), angle_(angle) {
    updateOffset();
}

DropShadowFilter::DropShadowFilter(const DropShadowParams& p, double resolution)
    : GlowFilter(GlowParams{p.color, p.alpha, p.blurX, p.blurY, p.strength, p.quality, p.inner,
                            p.knockout, 0, 0, false},
                 resolution),
      distance_(p.distance),
      angle_(p.angle * 3.14159265358979323846 / 180) {
    params_.hideObject = p.hideObject;
    updateOffset();
}

void DropShadowFilter::setDistance(double d) {
    distance_ = d;
    updateOffset();
}

void DropShadowFilter::setAngle(double radians) {
    angle_ = radians;
    updateOffset();
}

void DropShadowFilter::updateOffset() {
    // A non-finite distance counts as 0 and the rest is held to 1024 either way, which bounds the
    // padding the offset adds.
    double d = std::isfinite(distance_) ? std::clamp(distance_, -1024.0, 1024.0) : 0;
    double a = std::isfinite(angle_) ? angle_ : 0;
    // Distance 4 at 45 degrees gives about 2.83 on both axes.
    params_.offsetX = std::cos(a) * d;
    params_.offsetY = std::sin(a) * d;
    // Tiny leftovers of cos/sin (an angle of 360 degrees) are no offset.
    if (std::abs(params_.offsetX) < 1e-9) params_.offsetX = 0;
    if (std::abs(params_.offsetY) < 1e-9) params_.offsetY = 0;
    setRequiresRedraw();
}

}  // namespace starling::filters
