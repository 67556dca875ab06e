/*
 * Declares two named fields and the command id; the sender fills the values.
 */
#include "ui/bagsystem/MsgDef/stitemDestroyEncoder.h"

namespace ui::bagsystem::MsgDef {

stitemDestroyEncoder::stitemDestroyEncoder() {
    AddProperty("Errorcode", TYPE_INT);
    AddProperty("i64Id", TYPE_INT64);
    setCmd(value);
}

}  // namespace ui::bagsystem::MsgDef
