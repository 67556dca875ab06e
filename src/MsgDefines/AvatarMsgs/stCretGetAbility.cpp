/*
 * Ties an ability record to the message, reads the data and then sets the command.
 */
#include "MsgDefines/AvatarMsgs/stCretGetAbility.h"

namespace MsgDefines::AvatarMsgs {

stCretGetAbility::stCretGetAbility(const std::shared_ptr<rt::ByteArray>& data)
    : ability(std::make_shared<StructDefines::stARpgAbility>()) {
    AddProperty("dwTargetTmpId", TYPE_DWORD);
    // The field is named TargetAbility but the member is ability; both refer to the one record
    // made above.
    AddProperty("TargetAbility", TYPE_BYTES, ability->size(), ability);
    read(data);
    setCmd(value);
}

void stCretGetAbility::Clear() {
    Struct::Clear();
    ability.reset();
}

}  // namespace MsgDefines::AvatarMsgs
