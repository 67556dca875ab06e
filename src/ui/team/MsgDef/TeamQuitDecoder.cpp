/*
 * Declares two raw 8-byte ids, the leaver's before the captain's, then the team type and result
 * code, and reads them.
 */
#include "ui/team/MsgDef/TeamQuitDecoder.h"

namespace ui::team::MsgDef {

TeamQuitDecoder::TeamQuitDecoder(const std::shared_ptr<rt::ByteArray>& data) {
    AddProperty("dwLeaveOnlyId", TYPE_BYTES, 8);
    AddProperty("dwNowMasterId", TYPE_BYTES, 8);
    AddProperty("btGroupType", TYPE_BYTE);
    AddProperty("btErrorCode", TYPE_BYTE);
    read(data);
}

}  // namespace ui::team::MsgDef
