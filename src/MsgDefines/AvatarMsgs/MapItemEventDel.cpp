/*
 * Declares the item id before the cell, the reverse of MapItemEventAdd, then reads the 12 field
 * bytes.
 */
#include "MsgDefines/AvatarMsgs/MapItemEventDel.h"

namespace MsgDefines::AvatarMsgs {

MapItemEventDel::MapItemEventDel(const std::shared_ptr<rt::ByteArray>& data) {
    AddProperty("i64Id", TYPE_INT64);
    AddProperty("wX", TYPE_WORD);
    AddProperty("wY", TYPE_WORD);
    read(data);
}

}  // namespace MsgDefines::AvatarMsgs
