/*
 * Declares the team id as a word but the member count as a dword, then reads both and the captain
 * flag.
 */
#include "ui/team/MsgDef/stGlobalPlayerGroupChange.h"

namespace ui::team::MsgDef {

stGlobalPlayerGroupChange::stGlobalPlayerGroupChange(const std::shared_ptr<rt::ByteArray>& data) {
    AddProperty("dwGroupId", TYPE_WORD);
    AddProperty("boMaster", TYPE_BOOL);
    AddProperty("dwGroupMemberCount", TYPE_DWORD);
    read(data);
}

}  // namespace ui::team::MsgDef
