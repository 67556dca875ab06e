/*
 * Declares the mail id field, then sets the command id.
 */
#include "ui/mail/MsgDef/stMailQueryDetailEncoder.h"

namespace ui::mail::MsgDef {

stMailQueryDetailEncoder::stMailQueryDetailEncoder() {
    AddProperty("dwMailID", TYPE_DWORD);
    setCmd(kId);
}

}  // namespace ui::mail::MsgDef
