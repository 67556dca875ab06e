/*
 * Declares the storage id field before reading, so that received bytes can fill it.
 */
#include "ui/guild/MsgDef/stViewGuildPackage.h"

namespace ui::guild::MsgDef {

stViewGuildPackage::stViewGuildPackage(const std::shared_ptr<rt::ByteArray>& data) {
    AddProperty("dwStoreId", TYPE_DWORD);
    setCmd(0x2B03);
    read(data);
}

}  // namespace ui::guild::MsgDef
