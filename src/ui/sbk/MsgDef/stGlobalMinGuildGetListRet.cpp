/*
 * Lays out 13 fixed bytes of type, page numbers and count, then reads the teams behind them: two
 * teams make 13 + 2 * 198 = 409 bytes.
 */
#include "ui/sbk/MsgDef/stGlobalMinGuildGetListRet.h"

#include "network/CountedTail.h"

namespace ui::sbk::MsgDef {

stGlobalMinGuildGetListRet::stGlobalMinGuildGetListRet(const std::shared_ptr<rt::ByteArray>& data) {
    AddProperty("btType", TYPE_BYTE);
    AddProperty("dwMaxPage", TYPE_DWORD);
    AddProperty("nowPage", TYPE_DWORD);
    AddProperty("nCount", TYPE_INT);
    read(data);
}

int stGlobalMinGuildGetListRet::read(const std::shared_ptr<rt::ByteArray>& data) {
    // With null data nothing is read and teams stays as it was.
    if (!data) return 0;
    return network::CountedTail::readWithSignedCount<stSingleMinGuildinfo>(*this, data, "nCount", teams);
}

void stGlobalMinGuildGetListRet::Clear() {
    Struct::Clear();
    network::CountedTail::clearRecords(teams);
}

}  // namespace ui::sbk::MsgDef
