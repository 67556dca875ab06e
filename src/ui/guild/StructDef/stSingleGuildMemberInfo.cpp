/*
 * Declares a member record, including marks added by a shared helper, and fills it from the
 * array's current position.
 */
#include "ui/guild/StructDef/stSingleGuildMemberInfo.h"

#include "StructDefines/PlatformMarks.h"
#include "network/CountedTail.h"
#include "network/Struct.h"

namespace ui::guild::StructDef {

stSingleGuildMemberInfo::stSingleGuildMemberInfo(const std::shared_ptr<rt::ByteArray>& data) {
    const int name = network::Struct::_MAX_NAME_LEN;
    AddProperty("szName", TYPE_STRING, name);
    AddProperty("btJob", TYPE_BYTE);
    AddProperty("btSex", TYPE_BYTE);
    AddProperty("dwLevel", TYPE_DWORD);
    AddProperty("dwGuildPowerLvl", TYPE_DWORD);
    AddProperty("szAliaName", TYPE_STRING, name);
    AddProperty("dwDayGuildDedication", TYPE_DWORD);
    AddProperty("dwGuildDedication", TYPE_DWORD);
    AddProperty("dwFightNum", TYPE_DWORD);
    AddProperty("dwRank", TYPE_DWORD);
    AddProperty("boOnline", TYPE_BOOL);
    // The marks end the record and must be declared before the read. The fields ahead of boOnline
    // take 122 bytes, which leaves 9 of the 131 for that flag and the marks.
    StructDefines::declarePlatformMarks(*this);
    read(data);
}

int stSingleGuildMemberInfo::read(const std::shared_ptr<rt::ByteArray>& data) {
    if (!data) return 0;
    network::CountedTail::readFixedPart(*this, data);
    return size();
}

}  // namespace ui::guild::StructDef
