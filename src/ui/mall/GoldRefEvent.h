// The wallet refresh event: a plain event of this type, without data, is dispatched on the main
// game screen (ui::control) after every change of one of the player's currencies; the windows
// that show money listen for it there.
#pragma once

#include <string_view>

namespace ui::mall {

class GoldRefEvent {
public:
    static constexpr std::string_view REF_GOLDEVENT = "REF#_GOLDEVENT";
};

}  // namespace ui::mall
