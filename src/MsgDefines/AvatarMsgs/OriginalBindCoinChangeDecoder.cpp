/*
 * Declares two 4-byte numbers, the amount before the change, and reads them as 8 of the 16 bytes.
 */
#include "MsgDefines/AvatarMsgs/OriginalBindCoinChangeDecoder.h"

namespace MsgDefines::AvatarMsgs {

OriginalBindCoinChangeDecoder::OriginalBindCoinChangeDecoder(
    const std::shared_ptr<rt::ByteArray>& data) {
    AddProperty("dwGiftZhuGold", TYPE_INT);
    AddProperty("nChanged", TYPE_INT);
    read(data);
}

}  // namespace MsgDefines::AvatarMsgs
