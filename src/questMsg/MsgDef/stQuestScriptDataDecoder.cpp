/*
 * Declares the two fixed fields and leaves the text behind them to CountedTail.
 */
#include "questMsg/MsgDef/stQuestScriptDataDecoder.h"

#include "network/CountedTail.h"

namespace questMsg::MsgDef {

stQuestScriptDataDecoder::stQuestScriptDataDecoder(const std::shared_ptr<rt::ByteArray>& data) {
    AddProperty("dwDataType", TYPE_DWORD);
    AddProperty("nCount", TYPE_INT);
    read(data);
}

int stQuestScriptDataDecoder::read(const std::shared_ptr<rt::ByteArray>& data) {
    if (!data) return 0;
    return network::CountedTail::readWithText(*this, data, str);
}

void stQuestScriptDataDecoder::Clear() {
    Struct::Clear();
    // str is a plain member outside the declared fields, so it is emptied separately.
    str.clear();
}

}  // namespace questMsg::MsgDef
