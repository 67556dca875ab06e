/*
 * Sets the command, declares the server-change fields and reads them.
 */
#include "MsgDefines/AvatarMsgs/stChangeGameSvrCmd.h"

namespace MsgDefines::AvatarMsgs {

stChangeGameSvrCmd::stChangeGameSvrCmd(const std::shared_ptr<rt::ByteArray>& data) {
    setCmd(value);
    AddProperty("ip", TYPE_BYTES, 4);
    // The header's port() looks this field up by name and masks it: port 60000 reads as -5536, and
    // & 0xFFFF gives 60000 again.
    AddProperty("port", TYPE_WORD);
    AddProperty("mapid", TYPE_DWORD);
    AddProperty("gamesvr_id_type", TYPE_DWORD);
    AddProperty("changesvr_type", TYPE_BYTE);
    AddProperty("btmapsubline", TYPE_BYTE);
    AddProperty("dwTrueZoneid", TYPE_DWORD);
    AddProperty("szTGWip", TYPE_STRING, 260);
    AddProperty("szAccount", TYPE_STRING, _MAX_NAME_LEN);
    AddProperty("szName", TYPE_STRING, _MAX_NAME_LEN);
    read(data);
}

}  // namespace MsgDefines::AvatarMsgs
