// A glow around (or inside) the object, with the fixed glow kernel of PixelKernels.
#pragma once

#include <cstdint>

#include "starling/filters/FragmentFilter.h"
#include "starling/filters/PixelKernels.h"

namespace starling::filters {

class GlowFilter : public FragmentFilter {
public:
    // The framework's form: blur is in points and gives a box of about 4 * blur pixels on each
    // axis, with strength 1 and two passes.
    explicit GlowFilter(uint32_t color = 0xFFFF00, double alpha = 1, double blur = 1,
                        double resolution = 0.5);
    // The native form (blur in pixels): colour, alpha, blurX, blurY, strength, quality, inner,
    // knockout, as the game's parameter sets list them.
    explicit GlowFilter(const GlowParams& p, double resolution = 1);

    const GlowParams& params() const { return params_; }
    uint32_t color() const { return params_.color; }
    void setColor(uint32_t c);
    double alpha() const { return params_.alpha; }
    void setAlpha(double a);
    void setBlur(double blurX, double blurY);
    void setStrength(double s);
    void setQuality(int q);

protected:
    int paddingX(double scale) const override;
    int paddingY(double scale) const override;
    void processPixels(std::vector<float>& pixels, int w, int h, double scale) override;
    GlowParams params_;
};

}  // namespace starling::filters
