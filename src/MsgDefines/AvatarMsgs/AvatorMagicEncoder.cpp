#include "MsgDefines/AvatarMsgs/AvatorMagicEncoder.h"

namespace MsgDefines::AvatarMsgs {

AvatorMagicEncoder::AvatorMagicEncoder() {
    AddProperty("dwTempId", TYPE_INT);
    AddProperty("nMagicId", TYPE_INT);
    AddProperty("nHitMagicId", TYPE_INT);
    AddProperty("dwTargetId", TYPE_INT);
    AddProperty("nX", TYPE_WORD);
    AddProperty("nY", TYPE_WORD);
    setCmd(0x0232);
}

}  // namespace MsgDefines::AvatarMsgs
