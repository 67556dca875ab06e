/*
 * Declares two 8-byte fields before reading, so they take 16 of the message's 24 bytes.
 */
#include "MsgDefines/AvatarMsgs/ExperienceUpDecoder.h"

namespace MsgDefines::AvatarMsgs {

ExperienceUpDecoder::ExperienceUpDecoder(const std::shared_ptr<rt::ByteArray>& data) {
    AddProperty("i64Exp", TYPE_INT64);
    AddProperty("dwAdd", TYPE_INT64);
    read(data);
}

}  // namespace MsgDefines::AvatarMsgs
