#include "ui/mail/MsgDef/stMailQueryEncoder.h"

namespace ui::mail::MsgDef {

stMailQueryEncoder::stMailQueryEncoder(const std::shared_ptr<rt::ByteArray>& data) {
    setCmd(value);
    read(data);
}

}  // namespace ui::mail::MsgDef
