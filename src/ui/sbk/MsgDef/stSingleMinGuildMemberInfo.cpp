/*
 * Declares one member's record and fills it from a byte array, so that records lying back to back
 * can be read one after another.
 */
#include "ui/sbk/MsgDef/stSingleMinGuildMemberInfo.h"

#include "network/CountedTail.h"
#include "network/Struct.h"

namespace ui::sbk::MsgDef {

stSingleMinGuildMemberInfo::stSingleMinGuildMemberInfo(const std::shared_ptr<rt::ByteArray>& data) {
    // Two names of 48 bytes and 20 bytes of numbers and flags make the 116 of kSize.
    const int name = network::Struct::_MAX_NAME_LEN;
    AddProperty("szName", TYPE_STRING, name);
    AddProperty("btJob", TYPE_BYTE);
    AddProperty("btSex", TYPE_BYTE);
    AddProperty("dwLevel", TYPE_DWORD);
    AddProperty("dwGuildPowerLvl", TYPE_DWORD);
    AddProperty("szAliaName", TYPE_STRING, name);
    AddProperty("dwFightNum", TYPE_DWORD);
    AddProperty("dwRank", TYPE_DWORD);
    AddProperty("boOnline", TYPE_BOOL);
    AddProperty("btReadyStatus", TYPE_BYTE);
    read(data);
}

int stSingleMinGuildMemberInfo::read(const std::shared_ptr<rt::ByteArray>& data) {
    // Null leaves the fields declared but unread.
    if (!data) return 0;
    network::CountedTail::readFixedPart(*this, data);
    return size();
}

}  // namespace ui::sbk::MsgDef
