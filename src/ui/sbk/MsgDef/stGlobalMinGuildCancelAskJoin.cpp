/*
 * Lays out two name fields of 48 bytes each, the applicant before the team; swapping them would
 * misaddress the withdrawal.
 */
#include "ui/sbk/MsgDef/stGlobalMinGuildCancelAskJoin.h"

namespace ui::sbk::MsgDef {

stGlobalMinGuildCancelAskJoin::stGlobalMinGuildCancelAskJoin(const std::shared_ptr<rt::ByteArray>& data) {
    const int name = network::Struct::_MAX_NAME_LEN;
    AddProperty("szName", TYPE_STRING, name);
    AddProperty("szGuildName", TYPE_STRING, name);
    setCmd(0x2C0B);
    read(data);
}

}  // namespace ui::sbk::MsgDef
