/*
 * Declares the name, job and level of a join application before reading, since read(data) needs
 * the fields in place.
 */
#include "ui/team/MsgDef/TeamAgreeJoinEncoder.h"

namespace ui::team::MsgDef {

TeamAgreeJoinEncoder::TeamAgreeJoinEncoder(const std::shared_ptr<rt::ByteArray>& data) {
    AddProperty("szName", TYPE_STRING, network::Struct::_MAX_NAME_LEN);
    AddProperty("btJob", TYPE_BYTE);
    AddProperty("dwLevel", TYPE_DWORD);
    setCmd(value);
    read(data);
}

}  // namespace ui::team::MsgDef
