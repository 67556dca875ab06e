/*
 * Declares one applicant's record and fills it from a byte array through read(), which the
 * constructor calls last.
 */
#include "ui/sbk/MsgDef/szAskJoinMinUserInfo.h"

#include "network/CountedTail.h"
#include "network/Struct.h"

namespace ui::sbk::MsgDef {

szAskJoinMinUserInfo::szAskJoinMinUserInfo(const std::shared_ptr<rt::ByteArray>& data) {
    const int name = network::Struct::_MAX_NAME_LEN;
    // One name of 48 bytes and 15 bytes of numbers and flags make the 63 of kSize.
    AddProperty("szName", TYPE_STRING, name);
    AddProperty("btSex", TYPE_BYTE);
    AddProperty("btJob", TYPE_BYTE);
    AddProperty("dwLevel", TYPE_DWORD);
    AddProperty("boOnline", TYPE_BOOL);
    AddProperty("dwLastLoginOutTime", TYPE_DWORD);
    AddProperty("dwPlayFight", TYPE_DWORD);
    read(data);
}

int szAskJoinMinUserInfo::read(const std::shared_ptr<rt::ByteArray>& data) {
    if (!data) return 0;
    network::CountedTail::readFixedPart(*this, data);
    return size();
}

}  // namespace ui::sbk::MsgDef
