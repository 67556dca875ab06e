/*
 * Declares the fixed part of a ranking page, then reads it and its entries through the shared
 * CountedTail helpers.
 */
#include "ui/top/StructDef/stTopMsg.h"

#include "network/CountedTail.h"

namespace ui::top::StructDef {

stTopMsg::stTopMsg(const std::shared_ptr<rt::ByteArray>& data) {
    AddProperty("btErrorCode", TYPE_BYTE);
    AddProperty("btType", TYPE_DWORD);
    AddProperty("nPage", TYPE_CHAR);
    AddProperty("nNowPage", TYPE_BYTE);
    AddProperty("szName", TYPE_STRING, _MAX_NAME_LEN);
    AddProperty("nCount", TYPE_DWORD);
    read(data);
    // Runs with or without data, so a request gets its command too.
    setCmd(value);
}

int stTopMsg::read(const std::shared_ptr<rt::ByteArray>& data) {
    if (!data) return 0;
    // The count is taken unsigned, so 0xFFFFFFFF stands for 4294967295 rather than -1.
    return network::CountedTail::readWithRecords(
        *this, data, [](StructBase& m) -> int64_t { return m.GetValue("nCount").toUint(); },
        TopInfos);
}

void stTopMsg::Clear() {
    network::CountedTail::clearRecords(TopInfos);
    Struct::Clear();
}

}  // namespace ui::top::StructDef
