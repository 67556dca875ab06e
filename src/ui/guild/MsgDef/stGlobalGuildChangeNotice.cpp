/*
 * Lays out the request that replaces the guild notice.
 */
#include "ui/guild/MsgDef/stGlobalGuildChangeNotice.h"

namespace ui::guild::MsgDef {

stGlobalGuildChangeNotice::stGlobalGuildChangeNotice(const std::shared_ptr<rt::ByteArray>& data) {
    AddProperty("btType", TYPE_BYTE);
    AddProperty("dwLevel", TYPE_DWORD);
    // A fixed 512 bytes from offset 5, however short the notice.
    AddProperty("szGuildNotice", TYPE_STRING, 512);
    setCmd(0x2A14);
    read(data);
}

}  // namespace ui::guild::MsgDef
