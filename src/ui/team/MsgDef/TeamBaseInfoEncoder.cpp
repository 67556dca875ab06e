/*
 * Declares one body byte; of the 9 bytes sent, 8 are head.
 */
#include "ui/team/MsgDef/TeamBaseInfoEncoder.h"

namespace ui::team::MsgDef {

TeamBaseInfoEncoder::TeamBaseInfoEncoder() {
    AddProperty("btType", TYPE_BYTE);
    setCmd(0x2820);
}

}  // namespace ui::team::MsgDef
