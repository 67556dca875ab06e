/*
 * Scales a rectangle uniformly by a factor chosen from the two axis ratios, then centres it in the
 * target.
 */
#include "starling/geom/RectangleUtil.h"

#include <algorithm>
#include <cmath>

#include "rt/Error.h"

namespace starling::geom {

namespace {

// Snaps to n or 1/n, never below factor when up and never above it otherwise: 0.4 gives 1/2 up and
// 1/3 down, 2.5 gives 3 up and 2 down.
double nextSuitableScaleFactor(double factor, bool up) {
    double divisor = 1.0;
    if (up) {
        if (factor >= 0.5) return std::ceil(factor);
        while (1.0 / (divisor + 1) > factor) ++divisor;
    } else {
        if (factor >= 1.0) return std::floor(factor);
        while (1.0 / divisor > factor) ++divisor;
    }
    return 1.0 / divisor;
}

}  // namespace

Rectangle RectangleUtil::fit(const Rectangle& rect, const Rectangle& into, std::string_view mode,
                             bool pixelPerfect) {
    if (mode != ScaleMode::NONE && mode != ScaleMode::NO_BORDER && mode != ScaleMode::SHOW_ALL)
        throw rt::ArgumentError("Invalid scaleMode: " + std::string(mode));
    double w = rect.width, h = rect.height;
    double factor = 1.0;
    // An empty rect keeps factor 1, which avoids dividing by zero.
    if (w > 0 && h > 0) {
        double fx = into.width / w, fy = into.height / h;
        if (mode == ScaleMode::SHOW_ALL) {
            factor = std::min(fx, fy);
            if (pixelPerfect) factor = nextSuitableScaleFactor(factor, false);
        } else if (mode == ScaleMode::NO_BORDER) {
            factor = std::max(fx, fy);
            if (pixelPerfect) factor = nextSuitableScaleFactor(factor, true);
        }
    }
    w *= factor;
    h *= factor;
    // A result larger than into starts outside it: width 150 in 100 is shifted by -25.
    return {into.x + (into.width - w) / 2, into.y + (into.height - h) / 2, w, h};
}

}  // namespace starling::geom
