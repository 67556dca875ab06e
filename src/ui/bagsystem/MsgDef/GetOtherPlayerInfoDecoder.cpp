/*
 * Declares the long fixed part of another player's data, then reads the worn items that follow it.
 * The constructor's declarations set the byte layout, and dwCount, the last of them, tells read
 * how many records come next.
 */
#include "ui/bagsystem/MsgDef/GetOtherPlayerInfoDecoder.h"

#include <algorithm>
#include <string>

#include "StructDefines/PlatformMarks.h"
#include "network/CountedTail.h"

namespace ui::bagsystem::MsgDef {

GetOtherPlayerInfoDecoder::GetOtherPlayerInfoDecoder(const std::shared_ptr<rt::ByteArray>& data) {
    AddProperty("btErrorCode", TYPE_BYTE);
    AddProperty("btType", TYPE_BYTE);
    AddProperty("dwLevel", TYPE_DWORD);
    AddProperty("btSex", TYPE_BYTE);
    AddProperty("btJob", TYPE_BYTE);
    AddProperty("nFightScore", TYPE_DWORD);
    // Twenty separate int properties, nFaBaoPeiYangScore0 to nFaBaoPeiYangScore19, 80 bytes in
    // all; each is fetched by its numbered name.
    for (int i = 0; i < 20; ++i) AddProperty("nFaBaoPeiYangScore" + std::to_string(i), TYPE_INT);
    AddProperty("nDC", TYPE_INT);
    AddProperty("nMC", TYPE_INT);
    AddProperty("nSC", TYPE_INT);
    AddProperty("nNewScore", TYPE_INT);
    AddProperty("nTenquanPinzheng", TYPE_INT);
    // The marks sit between the scores and the names, so moving this call would shift every later
    // field.
    StructDefines::declarePlatformMarks(*this);
    AddProperty("szName", TYPE_STRING, _MAX_NAME_LEN);
    AddProperty("szTitle", TYPE_STRING, _MAX_NAME_LEN);
    AddProperty("szClanName", TYPE_STRING, _MAX_NAME_LEN);
    AddProperty("szSpouseName", TYPE_STRING, _MAX_NAME_LEN);
    AddProperty("szMood", TYPE_STRING, 256);
    for (int i = 0; i < 20; ++i) AddProperty("gems" + std::to_string(i), TYPE_INT);
    // Stays last, because the records start right after it: with a count of 2, 660 + 2 * 636 =
    // 1932 bytes.
    AddProperty("dwCount", TYPE_INT);
    read(data);
}

int GetOtherPlayerInfoDecoder::read(const std::shared_ptr<rt::ByteArray>& data) {
    // Without data the declared fields stay as they are and items stays empty.
    if (!data) return 0;
    network::CountedTail::readWithRecords(
        *this, data,
        [](StructBase& m) -> int64_t { return std::max(0, m.GetValue("dwCount").toInt()); }, items);
    return 0;
}

void GetOtherPlayerInfoDecoder::Clear() {
    Struct::Clear();
    network::CountedTail::clearRecords(items);
}

}  // namespace ui::bagsystem::MsgDef
