/*
 * Declares the spell area's 16 field bytes and reads them; the first four fields match those of
 * MapMagicEventDel.
 */
#include "MsgDefines/AvatarMsgs/MapMagicEventAdd.h"

namespace MsgDefines::AvatarMsgs {

MapMagicEventAdd::MapMagicEventAdd(const std::shared_ptr<rt::ByteArray>& data) {
    AddProperty("dwId", TYPE_INT);
    AddProperty("dwTmpId", TYPE_INT);
    AddProperty("wX", TYPE_WORD);
    AddProperty("wY", TYPE_WORD);
    AddProperty("dwTime", TYPE_INT);
    read(data);
}

}  // namespace MsgDefines::AvatarMsgs
