/*
 * Reads container, id and count in that order; the count is unsigned and 32 bits wide: 8 + 1 + 8 +
 * 4 = 21.
 */
#include "ui/bagsystem/MsgDef/stCretItemCountChanged.h"

namespace ui::bagsystem::MsgDef {

stCretItemCountChanged::stCretItemCountChanged(const std::shared_ptr<rt::ByteArray>& data) {
    AddProperty("btPosition", TYPE_BYTE);
    AddProperty("itemid", TYPE_INT64);
    AddProperty("dwcount", TYPE_DWORD);
    read(data);
}

}  // namespace ui::bagsystem::MsgDef
