#include "questMsg/MsgDef/stQuestClientDataEncoder.h"

#include "network/CountedTail.h"

namespace questMsg::MsgDef {

stQuestClientDataEncoder::stQuestClientDataEncoder() {
    AddProperty("dwClientType", TYPE_DWORD);
    AddProperty("nSize", TYPE_INT);
    setCmd(value);
}

void stQuestClientDataEncoder::setString(const std::string& s) { network::CountedTail::appendText(*this, s); }

}  // namespace questMsg::MsgDef
