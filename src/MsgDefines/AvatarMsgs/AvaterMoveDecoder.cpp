#include "MsgDefines/AvatarMsgs/AvaterMoveDecoder.h"

namespace MsgDefines::AvatarMsgs {

AvaterMoveDecoder::AvaterMoveDecoder(const std::shared_ptr<rt::ByteArray>& data)
    : location(std::make_shared<StructDefines::stCretLocation>()) {
    AddProperty("location", TYPE_BYTES, location->size(), location);
    AddProperty("dwTmpId", TYPE_INT);
    AddProperty("dir", TYPE_BYTE);
    AddProperty("light", TYPE_BYTE);
    AddProperty("moveerrorcode", TYPE_BYTE);
    AddProperty("btmovesetp", TYPE_BYTE);
    AddProperty("btMoveType", TYPE_BYTE);
    read(data);
}

void AvaterMoveDecoder::Clear() {
    Struct::Clear();
    if (location) location->Clear();
    location.reset();
}

}  // namespace MsgDefines::AvatarMsgs
