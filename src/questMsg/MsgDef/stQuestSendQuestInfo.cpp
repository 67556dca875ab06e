/*
 * Wraps one byte and a nested quest record, which is created before the fields because its size
 * sets the field's width.
 */
#include "questMsg/MsgDef/stQuestSendQuestInfo.h"

namespace questMsg::MsgDef {

stQuestSendQuestInfo::stQuestSendQuestInfo(const std::shared_ptr<rt::ByteArray>& data)
    : info(std::make_shared<StructDef::stQuestInfo>()) {
    AddProperty("location", TYPE_BYTE);
    AddProperty("info", TYPE_BYTES, info->size(), info);
    read(data);
}

void stQuestSendQuestInfo::Clear() {
    Struct::Clear();
    info.reset();
}

}  // namespace questMsg::MsgDef
