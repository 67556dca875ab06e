/*
 * Declares the mail id and item id, then sets the command id.
 */
#include "ui/mail/MsgDef/stMailGetItemEncoder.h"

namespace ui::mail::MsgDef {

stMailGetItemEncoder::stMailGetItemEncoder() {
    AddProperty("dwMailID", TYPE_DWORD);
    AddProperty("i64itemid", TYPE_INT64);
    setCmd(kId);
}

}  // namespace ui::mail::MsgDef
