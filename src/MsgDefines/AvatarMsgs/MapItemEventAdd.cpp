/*
 * Lays out an item's arrival on the map and reads it: 33 field bytes, with the cell ahead of the
 * item id, unlike MapItemEventDel.
 */
#include "MsgDefines/AvatarMsgs/MapItemEventAdd.h"

namespace MsgDefines::AvatarMsgs {

MapItemEventAdd::MapItemEventAdd(const std::shared_ptr<rt::ByteArray>& data) {
    AddProperty("wX", TYPE_WORD);
    AddProperty("wY", TYPE_WORD);
    AddProperty("i64ItemID", TYPE_INT64);
    AddProperty("dwBaseID", TYPE_INT);
    AddProperty("dwCount", TYPE_INT);
    AddProperty("dwEffId", TYPE_DWORD);
    AddProperty("btQuality", TYPE_BYTE);
    AddProperty("i64OwnerId", TYPE_BYTES, 8);
    read(data);
}

}  // namespace MsgDefines::AvatarMsgs
