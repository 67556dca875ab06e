// The runtime's mouse cursor over SDL's system cursors: "auto" and "arrow" show the arrow,
// "button" and "hand" the hand, "ibeam" the text cursor. Other names are ignored. Setting the
// cursor it shows already changes nothing.
#pragma once

#include <string>
#include <string_view>

namespace starling::native {

struct MouseCursor {
    static constexpr std::string_view AUTO = "auto";
    static constexpr std::string_view ARROW = "arrow";
    static constexpr std::string_view BUTTON = "button";
    static constexpr std::string_view HAND = "hand";
    static constexpr std::string_view IBEAM = "ibeam";
};

class Mouse {
public:
    Mouse() = delete;
    static const std::string& cursor();
    static void setCursor(std::string_view name);
};

}  // namespace starling::native
