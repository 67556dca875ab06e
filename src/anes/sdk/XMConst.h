// The channel extension's constants: result codes, the native functions' names and the status
// codes of the native side.
#pragma once

#include <string_view>

namespace anes::sdk {

struct XMConst {
    static constexpr int CODE_FAILURE = 0;
    static constexpr int CODE_SUCCESS = 1;

    static constexpr std::string_view REQ_INIT = "init";
    static constexpr std::string_view REQ_LOGIN = "login";
    static constexpr std::string_view REQ_LOGOUT = "logout";
    static constexpr std::string_view REQ_PAY = "pay";
    static constexpr std::string_view REQ_CHARGE = "charge";
    static constexpr std::string_view REQ_EXIT = "exit";
    static constexpr std::string_view REQ_SET_ROLE_DATA = "set_role_data";
    static constexpr std::string_view REQ_GET_METADATA_CONFIG = "get_meta";
    static constexpr std::string_view REQ_GET_CHANNEL_LABEL = "get_channel_label";
    static constexpr std::string_view REQ_RELEASE = "release";
    static constexpr std::string_view REQ_DEBUG = "isdebug";

    static constexpr std::string_view RESP_INIT_SUCCESS = "init_success";
    static constexpr std::string_view RESP_INIT_FAILURE = "init_failure";
    static constexpr std::string_view RESP_LOGIN_SUCCESS = "login_success";
    static constexpr std::string_view RESP_LOGIN_FAILURE = "login_failure";
    static constexpr std::string_view RESP_LOGOUT = "logout";
    static constexpr std::string_view RESP_PAY_SUCCESS = "pay_success";
    static constexpr std::string_view RESP_PAY_FAILURE = "pay_failure";
    static constexpr std::string_view RESP_EXIT_CHANNEL = "exit_by_channel";
    static constexpr std::string_view RESP_EXIT_GAME = "exit_by_game";
};

}  // namespace anes::sdk
