/*
 * Declares one 4-byte experience value, then reads it from the data given.
 */
#include "MsgDefines/AvatarMsgs/stCretChuanNeiGongAddExp.h"

namespace MsgDefines::AvatarMsgs {

stCretChuanNeiGongAddExp::stCretChuanNeiGongAddExp(const std::shared_ptr<rt::ByteArray>& data) {
    AddProperty("nNeiGongExp", TYPE_DWORD);
    read(data);
}

}  // namespace MsgDefines::AvatarMsgs
