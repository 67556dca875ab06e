/*
 * Reads a counted text into a member of its own, so each object keeps its tip.
 */
#include "MsgDefines/AvatarMsgs/stTipMsg.h"

#include "network/CountedTail.h"

namespace MsgDefines::AvatarMsgs {

stTipMsg::stTipMsg(const std::shared_ptr<rt::ByteArray>& data) {
    AddProperty("nSize", TYPE_DWORD);
    read(data);
}

int stTipMsg::read(const std::shared_ptr<rt::ByteArray>& data) {
    if (!data) return 0;
    return network::CountedTail::readWithText(*this, data, strmsg, "nSize");
}

void stTipMsg::Clear() {
    Struct::Clear();
    // strmsg is not a declared field, so it is emptied here separately.
    strmsg.clear();
}

}  // namespace MsgDefines::AvatarMsgs
