/*
 * Declares the one fixed field and hands the variable tail to CountedTail, which takes the number
 * of records from infocount.
 */
#include "questMsg/MsgDef/stQuestLogin.h"

#include "network/CountedTail.h"

namespace questMsg::MsgDef {

stQuestLogin::stQuestLogin(const std::shared_ptr<rt::ByteArray>& data) {
    AddProperty("infocount", TYPE_DWORD);
    // questinfos is already constructed here, so this class's read can fill it.
    read(data);
}

int stQuestLogin::read(const std::shared_ptr<rt::ByteArray>& data) {
    if (!data) return 0;
    return network::CountedTail::readWithRecords(
        *this, data, [](StructBase& m) -> int64_t { return m.GetValue("infocount").toUint(); },
        questinfos);
}

void stQuestLogin::Clear() {
    Struct::Clear();
    network::CountedTail::clearRecords(questinfos);
}

}  // namespace questMsg::MsgDef
