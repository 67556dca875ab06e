// The game's shared filters, made once on first use: glows that outline text labels (given to
// text fields as native filters), lists of one glow for buttons, and a colour-matrix filter that
// starts as the identity (grey icons adjust it).
//
// The glows use the native form: colour, alpha, blur x and y in pixels, strength, quality 1,
// neither inner nor knockout.
#pragma once

#include <memory>
#include <vector>

#include "rt/Object.h"
#include "starling/filters/ColorMatrixFilter.h"
#include "starling/filters/GlowFilter.h"

namespace starling::utils {

class K3Filter {
public:
    using FilterList = std::vector<std::shared_ptr<rt::Object>>;

    K3Filter() = delete;

    // 0x000000, alpha 1, blur 2 x 2, strength 8.
    static const std::shared_ptr<filters::GlowFilter>& nameNativeFilter();
    // 0xFFFFFF, alpha 1, blur 2 x 2, strength 8.
    static const std::shared_ptr<filters::GlowFilter>& nameWhiteFilter();
    // 0x000000, alpha 1, blur 1.5 x 1.5, strength 8.
    static const std::shared_ptr<filters::GlowFilter>& ExploitNativeFilter();
    // 0xFFFFFF, alpha 1, blur 1.5 x 1.5, strength 8.
    static const std::shared_ptr<filters::GlowFilter>& WhiteFilter();
    // nameNativeFilter alone, as a label's list of native filters.
    static const FilterList& nameNativeFilterArr();
    // One glow 0x000000, alpha 0.4, blur 2 x 2, strength 30.
    static const FilterList& K3buttonFilterARR();
    // One glow 0x382310, alpha 1, blur 2 x 2, strength 16.
    static const FilterList& showBtnFilterArr();
    // One glow 0x9B3C2F, alpha 0.5, blur 2 x 2, strength 8.
    static const FilterList& showRedBtnFilterArr();
    // One glow 0x9B3C2F, alpha 1, blur 2 x 2, strength 8.
    static const FilterList& showBlackBtnFilterArr();
    // A colour-matrix filter made without a matrix: colours stay as they are.
    static const std::shared_ptr<filters::ColorMatrixFilter>& CMFgray();

    // The native glow of those parameters.
    static std::shared_ptr<filters::GlowFilter> glow(uint32_t color, double alpha, double blurX,
                                                     double blurY, double strength);
};

}  // namespace starling::utils
