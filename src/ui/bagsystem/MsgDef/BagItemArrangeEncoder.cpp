/*
 * Declares no property and sets only the command number, so the message has no body.
 */
#include "ui/bagsystem/MsgDef/BagItemArrangeEncoder.h"

namespace ui::bagsystem::MsgDef {

BagItemArrangeEncoder::BagItemArrangeEncoder() {
    setCmd(value);
}

}  // namespace ui::bagsystem::MsgDef
