/*
 * Declares the two one-byte fields, then reads them: 8 + 1 + 1 bytes.
 */
#include "ui/mall/MsgDef/stToNpcCancel.h"

namespace ui::mall::MsgDef {

stToNpcCancel::stToNpcCancel(const std::shared_ptr<rt::ByteArray>& data) {
    AddProperty("btActionType", TYPE_BYTE);
    AddProperty("btCancelType", TYPE_BYTE);
    read(data);
}

}  // namespace ui::mall::MsgDef
