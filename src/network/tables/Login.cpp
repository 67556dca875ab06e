#include "MsgDefines/HeartbeatCheckDecoder.h"
#include "MsgDefines/LoginCreateCharacterDecoder.h"
#include "MsgDefines/PreAuthDecoder.h"
#include "MsgDefines/SelectAvaterDecoder.h"
#include "MsgDefines/UserTokenDeocder.h"
#include "MsgDefines/stUpdateUserListDecoder.h"
#include "MsgDefines/stUserLoginRet.h"
#include "MsgDefines/stUserReLoginRet.h"
#include "MsgProc.h"
#include "network/MessageTables.h"

namespace network {

const MessageTable& MessageTables::login() {
    using namespace MsgDefines;
    static const MessageTable table(
        "MsgProc",
        {
            MessageTable::row<PreAuthDecoder>(&MsgProc::onPreAuth),
            MessageTable::row<HeartbeatCheckDecoder>(&MsgProc::onHeartbeat),
            MessageTable::row<stUserLoginRet>(&MsgProc::onLoginRet),
            MessageTable::row<stUserReLoginRet>(&MsgProc::onReLoginRet),
            MessageTable::row<SelectAvaterDecoder>(&MsgProc::onSelectAvater),
            MessageTable::row<LoginCreateCharacterDecoder>(&MsgProc::onCreateCharacter),
            MessageTable::row<stUpdateUserListDecoder>(&MsgProc::onUpdateUserList),
            MessageTable::row<UserTokenDeocder>(&MsgProc::onUserToken),
        });
    return table;
}

}  // namespace network
