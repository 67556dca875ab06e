/*
 * Declares the count field first, so that the read has its layout.
 */
#include "ui/mail/MsgDef/stMailGetNewMailDecoder.h"

namespace ui::mail::MsgDef {

stMailGetNewMailDecoder::stMailGetNewMailDecoder(const std::shared_ptr<rt::ByteArray>& data) {
    AddProperty("dwCount", TYPE_DWORD);
    read(data);
}

}  // namespace ui::mail::MsgDef
