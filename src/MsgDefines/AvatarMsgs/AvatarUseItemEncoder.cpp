#include "MsgDefines/AvatarMsgs/AvatarUseItemEncoder.h"

namespace MsgDefines::AvatarMsgs {

AvatarUseItemEncoder::AvatarUseItemEncoder() {
    AddProperty("i64id", TYPE_INT64);
    AddProperty("dwCretOwnerTempId", TYPE_INT);
    AddProperty("dwCretTmpId", TYPE_INT);
    setCmd(value);
}

}  // namespace MsgDefines::AvatarMsgs
