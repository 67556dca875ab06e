// A gradient bevel on the object (see BevelParams): an inner highlight and shadow pair, coloured
// by a gradient.
#pragma once

#include "starling/filters/FragmentFilter.h"
#include "starling/filters/PixelKernels.h"

namespace starling::filters {

class GradientBevelFilter : public FragmentFilter {
public:
    // Blur and distance in pixels of the object at scale 1.
    explicit GradientBevelFilter(BevelParams p, double resolution = 1);

    const BevelParams& params() const { return params_; }
    void setParams(BevelParams p);

protected:
    int paddingX(double scale) const override;
    int paddingY(double scale) const override;
    void processPixels(std::vector<float>& pixels, int w, int h, double scale) override;

private:
    BevelParams scaled(double scale) const;
    BevelParams params_;
};

}  // namespace starling::filters
