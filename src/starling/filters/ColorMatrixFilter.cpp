/*
 * Holds one 4 x 5 colour matrix and applies it to every pixel. The adjust methods, invert and tint
 * each build a small matrix and concat it onto the current one, so calls accumulate and their
 * order matters until reset. Every change ends in setMatrix, which checks the values and requests
 * a redraw.
 */
#include "starling/filters/ColorMatrixFilter.h"

#include <algorithm>
#include <cmath>

#include "rt/Error.h"
#include "starling/filters/PixelKernels.h"

namespace starling::filters {

namespace {

// The weights add up to 1, so mixing by them leaves a grey unchanged.
constexpr double kLumR = 0.299, kLumG = 0.587, kLumB = 0.114;

std::vector<double> identity() {
    return {1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0};
}

}  // namespace

ColorMatrixFilter::ColorMatrixFilter(std::vector<double> matrix, double resolution) {
    setMatrix(std::move(matrix));
    setResolution(resolution);
}

void ColorMatrixFilter::setMatrix(std::vector<double> m) {
    if (m.empty()) m = identity();
    // Thrown before matrix_ is touched, so the old matrix survives a wrong size.
    if (m.size() != 20) throw rt::ArgumentError("A colour matrix has 20 values");
    for (double& v : m)
        if (!std::isfinite(v)) v = 0;
    matrix_ = std::move(m);
    setRequiresRedraw();
}

void ColorMatrixFilter::reset() { setMatrix(identity()); }

void ColorMatrixFilter::invert() {
    // Offsets are on the 0 to 255 scale: 200 becomes -200 + 255 = 55. Alpha is kept.
    concat({-1, 0, 0, 0, 255, 0, -1, 0, 0, 255, 0, 0, -1, 0, 255, 0, 0, 0, 1, 0});
}

void ColorMatrixFilter::adjustSaturation(double sat) {
    // 0 gives the identity; -1 makes s = 0, so all three rows hold the plain weights and the
    // result is grey.
    double s = sat + 1;
    double r = 1 - s;
    concat({r * kLumR + s, r * kLumG, r * kLumB, 0, 0,  //
            r * kLumR, r * kLumG + s, r * kLumB, 0, 0,  //
            r * kLumR, r * kLumG, r * kLumB + s, 0, 0,  //
            0, 0, 0, 1, 0});
}

void ColorMatrixFilter::adjustContrast(double value) {
    double s = value + 1;
    // Keeps 128 fixed: a value of 1 gives s = 2 and o = -128, so 128 stays 128 and 160 becomes
    // 192.
    double o = 128 * (1 - s);
    concat({s, 0, 0, 0, o, 0, s, 0, 0, o, 0, 0, s, 0, o, 0, 0, 0, 1, 0});
}

void ColorMatrixFilter::adjustBrightness(double value) {
    double o = value * 255;
    concat({1, 0, 0, 0, o, 0, 1, 0, 0, o, 0, 0, 1, 0, o, 0, 0, 0, 1, 0});
}

void ColorMatrixFilter::adjustHue(double value) {
    // A value of 1 is half a turn; 0 gives c = 1 and s = 0, which is the identity.
    double v = value * 3.14159265358979323846;
    double c = std::cos(v), s = std::sin(v);
    concat({(kLumR + (c * (1 - kLumR))) + (s * -kLumR), (kLumG + (c * -kLumG)) + (s * -kLumG),
            (kLumB + (c * -kLumB)) + (s * (1 - kLumB)), 0, 0,
            (kLumR + (c * -kLumR)) + (s * 0.143), (kLumG + (c * (1 - kLumG))) + (s * 0.14),
            (kLumB + (c * -kLumB)) + (s * -0.283), 0, 0,
            (kLumR + (c * -kLumR)) + (s * -(1 - kLumR)), (kLumG + (c * -kLumG)) + (s * kLumG),
            (kLumB + (c * (1 - kLumB))) + (s * kLumB), 0, 0,  //
            0, 0, 0, 1, 0});
}

void ColorMatrixFilter::tint(uint32_t color, double amount) {
    double a = std::clamp(amount, 0.0, 1.0);
    double r = ((color >> 16) & 0xFF) / 255.0, g = ((color >> 8) & 0xFF) / 255.0,
           b = (color & 0xFF) / 255.0;
    // Blends the identity with brightness times the tint. With 0xFF8000 and amount 1, white
    // becomes (255, 128, 0). Bits above the low 24 are ignored.
    double q = 1 - a;
    concat({q + a * r * kLumR, a * r * kLumG, a * r * kLumB, 0, 0,  //
            a * g * kLumR, q + a * g * kLumG, a * g * kLumB, 0, 0,  //
            a * b * kLumR, a * b * kLumG, q + a * b * kLumB, 0, 0,  //
            0, 0, 0, 1, 0});
}

void ColorMatrixFilter::concat(const std::vector<double>& m) {
    if (m.size() != 20) throw rt::ArgumentError("A colour matrix has 20 values");
    // out = m * current, as 5 x 5 matrices with the last row 0 0 0 0 1.
    std::vector<double> out(20);
    const std::vector<double>& c = matrix_;
    for (int row = 0; row < 4; ++row) {
        for (int col = 0; col < 5; ++col) {
            double v = 0;
            for (int k = 0; k < 4; ++k) v += m[size_t(row * 5 + k)] * c[size_t(k * 5 + col)];
            // The implied last row adds m's own offset here only. Brightness 0.2, then contrast 1,
            // gives 2 * 51 - 128 = -26.
            if (col == 4) v += m[size_t(row * 5 + 4)];
            out[size_t(row * 5 + col)] = v;
        }
    }
    setMatrix(std::move(out));
}

void ColorMatrixFilter::processPixels(std::vector<float>& pixels, int w, int h, double scale) {
    (void)w, (void)h, (void)scale;
    // Each pixel is computed from itself alone, so the size and scale are not needed.
    PixelKernels::colorMatrix(pixels, matrix_);
}

}  // namespace starling::filters
