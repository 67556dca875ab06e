/*
 * Holds a colour as packed RGB plus an alpha, derives hue, luminance and saturation from it on
 * demand, and turns fixed parameter sets into display filters. The RGB value is the source:
 * countHLS() fills the three HLS fields at the first read, and setRGB() makes them stale again.
 * Going the other way, getK3ColorWithHLS() computes the RGB and keeps the HLS it was given.
 * Colours made from channels or a packed number come from a shared cache, while the HLS, alpha and
 * clone paths build new objects. Filters of the named parameter sets are shared too, found by the
 * address of the set.
 */
#include "starling/utils/K3Color.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <unordered_map>

#include "rt/Convert.h"
#include "starling/utils/sprintf.h"

namespace starling::utils {

namespace {

// Clamps to [0, 1]; NaN stays NaN, as the runtime's min and max leave it.
double unit(double v) {
    // Without this test std::max(0.0, v) would answer 0 for NaN, because the comparison with NaN
    // is false.
    if (std::isnan(v)) return v;
    return std::min(1.0, std::max(0.0, v));
}

// The colour cache by channel text and alpha. Entries are never removed.
std::unordered_map<std::string, std::shared_ptr<K3Color>>& colormap() {
    static std::unordered_map<std::string, std::shared_ptr<K3Color>> map;
    return map;
}

// The rgb and alpha count only when the key is new; on a hit the stored object is answered as it
// is. Callers with one key therefore share one object, and a setRGB() on it is seen by all of
// them.
std::shared_ptr<K3Color> cached(const std::string& key, uint32_t rgb, double a) {
    auto& map = colormap();
    if (auto it = map.find(key); it != map.end()) return it->second;
    auto c = std::make_shared<K3Color>(rgb, a);
    map.emplace(key, c);
    return c;
}

std::shared_ptr<K3Color> named(uint32_t rgb) {
    return std::make_shared<K3Color>(rgb, 1);
}

// Fills in what the bevel sets have in common: distance 4, angle 270, blur 14 by 14, strength 6,
// quality 1, type "inner". The three lists line up index by index, so they need equal lengths.
K3Color::GradientBevelFilterParams bevel(std::vector<uint32_t> colors, std::vector<double> alphas,
                                         std::vector<double> ratios) {
    return {4, 270, std::move(colors), std::move(alphas), std::move(ratios), 14, 14, 6, 1, "inner"};
}

// Must stay above m_gbf4 and m_gbf6, which copy these lists while statics are initialised in the
// order they are written.
const std::vector<uint32_t> kNineGreys = {0xC4C4C4, 0xC4C4C4, 0x8C8C8C, 0x8C8C8C, 0x8C8C8C,
                                          0x707070, 0x545454, 0x383838, 0x1C1C1C};
const std::vector<double> kNineRatios = {0, 28, 56, 84, 112, 140, 168, 196, 224};

}  // namespace

// The HLS fields start as NaN and mean nothing until countHLS() has run, so read them through the
// getters.
K3Color::K3Color(uint32_t rgb, double alpha)
    : rgb_(rgb),
      alpha_(unit(alpha)),
      hue_(std::nan("")),
      luminance_(std::nan("")),
      saturation_(std::nan("")) {}

uint32_t K3Color::getARGB() const {
    // Alpha 0.5 gives 127.5, cut to 127, so the top byte is 0x7F. The OR relies on the top byte of
    // rgb_ being clear.
    return rgb_ | static_cast<uint32_t>(rt::toInt32(alpha_ * 255)) << 24;
}

double K3Color::getHue() {
    countHLS();
    return hue_;
}

double K3Color::getLuminance() {
    countHLS();
    return luminance_;
}

double K3Color::getSaturation() {
    countHLS();
    return saturation_;
}

void K3Color::countHLS() {
    if (hlsCounted_) return;
    // Set before the work so that the early return for greys also counts as done.
    hlsCounted_ = true;
    const double r = getRed() / 255.0, g = getGreen() / 255.0, b = getBlue() / 255.0;
    const double max = std::max({r, g, b});
    const double min = std::min({r, g, b});
    luminance_ = (max + min) * 0.5;
    // A grey has no hue, and d would be 0 in the divisions below.
    if (max == min) {
        hue_ = 0;
        saturation_ = 0;
        return;
    }
    const double d = max - min;
    saturation_ = luminance_ < 0.5 ? d / (max + min) : d / (2 - (max + min));
    // Each is the distance of a channel from the largest one, as a share of the spread: 0 for the
    // largest channel, 1 for the smallest.
    const double rc = (max - r) / d, gc = (max - g) / d, bc = (max - b) / d;
    double degrees;
    if (r == max)
        degrees = (bc + 6 - gc) * 60;
    else if (g == max)
        degrees = (rc + 2 - bc) * 60;
    else
        degrees = (gc + 4 - rc) * 60;
    // The 6 in the red case keeps the angle positive, so it can pass a full turn: 0xFFC800 gives
    // about 407 degrees, brought back to 47. Pure red gives exactly 360 and is left there, so its
    // hue is 1, not 0; hlsValue() yields the same channels for both.
    if (degrees > 360) degrees -= 360;
    hue_ = degrees / 360;
}

std::shared_ptr<K3Color> K3Color::changeAlpha(double newAlpha) const {
    return std::make_shared<K3Color>(rgb_, newAlpha);
}

// Not const, because the getters may have to count the HLS first. The result is a new object
// outside the cache, with the same alpha.
std::shared_ptr<K3Color> K3Color::changeHue(double newHue) {
    return getK3ColorWithHLS(newHue, getLuminance(), getSaturation(), alpha_);
}

std::shared_ptr<K3Color> K3Color::changeLuminance(double newLuminance) {
    return getK3ColorWithHLS(getHue(), newLuminance, getSaturation(), alpha_);
}

std::shared_ptr<K3Color> K3Color::changeSaturation(double newSaturation) {
    return getK3ColorWithHLS(getHue(), getLuminance(), newSaturation, alpha_);
}

std::shared_ptr<K3Color> K3Color::scaleHLS(double hScale, double lScale, double sScale) {
    // Products above 1 are clamped in getK3ColorWithHLS(), so a hue scaled past 1 stops at 1 and
    // does not wrap round.
    return getK3ColorWithHLS(getHue() * hScale, getLuminance() * lScale, getSaturation() * sScale,
                             alpha_);
}

std::shared_ptr<K3Color> K3Color::offsetHLS(double hOffset, double lOffset, double sOffset) {
    double h = getHue() + hOffset;
    // The hue is a circle, so it wraps: 0.9 + 0.3 becomes 0.2. One turn at most is taken off or
    // added; whatever is still outside 0 to 1 is clamped later, as luminance and saturation are.
    if (h > 1) h -= 1;
    if (h < 0) h += 1;
    return getK3ColorWithHLS(h, getLuminance() + lOffset, getSaturation() + sOffset, alpha_);
}

// Scales each channel and drops the fraction: 255 at factor 0.5 becomes 127. The result comes from
// the shared cache.
std::shared_ptr<K3Color> K3Color::darker(double factor) const {
    return getK3Color(rt::toUint32(getRed() * factor), rt::toUint32(getGreen() * factor),
                      rt::toUint32(getBlue() * factor), alpha_);
}

std::shared_ptr<K3Color> K3Color::brighter(double factor) const {
    // The smallest channel value that division by the factor can still raise. Factor 0.7 gives
    // floor(3.33) = 3: 2 / 0.7 is 2.86 and would be cut back to 2, while 3 / 0.7 is 4.29 and gives
    // 4. The factor has to lie strictly between 0 and 1, since both it and 1 - factor are
    // divisors.
    const double i = rt::toInt32(std::floor(1 / (1 - factor)));
    double r = getRed(), g = getGreen(), b = getBlue();
    // Black would stay black under division, so it becomes the grey (i, i, i).
    if (r == 0 && g == 0 && b == 0) {
        const uint32_t v = rt::toUint32(i);
        return getK3Color(v, v, v, alpha_);
    }
    // A channel of 0 is left at 0 here, so a pure red gains no green or blue.
    if (r > 0 && r < i) r = i;
    if (g > 0 && g < i) g = i;
    if (b > 0 && b < i) b = i;
    // Results over 255 are capped in getRGBWith(): 255 / 0.7 gives 364, stored as 255.
    return getK3Color(rt::toUint32(r / factor), rt::toUint32(g / factor), rt::toUint32(b / factor),
                      alpha_);
}

std::string K3Color::toString() const {
    return "K3Color(rgb:" + rt::toStringRadix(rgb_, 16) + ", alpha:" + rt::numberToString(alpha_) +
           ")";
}

bool K3Color::equals(const rt::Value& o) const {
    // Alphas are compared exactly, and the HLS values take no part: two colours with the same RGB
    // and alpha are equal even if they keep different hues.
    const auto c = o.instanceAs<K3Color>();
    return c && c->alpha_ == alpha_ && c->rgb_ == rgb_;
}

std::shared_ptr<K3Color> K3Color::clone() const {
    // HLS values are not carried over; the copy counts its own from the RGB, which can differ
    // slightly from those given to getK3ColorWithHLS().
    return std::make_shared<K3Color>(rgb_, alpha_);
}

void K3Color::setRGB(uint32_t r) {
    rgb_ = r;
    // Makes the next HLS getter count again from the new RGB.
    hlsCounted_ = false;
}

std::shared_ptr<K3Color> K3Color::getK3Color(uint32_t r, uint32_t g, uint32_t b, double a) {
    // Red 255, green 200, blue 0 at alpha 1 give "ffc800_1", the same key get16K3Color(0xFFC800,
    // 1) builds, so both answer one object. The key takes the channels and alpha before they are
    // capped or clamped.
    const std::string key =
        sprintf("%.2x", r) + sprintf("%.2x", g) + sprintf("%.2x", b) + "_" + rt::numberToString(a);
    return cached(key, getRGBWith(r, g, b), a);
}

std::shared_ptr<K3Color> K3Color::get16K3Color(uint32_t ncolor, double a) {
    return cached(sprintf("%.6x", ncolor) + "_" + rt::numberToString(a), ncolor, a);
}

std::shared_ptr<K3Color> K3Color::getWithARGB(uint32_t argb) {
    // A top byte of 0 means fully transparent, so a plain 0xFFFFFF passed here gives alpha 0.
    return std::make_shared<K3Color>(argb & 0xFFFFFF, ((argb >> 24) & 0xFF) / 255.0);
}

std::shared_ptr<K3Color> K3Color::getK3ColorWithHLS(double h, double l, double s, double a) {
    auto c = std::make_shared<K3Color>(0, a);
    c->hue_ = unit(h);
    c->luminance_ = unit(l);
    c->saturation_ = unit(s);
    // Keeps the given HLS from being recounted out of the rounded RGB. A colour taken down to
    // luminance 0 thus still knows its hue and saturation when it is made lighter again.
    c->hlsCounted_ = true;
    const double H = c->hue_, L = c->luminance_, S = c->saturation_;
    // With a NaN component the colour stays black and keeps the NaN.
    if (std::isnan(H) || std::isnan(L) || std::isnan(S)) return c;
    // m2 and m1 are the highest and lowest channel levels, with L midway between them. For H = 0,
    // L = 0.5, S = 1 they are 1 and 0; red is read at 120 degrees, green at 0 and blue at 240,
    // which gives 0xFF0000.
    const double m2 = L < 0.5 ? (S + 1) * L : S + L - S * L;
    const double m1 = 2 * L - m2;
    double R = L, G = L, B = L;
    if (S != 0) {
        R = hlsValue(m1, m2, H * 360 + 120);
        G = hlsValue(m1, m2, H * 360);
        B = hlsValue(m1, m2, H * 360 - 120);
    }
    const int32_t r8 = rt::toInt32(R * 255);
    const int32_t g8 = rt::toInt32(G * 255);
    // Red and green are cut to whole numbers, while blue keeps its fraction until the sum is
    // rounded: luminance 0.5 without saturation gives 0x7F7F80.
    const double v = B * 255 + ((r8 << 16) + (g8 << 8));
    c->rgb_ = static_cast<uint32_t>(rt::toInt32(std::clamp(rt::mathRound(v), 0.0, 16777215.0)));
    return c;
}

uint32_t K3Color::getRGBWith(uint32_t rr, uint32_t gg, uint32_t bb) {
    // Caps each channel rather than masking it, so 300 becomes 255 and cannot spill into its
    // neighbour.
    return std::min(rr, 255u) * 65536 + std::min(gg, 255u) * 256 + std::min(bb, 255u);
}

double K3Color::hlsValue(double p1, double p2, double h) {
    // Callers pass a hue of 0 to 360 shifted by up to 120 either way, so one turn of correction is
    // enough.
    if (h > 360) h -= 360;
    if (h < 0) h += 360;
    // The level climbs from p1 to p2 over the first 60 degrees, holds until 180, falls back by 240
    // and stays at p1. At 30 degrees it is halfway.
    if (h < 60) return p1 + (p2 - p1) * h / 60;
    if (h < 180) return p2;
    if (h < 240) return p1 + (p2 - p1) * (240 - h) / 60;
    return p1;
}

// These objects are shared by all their users and stand outside the cache, so getK3Color(255, 255,
// 255, 1) equals WHITE but is another object.
const std::shared_ptr<K3Color> K3Color::WHITE = named(0xFFFFFF);
const std::shared_ptr<K3Color> K3Color::LIGHT_GRAY = named(0xC0C0C0);
const std::shared_ptr<K3Color> K3Color::GRAY = named(0x808080);
const std::shared_ptr<K3Color> K3Color::DARK_GRAY = named(0x404040);
const std::shared_ptr<K3Color> K3Color::BLACK = named(0x000000);
const std::shared_ptr<K3Color> K3Color::RED = named(0xFF0000);
const std::shared_ptr<K3Color> K3Color::PINK = named(0xFFAFAF);
const std::shared_ptr<K3Color> K3Color::ORANGE = named(0xFFC800);
const std::shared_ptr<K3Color> K3Color::HALO_ORANGE = named(0xFFC200);
const std::shared_ptr<K3Color> K3Color::YELLOW = named(0xFFFF00);
const std::shared_ptr<K3Color> K3Color::GREEN = named(0x00FF00);
const std::shared_ptr<K3Color> K3Color::HALO_GREEN = named(0x80FF4D);
const std::shared_ptr<K3Color> K3Color::MAGENTA = named(0xFF00FF);
const std::shared_ptr<K3Color> K3Color::CYAN = named(0x00FFFF);
const std::shared_ptr<K3Color> K3Color::BLUE = named(0x0000FF);
const std::shared_ptr<K3Color> K3Color::HALO_BLUE = named(0x2BF5F5);
const std::shared_ptr<K3Color> K3Color::PURPLE = named(0x7F00FF);
const std::shared_ptr<K3Color> K3Color::ROSE = named(0xEA36D3);
// Equal to BLACK under equals(); only comparing the pointers tells the two apart.
const std::shared_ptr<K3Color> K3Color::NON_COLOR = named(0x000000);
const std::shared_ptr<K3Color> K3Color::GOLD = named(0xCD7F32);
const std::shared_ptr<K3Color> K3Color::SILVER = named(0xE6E8FA);
const std::shared_ptr<K3Color> K3Color::COPPER = named(0x736C04);
const std::shared_ptr<K3Color> K3Color::BUTTON_DEFAULT = named(0xD9BE74);
const std::shared_ptr<K3Color> K3Color::LABEL_DEFAULT = named(0xE9E4C5);

// Members not listed in these sets keep their defaults. The address of a set is its identity for
// filterOf(), so pass the constant itself, not a copy.
const K3Color::GlowFilterParams K3Color::SURROND = {0x1E1807, 1, 2, 2, 10, 3};
const K3Color::GlowFilterParams K3Color::FILTER_CIRCLE = {0x000000, 1, 2, 2, 10, 2};
const K3Color::GlowFilterParams K3Color::FILTER_CIRCLE2 = {0x000000, 1, 2, 2, 10, 1};

const K3Color::DropShadowFilterParams K3Color::m_cDropSF = {0, 360, 0xFF0000, 0.1, 10, 10, 2, 3};
const K3Color::DropShadowFilterParams K3Color::m_bbdsf = {0, 360, 0x000000, 1, 2, 2, 5, 3};
const K3Color::DropShadowFilterParams K3Color::m_bbdsf1 = {0, 360, 0x000000, 1, 2, 2, 2, 1};

const K3Color::GradientBevelFilterParams K3Color::m_goldgradual =
    bevel({0xDFC690, 0xDFC690, 0xDFC690}, {0.5, 1, 1}, {0, 140, 255});
const K3Color::GradientBevelFilterParams K3Color::m_gbf =
    bevel({0xFFFFFF, 0xD6D6D6, 0x4D4D4D}, {1, 1, 0.5}, {0, 120, 140});
const K3Color::GradientBevelFilterParams K3Color::m_gbf2 =
    bevel({0xFFFFF1, 0xBCAA5B, 0xBCAA5B}, {1, 1, 1}, {0, 140, 255});
// Same values as m_gbf2, but its own address, so filterOf() keeps a separate filter for it.
const K3Color::GradientBevelFilterParams K3Color::m_gbf3 =
    bevel({0xFFFFF1, 0xBCAA5B, 0xBCAA5B}, {1, 1, 1}, {0, 140, 255});
const K3Color::GradientBevelFilterParams K3Color::m_gbf4 =
    bevel(kNineGreys, {0.5, 0.45, 0.4, 0.3, 0.2, 0.15, 0.1, 0.05, 0.01}, kNineRatios);
const K3Color::GradientBevelFilterParams K3Color::m_gbf6 =
    bevel(kNineGreys, {0.5, 0.45, 0.4, 0.35, 0.3, 0.25, 0.2, 0.15, 0.1}, kNineRatios);
// The ratios are used as listed, not in ascending order.
const K3Color::GradientBevelFilterParams K3Color::m_gbf7 =
    bevel({0xFFF7BF, 0xDDCC3E, 0xC59529, 0xDC6F34}, {1, 1, 1, 1}, {9, 14, 238, 183});

// Copies member by member, as the two conversions below do; a member added to a parameter set
// reaches the filter only if it is copied here too.
filters::GlowParams K3Color::toGlowParams(const GlowFilterParams& p) {
    filters::GlowParams g;
    g.color = p.color;
    g.alpha = p.alpha;
    g.blurX = p.blurX;
    g.blurY = p.blurY;
    g.strength = p.strength;
    g.quality = p.quality;
    g.inner = p.inner;
    g.knockout = p.knockout;
    return g;
}

filters::DropShadowParams K3Color::toDropShadowParams(const DropShadowFilterParams& p) {
    filters::DropShadowParams d;
    d.distance = p.distance;
    d.angle = p.angle;
    d.color = p.color;
    d.alpha = p.alpha;
    d.blurX = p.blurX;
    d.blurY = p.blurY;
    d.strength = p.strength;
    d.quality = p.quality;
    d.inner = p.inner;
    d.knockout = p.knockout;
    d.hideObject = p.hideObject;
    return d;
}

filters::BevelParams K3Color::toBevelParams(const GradientBevelFilterParams& p) {
    filters::BevelParams b;
    b.distance = p.distance;
    b.angle = p.angle;
    b.colors = p.colors;
    b.alphas = p.alphas;
    b.ratios = p.ratios;
    b.blurX = p.blurX;
    b.blurY = p.blurY;
    b.strength = p.strength;
    b.quality = p.quality;
    b.type = p.type;
    b.knockout = p.knockout;
    return b;
}

namespace {

// Finds the shared object of a named parameter set by the set's address; made on first use.
template <class Filter, class Params, size_t N>
std::shared_ptr<Filter> sharedOf(const Params& p, const std::array<const Params*, N>& named,
                                 std::array<std::shared_ptr<Filter>, N>& made,
                                 std::shared_ptr<Filter> (*make)(const Params&)) {
    for (size_t i = 0; i < N; ++i) {
        // Compares addresses, not contents. Both arrays have length N, so index i means the same
        // set in each.
        if (named[i] != &p) continue;
        if (!made[i]) made[i] = make(p);
        return made[i];
    }
    // A set that is not in the list gets a new filter at every call, and none is kept.
    return make(p);
}

std::shared_ptr<filters::GlowFilter> newGlow(const K3Color::GlowFilterParams& p) {
    return std::make_shared<filters::GlowFilter>(K3Color::toGlowParams(p));
}
std::shared_ptr<filters::DropShadowFilter> newShadow(const K3Color::DropShadowFilterParams& p) {
    return std::make_shared<filters::DropShadowFilter>(K3Color::toDropShadowParams(p));
}
std::shared_ptr<filters::GradientBevelFilter> newBevel(
    const K3Color::GradientBevelFilterParams& p) {
    return std::make_shared<filters::GradientBevelFilter>(K3Color::toBevelParams(p));
}

}  // namespace

std::shared_ptr<filters::GlowFilter> K3Color::filterOf(const GlowFilterParams& p) {
    static const std::array<const GlowFilterParams*, 3> named = {&SURROND, &FILTER_CIRCLE,
                                                                 &FILTER_CIRCLE2};
    // Holds the filters until the program ends. Callers share them, so a change to one shows
    // wherever it is used.
    static std::array<std::shared_ptr<filters::GlowFilter>, 3> made;
    return sharedOf(p, named, made, &newGlow);
}

std::shared_ptr<filters::DropShadowFilter> K3Color::filterOf(const DropShadowFilterParams& p) {
    static const std::array<const DropShadowFilterParams*, 3> named = {&m_cDropSF, &m_bbdsf,
                                                                       &m_bbdsf1};
    static std::array<std::shared_ptr<filters::DropShadowFilter>, 3> made;
    return sharedOf(p, named, made, &newShadow);
}

std::shared_ptr<filters::GradientBevelFilter> K3Color::filterOf(
    const GradientBevelFilterParams& p) {
    // A further named set has to be listed here, with both array sizes raised, before its filter
    // is shared.
    static const std::array<const GradientBevelFilterParams*, 7> named = {
        &m_goldgradual, &m_gbf, &m_gbf2, &m_gbf3, &m_gbf4, &m_gbf6, &m_gbf7};
    static std::array<std::shared_ptr<filters::GradientBevelFilter>, 7> made;
    return sharedOf(p, named, made, &newBevel);
}

rt::Value K3Color::getFilter(int32_t nMode, const rt::Value& pComp) {
    (void)pComp;
    switch (nMode) {
    case 1:
        // Mode 1 answers the number 0, distinct from the null of an unknown mode, so callers must
        // expect a number, an array or null.
        return rt::Value(int32_t(0));
    case 2:
        // The bevel comes first and the shadow second; both are the shared objects of filterOf().
        return rt::Value::newArray({rt::Value(filterOf(m_gbf2)), rt::Value(filterOf(m_bbdsf))});
    case 3:
        return rt::Value::newArray({rt::Value(filterOf(m_gbf3)), rt::Value(filterOf(m_cDropSF))});
    default:
        return rt::Value::null();
    }
}

}  // namespace starling::utils
