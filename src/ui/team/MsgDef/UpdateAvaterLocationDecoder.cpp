/*
 * Declares an id held as a double and two 16-bit coordinates, then reads them from the bytes.
 */
#include "ui/team/MsgDef/UpdateAvaterLocationDecoder.h"

namespace ui::team::MsgDef {

UpdateAvaterLocationDecoder::UpdateAvaterLocationDecoder(const std::shared_ptr<rt::ByteArray>& data) {
    AddProperty("dwonlyid", TYPE_DOUBLE);
    AddProperty("nX", TYPE_WORD);
    AddProperty("nY", TYPE_WORD);
    read(data);
}

}  // namespace ui::team::MsgDef
