/*
 * Makes each filter the first time it is asked for and hands out that same object from then on.
 * The accessors keep their filter or list in a function-local static, which C++ initialises once
 * even if several threads arrive together, and return a reference to it. The const covers the
 * pointer or the list, not the filter behind it, so a setting changed through one caller shows for
 * all who hold that filter. Only the glow factory gives a separate object on each call.
 */
#include "starling/utils/K3Filter.h"

namespace starling::utils {

std::shared_ptr<filters::GlowFilter> K3Filter::glow(uint32_t color, double alpha, double blurX,
                                                    double blurY, double strength) {
    filters::GlowParams p;
    p.color = color;
    p.alpha = alpha;
    p.blurX = blurX;
    p.blurY = blurY;
    p.strength = strength;
    p.quality = 1;
    p.inner = false;
    p.knockout = false;
    return std::make_shared<filters::GlowFilter>(p);
}

const std::shared_ptr<filters::GlowFilter>& K3Filter::nameNativeFilter() {
    static const auto f = glow(0x000000, 1, 2, 2, 8);
    return f;
}

const std::shared_ptr<filters::GlowFilter>& K3Filter::nameWhiteFilter() {
    static const auto f = glow(0xFFFFFF, 1, 2, 2, 8);
    return f;
}

const std::shared_ptr<filters::GlowFilter>& K3Filter::ExploitNativeFilter() {
    static const auto f = glow(0x000000, 1, 1.5, 1.5, 8);
    return f;
}

const std::shared_ptr<filters::GlowFilter>& K3Filter::WhiteFilter() {
    static const auto f = glow(0xFFFFFF, 1, 1.5, 1.5, 8);
    return f;
}

const K3Filter::FilterList& K3Filter::K3buttonFilterARR() {
    static const FilterList l{glow(0x000000, 0.4, 2, 2, 30)};
    return l;
}

const K3Filter::FilterList& K3Filter::nameNativeFilterArr() {
    // Holds the very object nameNativeFilter returns, not an equal copy, so both accessors lead to
    // one filter.
    static const FilterList l{nameNativeFilter()};
    return l;
}

const K3Filter::FilterList& K3Filter::showBtnFilterArr() {
    static const FilterList l{glow(0x382310, 1, 2, 2, 16)};
    return l;
}

const K3Filter::FilterList& K3Filter::showRedBtnFilterArr() {
    static const FilterList l{glow(0x9B3C2F, 0.5, 2, 2, 8)};
    return l;
}

const K3Filter::FilterList& K3Filter::showBlackBtnFilterArr() {
    static const FilterList l{glow(0x9B3C2F, 1, 2, 2, 8)};
    return l;
}

const std::shared_ptr<filters::ColorMatrixFilter>& K3Filter::CMFgray() {
    static const auto f = std::make_shared<filters::ColorMatrixFilter>();
    return f;
}

}  // namespace starling::utils
