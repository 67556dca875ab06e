/*
 * Declares the coin amount and its change, the same shape as OriginalBindCoinChangeDecoder, then
 * reads them.
 */
#include "MsgDefines/AvatarMsgs/OriginalCoinChangeDecoder.h"

namespace MsgDefines::AvatarMsgs {

OriginalCoinChangeDecoder::OriginalCoinChangeDecoder(const std::shared_ptr<rt::ByteArray>& data) {
    AddProperty("dwZhuGold", TYPE_INT);
    AddProperty("nChanged", TYPE_INT);
    read(data);
}

}  // namespace MsgDefines::AvatarMsgs
