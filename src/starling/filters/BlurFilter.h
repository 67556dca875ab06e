// Blurs the object's colours and alpha with the box blur of the glow kernel.
#pragma once

#include "starling/filters/FragmentFilter.h"

namespace starling::filters {

class BlurFilter : public FragmentFilter {
public:
    // blurX and blurY in points; each gives a box of about 4 * blur pixels, in two passes.
    explicit BlurFilter(double blurX = 1, double blurY = 1, double resolution = 1);

    double blurX() const { return blurX_; }
    double blurY() const { return blurY_; }
    void setBlurX(double v);
    void setBlurY(double v);

protected:
    int paddingX(double scale) const override;
    int paddingY(double scale) const override;
    void processPixels(std::vector<float>& pixels, int w, int h, double scale) override;

private:
    static constexpr int kPasses = 2;
    double blurX_;
    double blurY_;
};

}  // namespace starling::filters
