#include "MsgDefines/AvatarMsgs/ChatMessageEnDecoder.h"

#include "StructDefines/PlatformMarks.h"
#include "network/CountedTail.h"

namespace MsgDefines::AvatarMsgs {

ChatMessageEnDecoder::ChatMessageEnDecoder(const std::shared_ptr<rt::ByteArray>& data) {
    AddProperty("dwZoneid", TYPE_DWORD);
    AddProperty("btChatType", TYPE_BYTE);
    AddProperty("btCountryInfoId", TYPE_BYTE);
    AddProperty("szName", TYPE_STRING, _MAX_NAME_LEN);
    AddProperty("dwSrcOnlyId", TYPE_BYTES, 8);
    AddProperty("szTargetName", TYPE_STRING, _MAX_NAME_LEN);
    AddProperty("dwDestOnlyId", TYPE_BYTES, 8);
    AddProperty("dwSendTime", TYPE_INT);
    AddProperty("boBanner", TYPE_BOOL);
    AddProperty("dwVip", TYPE_DWORD);
    AddProperty("dwGuildId", TYPE_DWORD);
    StructDefines::declarePlatformMarks(*this);
    AddProperty("nSize", TYPE_INT);
    read(data);
    setCmd(value);
}

void ChatMessageEnDecoder::setString(const std::string& text) {
    network::CountedTail::appendText(*this, text);
}

int ChatMessageEnDecoder::read(const std::shared_ptr<rt::ByteArray>& data) {
    if (!data) return 0;
    return network::CountedTail::readWithText(*this, data, szChatMsg, "nSize");
}

}  // namespace MsgDefines::AvatarMsgs
