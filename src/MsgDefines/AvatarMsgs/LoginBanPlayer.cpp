/*
 * Declares the single 4-byte ban time before the read that fills it.
 */
#include "MsgDefines/AvatarMsgs/LoginBanPlayer.h"

namespace MsgDefines::AvatarMsgs {

LoginBanPlayer::LoginBanPlayer(const std::shared_ptr<rt::ByteArray>& data) {
    AddProperty("dwBanTime", TYPE_DWORD);
    read(data);
}

}  // namespace MsgDefines::AvatarMsgs
