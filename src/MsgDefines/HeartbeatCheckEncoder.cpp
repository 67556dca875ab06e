#include "MsgDefines/HeartbeatCheckEncoder.h"

namespace MsgDefines {

HeartbeatCheckEncoder::HeartbeatCheckEncoder() {
    AddProperty("isneedACK", TYPE_BYTE);
    AddProperty("checknum", TYPE_BYTE);
    setCmd(value);
    SetValue("isneedACK", 1);
}

}  // namespace MsgDefines
