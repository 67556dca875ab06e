#include "MsgDefines/AvatarMsgs/AvatorSpellDecoder.h"

namespace MsgDefines::AvatarMsgs {

AvatorSpellDecoder::AvatorSpellDecoder(const std::shared_ptr<rt::ByteArray>& data) {
    setCmd(value);
    AddProperty("dwTempId", TYPE_INT);
    AddProperty("dwTargetId", TYPE_INT);
    AddProperty("btDir", TYPE_BYTE);
    AddProperty("nX", TYPE_INT);
    AddProperty("nY", TYPE_INT);
    AddProperty("nMagicId", TYPE_INT);
    AddProperty("dwActionTick", TYPE_INT);
    read(data);
}

}  // namespace MsgDefines::AvatarMsgs
