/*
 * Declares the HP and MP fields and reads them. Seven 4-byte numbers and the one-byte btIsInFight
 * give 29 of the 37 bytes, so what follows btIsInFight starts at an odd offset.
 */
#include "MsgDefines/AvatarMsgs/LifeOrMagicChangeDecoder.h"

namespace MsgDefines::AvatarMsgs {

LifeOrMagicChangeDecoder::LifeOrMagicChangeDecoder(const std::shared_ptr<rt::ByteArray>& data) {
    AddProperty("dwtempid", TYPE_INT);
    AddProperty("nNowHP", TYPE_INT);
    AddProperty("nMaxHP", TYPE_INT);
    AddProperty("nNowMP", TYPE_INT);
    AddProperty("nMaxMP", TYPE_INT);
    AddProperty("btIsInFight", TYPE_BYTE);
    AddProperty("nChangeHP", TYPE_INT);
    AddProperty("nChangeMP", TYPE_INT);
    read(data);
}

}  // namespace MsgDefines::AvatarMsgs
