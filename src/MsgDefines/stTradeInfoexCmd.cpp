#include "MsgDefines/stTradeInfoexCmd.h"

#include "anes/deviceInfo/deviceInfo.h"
#include "rt/Settings.h"

namespace MsgDefines {

std::string stTradeInfoexCmd::_szadchannelsid = "duvoduv";

stTradeInfoexCmd::stTradeInfoexCmd() {
    AddProperty("szadchannelsid", TYPE_STRING, 128);
    setCmd(value);
}

const std::string& stTradeInfoexCmd::szadchannelsid() {
    _szadchannelsid =
        anes::deviceInfo::deviceInfo::getAppID() + "*" + rt::Settings::current().versionNumber();
    return _szadchannelsid;
}

}  // namespace MsgDefines
