/*
 * Lays out the life-state message, then reads it: 4 + 1 + 1 + 1 is 7 bytes of the 15.
 */
#include "MsgDefines/AvatarMsgs/CretLifestateChangeDecoder.h"

namespace MsgDefines::AvatarMsgs {

CretLifestateChangeDecoder::CretLifestateChangeDecoder(const std::shared_ptr<rt::ByteArray>& data) {
    AddProperty("dwTempID", TYPE_INT);
    AddProperty("change_type", TYPE_BYTE);
    AddProperty("curLifeState", TYPE_BYTE);
    AddProperty("btIsInFight", TYPE_BYTE);
    read(data);
}

}  // namespace MsgDefines::AvatarMsgs
