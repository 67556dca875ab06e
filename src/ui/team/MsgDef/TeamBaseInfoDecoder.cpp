/*
 * Declares a result code and a team type, then reads them; no command id is set.
 */
#include "ui/team/MsgDef/TeamBaseInfoDecoder.h"

namespace ui::team::MsgDef {

TeamBaseInfoDecoder::TeamBaseInfoDecoder(const std::shared_ptr<rt::ByteArray>& data) {
    AddProperty("btErrorCode", TYPE_BYTE);
    AddProperty("btType", TYPE_BYTE);
    read(data);
}

}  // namespace ui::team::MsgDef
