#include "questMsg/MsgDef/stQuestDoing.h"

#include "network/CountedTail.h"

namespace questMsg::MsgDef {

stQuestDoing::stQuestDoing(const std::shared_ptr<rt::ByteArray>& data) {
    AddProperty("id", TYPE_DWORD);
    AddProperty("queststatus", TYPE_BYTE);
    AddProperty("szKillID", TYPE_STRING, 300);
    AddProperty("nCount", TYPE_INT);
    read(data);
}

int stQuestDoing::read(const std::shared_ptr<rt::ByteArray>& data) {
    if (!data) return 0;
    return network::CountedTail::readWithText(*this, data, str);
}

void stQuestDoing::Clear() {
    Struct::Clear();
    str.clear();
}

}  // namespace questMsg::MsgDef
