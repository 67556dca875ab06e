// The platform-ticket login (0x0103, 2857 bytes): the common login fields, then the platform id,
// the login time, the signed query digest szPassMd5Str, the zone, the placeholder texts Txinvkey,
// Txitime and Txiopenid, and the channel service's login parameters in szCustomData.
#pragma once

#include "MsgDefines/LoginEncoder.h"

namespace MsgDefines {

class TradeUserLogin : public LoginEncoder {
public:
    TradeUserLogin();
};

}  // namespace MsgDefines
