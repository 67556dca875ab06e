#include "MsgDefines/HeartbeatCheckDecoder.h"

namespace MsgDefines {

HeartbeatCheckDecoder::HeartbeatCheckDecoder(const std::shared_ptr<rt::ByteArray>& data) {
    AddProperty("isneedACK", TYPE_BYTE);
    AddProperty("checknum", TYPE_BYTE);
    read(data);
}

}  // namespace MsgDefines
