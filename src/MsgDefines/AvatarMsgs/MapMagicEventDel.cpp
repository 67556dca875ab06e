/*
 * Declares the same leading fields as MapMagicEventAdd but no dwTime, so 12 field bytes are read,
 * not 16.
 */
#include "MsgDefines/AvatarMsgs/MapMagicEventDel.h"

namespace MsgDefines::AvatarMsgs {

MapMagicEventDel::MapMagicEventDel(const std::shared_ptr<rt::ByteArray>& data) {
    AddProperty("dwId", TYPE_INT);
    AddProperty("dwTmpId", TYPE_INT);
    AddProperty("wX", TYPE_WORD);
    AddProperty("wY", TYPE_WORD);
    read(data);
}

}  // namespace MsgDefines::AvatarMsgs
