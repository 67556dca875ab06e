// A 4 x 5 colour matrix on straight colours: each output channel (r, g, b, a, 0..1) is the row's
// first four entries times the input channels, plus the fifth entry (an offset in 0..255). The
// identity by default. Each adjustment multiplies onto the current matrix.
#pragma once

#include <cstdint>
#include <vector>

#include "starling/filters/FragmentFilter.h"

namespace starling::filters {

class ColorMatrixFilter : public FragmentFilter {
public:
    // 20 values, or empty for the identity; another count throws ArgumentError.
    explicit ColorMatrixFilter(std::vector<double> matrix = {}, double resolution = 1);

    const std::vector<double>& matrix() const { return matrix_; }
    void setMatrix(std::vector<double> m);

    void reset();
    void invert();
    // -1 is grey, 0 unchanged, above 0 more saturated.
    void adjustSaturation(double sat);
    // -1 to 1.
    void adjustContrast(double value);
    // -1 to 1 (an offset of value * 255 on each colour channel).
    void adjustBrightness(double value);
    // -1 to 1, a half turn each way.
    void adjustHue(double value);
    // Moves the colours towards one colour by amount (0..1).
    void tint(uint32_t color, double amount = 1);
    // Multiplies another matrix onto this one.
    void concat(const std::vector<double>& m);

protected:
    void processPixels(std::vector<float>& pixels, int w, int h, double scale) override;

private:
    std::vector<double> matrix_;
};

}  // namespace starling::filters
