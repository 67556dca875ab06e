/*
 * Declares the message's two fields, then fills them from data when any is given.
 */
#include "questMsg/MsgDef/stQuestFinish.h"

namespace questMsg::MsgDef {

stQuestFinish::stQuestFinish(const std::shared_ptr<rt::ByteArray>& data) {
    AddProperty("id", TYPE_DWORD);
    AddProperty("queststatus", TYPE_BYTE);
    read(data);
}

}  // namespace questMsg::MsgDef
