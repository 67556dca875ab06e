#include "questMsg/MsgDef/stQuestDoing.h"

#include <cstdint>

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
    str.clear();
    const uint32_t at = data->position();
    data->setPosition(at + static_cast<uint32_t>(Struct::read(data)));
    str = network::CountedTail::readText(*data, GetValue("nCount").toInt());
    return static_cast<int>(data->position());
}

void stQuestDoing::Clear() {
    Struct::Clear();
    str.clear();
}

}  // namespace questMsg::MsgDef
