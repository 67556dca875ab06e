#include "MsgDefines/AvatarMsgs/AvaterBeatenDecoder.h"

namespace MsgDefines::AvatarMsgs {

AvaterBeatenDecoder::AvaterBeatenDecoder(const std::shared_ptr<rt::ByteArray>& data) {
    AddProperty("dwTmpId", TYPE_INT);
    AddProperty("dwAcTmpID", TYPE_INT);
    AddProperty("nSumScore", TYPE_INT);
    AddProperty("npower", TYPE_INT);
    AddProperty("nDamageType", TYPE_INT);
    AddProperty("nHp", TYPE_INT);
    AddProperty("nMaxhp", TYPE_INT);
    AddProperty("btFightCmdType", TYPE_BYTE);
    AddProperty("btAtomType", TYPE_BYTE);
    AddProperty("wdMagicID", TYPE_INT);
    read(data);
}

}  // namespace MsgDefines::AvatarMsgs
