#include "MsgDefines/AvatarMsgs/AvatarguildgongxianDecoder.h"

namespace MsgDefines::AvatarMsgs {

AvatarguildgongxianDecoder::AvatarguildgongxianDecoder(const std::shared_ptr<rt::ByteArray>& data) {
    AddProperty("dwJiFen", TYPE_DWORD);
    AddProperty("nChanged", TYPE_INT);
    read(data);
}

}  // namespace MsgDefines::AvatarMsgs
