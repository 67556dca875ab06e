/*
 * Declares the two fields of the mark message, then reads them from data.
 */
#include "questMsg/MsgDef/stQuestTips.h"

namespace questMsg::MsgDef {

stQuestTips::stQuestTips(const std::shared_ptr<rt::ByteArray>& data) {
    AddProperty("npcid", TYPE_DWORD);
    AddProperty("npcshowstatus", TYPE_BYTE);
    read(data);
}

}  // namespace questMsg::MsgDef
