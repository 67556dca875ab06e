/*
 * Binds an ability record to the message's field and reads the data into the message.
 */
#include "MsgDefines/AvatarMsgs/stCretBaseAbility.h"

namespace MsgDefines::AvatarMsgs {

stCretBaseAbility::stCretBaseAbility(const std::shared_ptr<rt::ByteArray>& data)
    : Ability(std::make_shared<StructDefines::stARpgAbility>()) {
    AddProperty("dwTempId", TYPE_DWORD);
    // Ability must exist by now, since its size gives the width: 184 - 8 - 4 = 172 bytes.
    AddProperty("Ability", TYPE_BYTES, Ability->size(), Ability);
    read(data);
}

void stCretBaseAbility::Clear() {
    Struct::Clear();
    Ability.reset();
}

}  // namespace MsgDefines::AvatarMsgs
