/*
 * Decodes the outcome of a notice change.
 */
#include "ui/guild/MsgDef/stGlobalGuildChangeNoticeRet.h"

namespace ui::guild::MsgDef {

stGlobalGuildChangeNoticeRet::stGlobalGuildChangeNoticeRet(
    const std::shared_ptr<rt::ByteArray>& data) {
    // Must stay declared although unused: it puts btErrorCode at offset 1.
    AddProperty("btType", TYPE_BYTE);
    AddProperty("btErrorCode", TYPE_BYTE);
    read(data);
}

}  // namespace ui::guild::MsgDef
