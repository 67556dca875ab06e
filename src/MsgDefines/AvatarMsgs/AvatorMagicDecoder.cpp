#include "MsgDefines/AvatarMsgs/AvatorMagicDecoder.h"

namespace MsgDefines::AvatarMsgs {

AvatorMagicDecoder::AvatorMagicDecoder(const std::shared_ptr<rt::ByteArray>& data) {
    AddProperty("dwTempId", TYPE_INT);
    AddProperty("nX", TYPE_WORD);
    AddProperty("nY", TYPE_WORD);
    AddProperty("nZ", TYPE_WORD);
    AddProperty("btFightCmdType", TYPE_BYTE);
    AddProperty("btAtomType", TYPE_BYTE);
    AddProperty("btDirect", TYPE_BYTE);
    AddProperty("nMagicId", TYPE_INT);
    AddProperty("btMagicLvl", TYPE_BYTE);
    AddProperty("btErrorCode", TYPE_BYTE);
    read(data);
}

}  // namespace MsgDefines::AvatarMsgs
