/*
 * Lays out the login request and sets its command; it takes no data and reads nothing, so the
 * caller fills the fields by name.
 */
#include "MsgDefines/AvaterLoginEncoder.h"

namespace MsgDefines {

AvaterLoginEncoder::AvaterLoginEncoder() {
    AddProperty("loginsvr_id_type", TYPE_INT);
    AddProperty("tokencheck", TYPE_INT);
    AddProperty("ip_type", TYPE_BYTE);
    AddProperty("fclientver", TYPE_FLOAT);
    AddProperty("logintoken", TYPE_BYTES, 24);
    AddProperty("gamesvr_id_type", TYPE_INT);
    AddProperty("btReloginType", TYPE_BYTE);
    AddProperty("szAccount", TYPE_STRING, _MAX_NAME_LEN);
    AddProperty("szPlayerName", TYPE_STRING, _MAX_NAME_LEN);
    AddProperty("szTxSubPlatformName", TYPE_STRING, _MAX_NAME_LEN);
    AddProperty("szMac", TYPE_STRING, _MAX_NAME_LEN);
    // Held as 8 raw bytes, not as a 4-byte number, despite the dw in its name.
    AddProperty("dwUserOnlyId", TYPE_BYTES, 8);
    AddProperty("btmapsubline", TYPE_BYTE);
    AddProperty("dwTrueZoneid", TYPE_DWORD);
    // By far the widest field: 2048 of the 2295 field bytes.
    AddProperty("szUserExtendJson", TYPE_STRING, 2048);
    setCmd(value);
}

}  // namespace MsgDefines
