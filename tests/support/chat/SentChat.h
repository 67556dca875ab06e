// Chat lines the client sends (0x0239), caught at the send hook: channel, target and text of
// each, oldest first. Other messages pass on to `next` (none: dropped).
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "MsgDefines/AvatarMsgs/ChatMessageEnDecoder.h"
#include "network/Struct.h"

namespace testsupport {

struct SentChatLine {
    int channel = 0;
    int country = 0;
    std::string name;
    std::string target;
    std::string text;
};

inline std::shared_ptr<std::vector<SentChatLine>> catchSentChat(std::function<bool(network::Struct&)> next = {}) {
    auto out = std::make_shared<std::vector<SentChatLine>>();
    network::Struct::m_cSendFun = [out, next](network::Struct& m) {
        if (m.cmd() != MsgDefines::AvatarMsgs::ChatMessageEnDecoder::value) return next ? next(m) : false;
        auto bytes = m.data();
        bytes->setPosition(0);
        MsgDefines::AvatarMsgs::ChatMessageEnDecoder c(bytes);
        out->push_back({c.GetInt("btChatType"), c.GetInt("btCountryInfoId"), c.GetString("szName"),
                        c.GetString("szTargetName"), c.szChatMsg});
        return false;
    };
    return out;
}

}  // namespace testsupport
