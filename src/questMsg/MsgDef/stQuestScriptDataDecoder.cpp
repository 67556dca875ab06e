#include "questMsg/MsgDef/stQuestScriptDataDecoder.h"

#include <cstdint>

#include "network/CountedTail.h"

namespace questMsg::MsgDef {

stQuestScriptDataDecoder::stQuestScriptDataDecoder(const std::shared_ptr<rt::ByteArray>& data) {
    AddProperty("dwDataType", TYPE_DWORD);
    AddProperty("nCount", TYPE_INT);
    read(data);
}

int stQuestScriptDataDecoder::read(const std::shared_ptr<rt::ByteArray>& data) {
    if (!data) return 0;
    str.clear();
    const uint32_t at = data->position();
    data->setPosition(at + static_cast<uint32_t>(Struct::read(data)));
    str = network::CountedTail::readText(*data, GetValue("nCount").toInt());
    return static_cast<int>(data->position());
}

void stQuestScriptDataDecoder::Clear() {
    Struct::Clear();
    str.clear();
}

}  // namespace questMsg::MsgDef
