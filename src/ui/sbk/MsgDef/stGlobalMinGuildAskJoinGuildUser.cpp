/*
 * Declares one signed page number, sets the request's id and then reads any bytes given.
 */
#include "ui/sbk/MsgDef/stGlobalMinGuildAskJoinGuildUser.h"

namespace ui::sbk::MsgDef {

stGlobalMinGuildAskJoinGuildUser::stGlobalMinGuildAskJoinGuildUser(const std::shared_ptr<rt::ByteArray>& data) {
    AddProperty("nPage", TYPE_INT);
    setCmd(0x2C0F);
    read(data);
}

}  // namespace ui::sbk::MsgDef
