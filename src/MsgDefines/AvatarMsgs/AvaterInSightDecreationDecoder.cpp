#include "MsgDefines/AvatarMsgs/AvaterInSightDecreationDecoder.h"

namespace MsgDefines::AvatarMsgs {

AvaterInSightDecreationDecoder::AvaterInSightDecreationDecoder(
    const std::shared_ptr<rt::ByteArray>& data) {
    AddProperty("dwTmpId", TYPE_INT);
    AddProperty("removetype", TYPE_BYTE);
    AddProperty("btCretType", TYPE_BYTE);
    read(data);
}

}  // namespace MsgDefines::AvatarMsgs
