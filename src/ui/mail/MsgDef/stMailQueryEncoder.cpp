/*
 * Sets only the command id, as the request has no fields.
 */
#include "ui/mail/MsgDef/stMailQueryEncoder.h"

namespace ui::mail::MsgDef {

stMailQueryEncoder::stMailQueryEncoder() {
    setCmd(kId);
}

}  // namespace ui::mail::MsgDef
