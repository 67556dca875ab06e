/*
 * Declares the creation result with its id as a double, not raw bytes, then reads it.
 */
#include "ui/team/MsgDef/TeamBuildDecoder.h"

namespace ui::team::MsgDef {

TeamBuildDecoder::TeamBuildDecoder(const std::shared_ptr<rt::ByteArray>& data) {
    AddProperty("dwOnlyid", TYPE_DOUBLE);
    AddProperty("dwGroupId", TYPE_DWORD);
    AddProperty("btErrorCode", TYPE_BYTE);
    read(data);
}

}  // namespace ui::team::MsgDef
