/*
 * Declares four 4-byte fields, 16 of the 24 bytes, and reads them; the present value precedes the
 * maximum here.
 */
#include "MsgDefines/AvatarMsgs/stCretNGValueChange.h"

namespace MsgDefines::AvatarMsgs {

stCretNGValueChange::stCretNGValueChange(const std::shared_ptr<rt::ByteArray>& data) {
    AddProperty("dwtmpid", TYPE_DWORD);
    AddProperty("nNowNG", TYPE_INT);
    AddProperty("nMaxNG", TYPE_INT);
    AddProperty("nChange", TYPE_INT);
    read(data);
}

}  // namespace MsgDefines::AvatarMsgs
