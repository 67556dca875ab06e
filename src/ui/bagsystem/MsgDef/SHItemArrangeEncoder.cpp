/*
 * Adds one tab byte to the 8-byte head and sets the command number.
 */
#include "ui/bagsystem/MsgDef/SHItemArrangeEncoder.h"

namespace ui::bagsystem::MsgDef {

SHItemArrangeEncoder::SHItemArrangeEncoder() {
    AddProperty("btTabId", TYPE_BYTE);
    setCmd(value);
}

}  // namespace ui::bagsystem::MsgDef
