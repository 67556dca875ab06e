#include "MsgDefines/LoginEncoder.h"

namespace MsgDefines {

LoginEncoder::LoginEncoder() {
    AddProperty("queryhistory", TYPE_BYTE);
    AddProperty("tokenlogin", TYPE_BYTE);
    AddProperty("force_login", TYPE_BYTE);
    AddProperty("reserva3", TYPE_BYTE);
    AddProperty("ip_type", TYPE_BYTE);
    AddProperty("fclientver", TYPE_FLOAT);
    AddProperty("szMac", TYPE_STRING, _MAX_NAME_LEN);
    AddProperty("szAccount", TYPE_STRING, _MAX_NAME_LEN);
    AddProperty("szAccountDis", TYPE_STRING, 16);
    AddProperty("szADUrl", TYPE_STRING, 64);
    AddProperty("dwZoneid", TYPE_DWORD);
    AddProperty("dwTrueZoneid", TYPE_DWORD);
    setCmd(value);
}

}  // namespace MsgDefines
