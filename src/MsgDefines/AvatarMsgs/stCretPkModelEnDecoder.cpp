/*
 * Declares the one-byte mode, reads any reply, and sets the command for sending.
 */
#include "MsgDefines/AvatarMsgs/stCretPkModelEnDecoder.h"

namespace MsgDefines::AvatarMsgs {

stCretPkModelEnDecoder::stCretPkModelEnDecoder(const std::shared_ptr<rt::ByteArray>& data) {
    AddProperty("btPkModel", TYPE_BYTE);
    read(data);
    setCmd(value);
}

}  // namespace MsgDefines::AvatarMsgs
