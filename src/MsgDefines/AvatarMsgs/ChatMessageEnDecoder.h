// A chat line (0x0239, 151 bytes and the text), in both directions: the speaker's zone, the
// channel (CHAT_TYPE_), country, name and 64-bit id (raw), the addressee's name and id for a
// private line, the time, whether it is also a banner, VIP level, guild, platform marks, then
// nSize and nSize bytes of gb2312 text.
//
// Sending: fill the fields by name, call setString once, send. Receiving: the text goes into
// szChatMsg; an nSize beyond the bytes received throws RangeError 2006 with szChatMsg empty.
#pragma once

#include <memory>
#include <string>

#include "network/Struct.h"
#include "rt/ByteArray.h"

namespace MsgDefines::AvatarMsgs {

class ChatMessageEnDecoder : public network::Struct {
public:
    static constexpr int value = 0x0239;

    static constexpr int CHAT_TYPE_LASTTIME = 0;
    static constexpr int CHAT_TYPE_PRIVATE = 1;
    static constexpr int CHAT_TYPE_REFMSG = 2;
    static constexpr int CHAT_TYPE_SYSTEM = 3;
    static constexpr int CHAT_TYPE_GROUP = 4;
    static constexpr int CHAT_TYPE_CLAN = 5;
    static constexpr int CHAT_TYPE_PRINCES = 6;
    static constexpr int CHAT_TYPE_BOHOU = 7;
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
    static constexpr int CHAT_TYPE_MONSTER = 198;
    static constexpr int CHAT_TYPE_CLIENT = 199;
    static constexpr int CHAT_TYPE_GMCMD = 200;

    explicit ChatMessageEnDecoder(const std::shared_ptr<rt::ByteArray>& data = nullptr);

    // Appends the text for sending: nSize becomes its gb2312 length plus one, and the message
    // grows by that many bytes, the text and a zero.
    void setString(const std::string& text);
    // Reads the fixed part, then the text into szChatMsg; answers the position after it.
    int read(const std::shared_ptr<rt::ByteArray>& data) override;

    std::string szChatMsg;
};

}  // namespace MsgDefines::AvatarMsgs
