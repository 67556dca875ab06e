/*
 * Declares its two fields before read; setCmd runs last, so a sent message carries 0x0408.
 */
#include "ui/business/MsgDef/stLockTrade.h"

namespace ui::business::MsgDef {

stLockTrade::stLockTrade(const std::shared_ptr<rt::ByteArray>& data) {
    AddProperty("dwTmpID", TYPE_INT);
    AddProperty("boLock", TYPE_BOOL);
    read(data);
    setCmd(value);
}

}  // namespace ui::business::MsgDef
