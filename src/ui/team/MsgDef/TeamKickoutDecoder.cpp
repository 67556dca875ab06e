/*
 * Declares the removed member's id as raw bytes plus a result code, then reads both.
 */
#include "ui/team/MsgDef/TeamKickoutDecoder.h"

namespace ui::team::MsgDef {

TeamKickoutDecoder::TeamKickoutDecoder(const std::shared_ptr<rt::ByteArray>& data) {
    AddProperty("dwKickOutOnlyId", TYPE_BYTES, 8);
    AddProperty("btErrorCode", TYPE_BYTE);
    read(data);
}

}  // namespace ui::team::MsgDef
