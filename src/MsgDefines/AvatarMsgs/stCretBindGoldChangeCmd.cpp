/*
 * Declares the bound-gold fields and reads them: 9 field bytes as in GoldChangeDecoder, but with
 * the amount as a DWORD.
 */
#include "MsgDefines/AvatarMsgs/stCretBindGoldChangeCmd.h"

namespace MsgDefines::AvatarMsgs {

stCretBindGoldChangeCmd::stCretBindGoldChangeCmd(const std::shared_ptr<rt::ByteArray>& data) {
    AddProperty("dwBindGold", TYPE_DWORD);
    AddProperty("nChanged", TYPE_INT);
    AddProperty("boMax", TYPE_BOOL);
    read(data);
}

}  // namespace MsgDefines::AvatarMsgs
