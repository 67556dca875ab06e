// The client's colour value: a 24-bit RGB colour with an alpha from 0 to 1, whose hue, luminance
// and saturation (HLS) are computed when first asked for. It derives lighter, darker and HLS-moved
// colours, keeps a cache of colours by channel values, and holds the named colours and the
// parameters of the glow, drop-shadow and gradient-bevel effects the widgets use.
//
// Cached and named colours are shared by every caller: nobody changes them.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "rt/Object.h"
#include "rt/Value.h"
#include "starling/filters/DropShadowFilter.h"
#include "starling/filters/GlowFilter.h"
#include "starling/filters/GradientBevelFilter.h"

namespace starling::utils {

class K3Color : public rt::Object {
public:
    // Parameters of a glow around the drawing (none inner, none knocking out).
    struct GlowFilterParams {
        uint32_t color;
        double alpha;
        double blurX;
        double blurY;
        double strength;
        int quality;
        bool inner = false;
        bool knockout = false;
    };
    // Parameters of a drop shadow (none inner, knocking out or hiding the object).
    struct DropShadowFilterParams {
        double distance;
        double angle;  // degrees
        uint32_t color;
        double alpha;
        double blurX;
        double blurY;
        double strength;
        int quality;
        bool inner = false;
        bool knockout = false;
        bool hideObject = false;
    };
    // Parameters of a gradient bevel: parallel lists of colours, alphas and ratios (0 to 255).
    struct GradientBevelFilterParams {
        double distance;
        double angle;  // degrees
        std::vector<uint32_t> colors;
        std::vector<double> alphas;
        std::vector<double> ratios;
        double blurX;
        double blurY;
        double strength;
        int quality;
        std::string type;
        bool knockout = false;
    };

    // rgb is kept as given; alpha is clamped to [0, 1].
    explicit K3Color(uint32_t rgb = 0, double alpha = 1);

    double getAlpha() const { return alpha_; }
    uint32_t getRGB() const { return rgb_; }
    // rgb with alpha × 255 (fraction dropped) in the top byte.
    uint32_t getARGB() const;
    uint32_t getRed() const { return (rgb_ >> 16) & 0xFF; }
    uint32_t getGreen() const { return (rgb_ >> 8) & 0xFF; }
    uint32_t getBlue() const { return rgb_ & 0xFF; }
    double getHue();
    double getLuminance();
    double getSaturation();
    // Computes hue, luminance and saturation of rgb once.
    void countHLS();

    // New colours; this one stays as it is.
    std::shared_ptr<K3Color> changeAlpha(double newAlpha) const;
    std::shared_ptr<K3Color> changeHue(double newHue);
    std::shared_ptr<K3Color> changeLuminance(double newLuminance);
    std::shared_ptr<K3Color> changeSaturation(double newSaturation);
    std::shared_ptr<K3Color> scaleHLS(double hScale, double lScale, double sScale);
    std::shared_ptr<K3Color> offsetHLS(double hOffset, double lOffset, double sOffset);
    std::shared_ptr<K3Color> darker(double factor = 0.7) const;
    std::shared_ptr<K3Color> brighter(double factor = 0.7) const;

    // "K3Color(rgb:ff8000, alpha:0.5)".
    std::string toString() const;
    // True for a colour of the same rgb and alpha; false for anything that is no colour.
    bool equals(const rt::Value& o) const;
    // A new colour of the same rgb and alpha.
    std::shared_ptr<K3Color> clone() const;
    // Sets rgb; hue, luminance and saturation are computed again when next asked for.
    void setRGB(uint32_t r);

    // ---- colours made or shared by value ----
    // The cached colour of these channels and alpha (channels above 255 count as 255).
    static std::shared_ptr<K3Color> getK3Color(uint32_t r, uint32_t g, uint32_t b, double a = 1);
    // The cached colour of the RGB value and alpha.
    static std::shared_ptr<K3Color> get16K3Color(uint32_t ncolor, double a = 1);
    // A new colour from 0xAARRGGBB.
    static std::shared_ptr<K3Color> getWithARGB(uint32_t argb);
    // A new colour from HLS values, each clamped to [0, 1]; a NaN value gives black.
    static std::shared_ptr<K3Color> getK3ColorWithHLS(double h, double l, double s, double a = 1);
    static uint32_t getRGBWith(uint32_t rr, uint32_t gg, uint32_t bb);
    static double hlsValue(double p1, double p2, double h);
    static int32_t createSaturationFilter(double n) {
        (void)n;
        return 0;
    }

    // ---- named colours ----
    static const std::shared_ptr<K3Color> WHITE, LIGHT_GRAY, GRAY, DARK_GRAY, BLACK, RED, PINK,
        ORANGE, HALO_ORANGE, YELLOW, GREEN, HALO_GREEN, MAGENTA, CYAN, BLUE, HALO_BLUE, PURPLE,
        ROSE, NON_COLOR, GOLD, SILVER, COPPER, BUTTON_DEFAULT, LABEL_DEFAULT;

    // ---- effect parameters ----
    static const GlowFilterParams SURROND, FILTER_CIRCLE, FILTER_CIRCLE2;
    static const DropShadowFilterParams m_cDropSF, m_bbdsf, m_bbdsf1;
    static const GradientBevelFilterParams m_goldgradual, m_gbf, m_gbf2, m_gbf3, m_gbf4, m_gbf6,
        m_gbf7;

    // ---- effect objects ----
    // The display filter's parameters, field by field.
    static filters::GlowParams toGlowParams(const GlowFilterParams& p);
    static filters::DropShadowParams toDropShadowParams(const DropShadowFilterParams& p);
    static filters::BevelParams toBevelParams(const GradientBevelFilterParams& p);
    // For one of the named parameter sets above, the one filter object of that set, shared by
    // every caller; for any other set, a new filter.
    static std::shared_ptr<filters::GlowFilter> filterOf(const GlowFilterParams& p);
    static std::shared_ptr<filters::DropShadowFilter> filterOf(const DropShadowFilterParams& p);
    static std::shared_ptr<filters::GradientBevelFilter> filterOf(
        const GradientBevelFilterParams& p);
    // Mode 1: the integer 0; mode 2: [bevel m_gbf2, shadow m_bbdsf]; mode 3: [bevel m_gbf3,
    // shadow m_cDropSF] (the shared objects); any other mode: null. pComp is not used.
    static rt::Value getFilter(int32_t nMode, const rt::Value& pComp = rt::Value::null());

private:
    uint32_t rgb_;
    double alpha_;
    double hue_;
    double luminance_;
    double saturation_;
    bool hlsCounted_ = false;
};

}  // namespace starling::utils
