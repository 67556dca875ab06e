/*
 * Lays out the request for a page of applicants; its one field is the page number.
 */
#include "ui/guild/MsgDef/stGlobalGuildAskJoinGuildUser.h"

namespace ui::guild::MsgDef {

stGlobalGuildAskJoinGuildUser::stGlobalGuildAskJoinGuildUser(
    const std::shared_ptr<rt::ByteArray>& data) {
    AddProperty("nPage", TYPE_INT);
    setCmd(value);
    read(data);
}

}  // namespace ui::guild::MsgDef
