/*
 * Declares the pet's life state and base id, reads them, then sets the command.
 */
#include "MsgDefines/AvatarMsgs/stCretPetDie.h"

namespace MsgDefines::AvatarMsgs {

stCretPetDie::stCretPetDie(const std::shared_ptr<rt::ByteArray>& data) {
    AddProperty("btLife", TYPE_BYTE);
    AddProperty("dwPetBaseId", TYPE_DWORD);
    read(data);
    setCmd(value);
}

}  // namespace MsgDefines::AvatarMsgs
