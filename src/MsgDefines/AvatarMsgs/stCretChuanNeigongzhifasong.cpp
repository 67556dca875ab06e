/*
 * Declares and reads the inner-power fields; the header's accessors find the last two by these
 * exact names, so rename them together.
 */
#include "MsgDefines/AvatarMsgs/stCretChuanNeigongzhifasong.h"

namespace MsgDefines::AvatarMsgs {

stCretChuanNeigongzhifasong::stCretChuanNeigongzhifasong(
    const std::shared_ptr<rt::ByteArray>& data) {
    AddProperty("dwTmpId", TYPE_DWORD);
    AddProperty("nNeigongmax", TYPE_INT);
    AddProperty("nNeigongnum", TYPE_INT);
    read(data);
}

}  // namespace MsgDefines::AvatarMsgs
