/*
 * Declares an 8-byte id and a result code and reads them; onlyid() cuts the raw id down to a
 * number for comparing.
 */
#include "ui/team/MsgDef/TeamJoinDecoder.h"

#include "starling/utils/BaseFunctions.h"

namespace ui::team::MsgDef {

TeamJoinDecoder::TeamJoinDecoder(const std::shared_ptr<rt::ByteArray>& data) {
    AddProperty("szonlyid", TYPE_BYTES, 8);
    AddProperty("btErrorCode", TYPE_BYTE);
    read(data);
}

uint32_t TeamJoinDecoder::onlyid() {
    return starling::utils::BaseFunctions::Int64toLoDword(GetValue("szonlyid").asBytes());
}

}  // namespace ui::team::MsgDef
