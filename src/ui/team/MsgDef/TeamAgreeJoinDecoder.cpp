/*
 * Declares the answer to a join application, both names, team id, verdict and result code, then
 * sets the id and reads the bytes given.
 */
#include "ui/team/MsgDef/TeamAgreeJoinDecoder.h"

namespace ui::team::MsgDef {

TeamAgreeJoinDecoder::TeamAgreeJoinDecoder(const std::shared_ptr<rt::ByteArray>& data) {
    AddProperty("szName", TYPE_STRING, network::Struct::_MAX_NAME_LEN);
    AddProperty("szMasterName", TYPE_STRING, network::Struct::_MAX_NAME_LEN);
    AddProperty("dwGroupId", TYPE_DWORD);
    AddProperty("boAllow", TYPE_BOOL);
    AddProperty("btErrorCode", TYPE_BYTE);
    setCmd(value);
    read(data);
}

}  // namespace ui::team::MsgDef
