#include "MsgDefines/AvatarMsgs/AvatarPickItemEndecoder.h"

namespace MsgDefines::AvatarMsgs {

AvatarPickItemEndecoder::AvatarPickItemEndecoder(const std::shared_ptr<rt::ByteArray>& data) {
    AddProperty("btErrorCode", TYPE_BYTE);
    AddProperty("i64Id", TYPE_INT64);
    AddProperty("wX", TYPE_WORD);
    AddProperty("wY", TYPE_WORD);
    read(data);
    setCmd(value);
}

}  // namespace MsgDefines::AvatarMsgs
