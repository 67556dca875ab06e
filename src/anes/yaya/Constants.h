// The voice extension's event type and the callback types of its messages.
#pragma once

#include <string_view>

namespace anes::yaya {

struct Constants {
    static constexpr std::string_view EVENT_TYPE_ANECallback = "EVENT_TYPE_ANECallback";
    static constexpr std::string_view SDKINITED = "SDKINITED";
    static constexpr std::string_view LOGIN = "Login";
    static constexpr std::string_view MICMODE = "MICMODE";
    static constexpr std::string_view VOICE_MESSAGE = "voice_message";
    static constexpr std::string_view LOGOUT = "LogOut";
    static constexpr std::string_view ERRORMESSAGE = "errormessage";
    static constexpr std::string_view ISTALKTING = "istalking";
    static constexpr std::string_view PLAYEND = "playend";
};

}  // namespace anes::yaya
