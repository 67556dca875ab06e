// The chat channel numbers (as the chat message's btChatType) and the repeat filter of
// setServerGlobalStringMsg: the last text passed and when.
#pragma once

#include <string>

namespace ui::tipmsg {

class tipmsgStaticClass {
public:
    tipmsgStaticClass() = delete;

    static constexpr int CHAT_TYPE_PRIVATE = 1;
    static constexpr int CHAT_TYPE_REFMSG = 2;
    static constexpr int CHAT_TYPE_SYSTEM = 3;
    static constexpr int CHAT_TYPE_GROUP = 4;
    static constexpr int CHAT_TYPE_CLAN = 5;
    static constexpr int CHAT_TYPE_PRINCES = 6;
    static constexpr int CHAT_TYPE_WORLD = 8;
    static constexpr int CHAT_TYPE_SPEAKER = 9;
    static constexpr int CHAT_TYPE_DEAL = 10;
    static constexpr int CHAT_TYPE_RUMORS = 11;
    static constexpr int CHAT_TYPE_SYSTEMNOTICE = 12;
    static constexpr int CHAT_TYPE_GM = 13;
    static constexpr int CHAT_TYPE_CENTER = 14;
    static constexpr int CHAT_TYPE_QQ = 15;
    static constexpr int CHAT_TYPE_NOTICE = 16;
    static constexpr int CHAT_TYPE_CLASS = 17;
    static constexpr int CHAT_TYPE_SIMPLE = 18;
    static constexpr int CHAT_TYPE_OPERATOR = 20;
    static constexpr int CHAT_TYPE_SINGLEITEMUPDATA = 30;
    static constexpr int CHAT_TYPE_WSTEAM = 99;
    static constexpr int CHAT_TYPE_MONSTER = 198;
    static constexpr int CHAT_TYPE_CLIENT = 199;
    static constexpr int CHAT_TYPE_GMCMD = 200;
    static constexpr int CHAT_TYPE_DEFINE = 300;

    // The last text passed, and getTimer() then: only to drop a repeat within a moment, so it
    // may outlive the role.
    static inline std::string m_nLastStr;
    static inline int m_nDelayCount = 0;
};

}  // namespace ui::tipmsg
