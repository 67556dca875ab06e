/*
 * Declares the result code, the player's identity and the map position, then reads them in one
 * pass.
 */
#include "ui/friend/MsgDef/stRelationLocationRet.h"

namespace ui::friend_::MsgDef {

stRelationLocationRet::stRelationLocationRet(const std::shared_ptr<rt::ByteArray>& data) {
    AddProperty("btErrorCode", TYPE_BYTE);
    AddProperty("btType", TYPE_INT);
    // Here the id is a double, not the raw bytes used in stRelationInfo.
    AddProperty("dwOnlyId", TYPE_DOUBLE);
    AddProperty("szName", TYPE_STRING, network::Struct::_MAX_NAME_LEN);
    AddProperty("szMapName", TYPE_STRING, network::Struct::_MAX_NAME_LEN);
    AddProperty("mapid", TYPE_INT);
    AddProperty("nX", TYPE_INT);
    AddProperty("nY", TYPE_INT);
    read(data);
}

}  // namespace ui::friend_::MsgDef
