#include "MsgDefines/AvatarMsgs/AvatorNextHitEffectDecoder.h"

namespace MsgDefines::AvatarMsgs {

AvatorNextHitEffectDecoder::AvatorNextHitEffectDecoder(const std::shared_ptr<rt::ByteArray>& data) {
    AddProperty("dwMagicID", TYPE_INT);
    AddProperty("btBuffOrAction", TYPE_BYTE);
    AddProperty("dwTime", TYPE_DWORD);
    AddProperty("btLevel", TYPE_BYTE);
    AddProperty("nValue", TYPE_INT);
    read(data);
}

}  // namespace MsgDefines::AvatarMsgs
