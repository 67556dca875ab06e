/*
 * Declares the gold fields, then reads them: 4 + 4 + 1 is 9 of the 17 bytes.
 */
#include "MsgDefines/AvatarMsgs/GoldChangeDecoder.h"

namespace MsgDefines::AvatarMsgs {

GoldChangeDecoder::GoldChangeDecoder(const std::shared_ptr<rt::ByteArray>& data) {
    AddProperty("nGold", TYPE_INT);
    AddProperty("nChanged", TYPE_INT);
    AddProperty("boMax", TYPE_BOOL);
    read(data);
}

}  // namespace MsgDefines::AvatarMsgs
