#include "MsgDefines/AvatarMsgs/AvaterMoveEncoder.h"

namespace MsgDefines::AvatarMsgs {

AvaterMoveEncoder::AvaterMoveEncoder() {
    AddProperty("dir", TYPE_BYTE);
    AddProperty("btsetp", TYPE_BYTE);
    AddProperty("ncurx", TYPE_WORD);
    AddProperty("ncury", TYPE_WORD);
    AddProperty("ncurz", TYPE_WORD);
    AddProperty("ncura", TYPE_DWORD);
    AddProperty("movetype", TYPE_BYTE);
    setCmd(0x021E);
}

}  // namespace MsgDefines::AvatarMsgs
