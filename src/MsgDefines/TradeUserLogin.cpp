#include "MsgDefines/TradeUserLogin.h"

namespace MsgDefines {

TradeUserLogin::TradeUserLogin() {
    AddProperty("dwTradeID", TYPE_DWORD);
    AddProperty("tokencheck", TYPE_DWORD);
    AddProperty("checkParam1", TYPE_STRING, _MAX_NAME_LEN);
    AddProperty("szPassMd5Str", TYPE_STRING, _MAX_NAME_LEN);
    AddProperty("checkParam2", TYPE_STRING, _MAX_NAME_LEN);
    AddProperty("paytoken", TYPE_STRING, 256);
    AddProperty("nplatform", TYPE_INT);
    AddProperty("nZoneId", TYPE_INT);
    AddProperty("ClientVersion", TYPE_STRING, _MAX_NAME_LEN);
    AddProperty("Txinvkey", TYPE_STRING, _MAX_NAME_LEN);
    AddProperty("Txitime", TYPE_STRING, _MAX_NAME_LEN);
    AddProperty("Txiopenid", TYPE_STRING, _MAX_NAME_LEN);
    AddProperty("szCustomData", TYPE_STRING, 2048);
}

}  // namespace MsgDefines
