#include "MsgDefines/AvatarMsgs/AvatarguildJiFenDecoder.h"

namespace MsgDefines::AvatarMsgs {

AvatarguildJiFenDecoder::AvatarguildJiFenDecoder(const std::shared_ptr<rt::ByteArray>& data) {
    AddProperty("dwJiFen", TYPE_INT);
    AddProperty("nChanged", TYPE_INT);
    read(data);
}

}  // namespace MsgDefines::AvatarMsgs
