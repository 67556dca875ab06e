/*
 * Declares the safe-zone state as 4 bytes and reads it; a one-byte type would change the layout.
 */
#include "MsgDefines/AvatarMsgs/stCretSafeZoneTypeDecoder.h"

namespace MsgDefines::AvatarMsgs {

stCretSafeZoneTypeDecoder::stCretSafeZoneTypeDecoder(const std::shared_ptr<rt::ByteArray>& data) {
    AddProperty("btSafeZoneType", TYPE_DWORD);
    read(data);
}

}  // namespace MsgDefines::AvatarMsgs
