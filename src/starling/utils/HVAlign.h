// The nine texts that name an alignment in the UI toolkit. The label's alignment setter compares
// against exactly these texts.
#pragma once

#include <string_view>

namespace starling::utils {

class HVAlign {
public:
    static constexpr std::string_view TOP = "top";
    static constexpr std::string_view CENTER = "center";
    static constexpr std::string_view BOTTOM = "bottom";
    static constexpr std::string_view LEFT = "left";
    static constexpr std::string_view RIGHT = "right";
    static constexpr std::string_view TOPLEFT = "topleft";
    static constexpr std::string_view BOTTOMLEFT = "bottomleft";
    static constexpr std::string_view TOPRIGHT = "topright";
    static constexpr std::string_view BOTTOMRIGHT = "bottomright";
};

}  // namespace starling::utils
