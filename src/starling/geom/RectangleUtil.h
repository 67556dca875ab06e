// Fitting one rectangle into another, as the viewport of the stage is fitted into the window.
#pragma once

#include <string_view>

#include "starling/geom/Rectangle.h"

namespace starling::geom {

struct ScaleMode {
    static constexpr std::string_view NONE = "none";
    static constexpr std::string_view NO_BORDER = "noBorder";
    static constexpr std::string_view SHOW_ALL = "showAll";
};

class RectangleUtil {
public:
    // rect scaled and centred in into: "showAll" keeps all of it visible, "noBorder" fills into
    // (cropping), "none" keeps its size. pixelPerfect rounds the scale to whole factors (or
    // whole fractions when shrinking). An unknown mode throws ArgumentError.
    static Rectangle fit(const Rectangle& rect, const Rectangle& into,
                         std::string_view scaleMode = ScaleMode::SHOW_ALL,
                         bool pixelPerfect = false);
};

}  // namespace starling::geom
