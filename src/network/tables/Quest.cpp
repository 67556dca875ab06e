#include "MsgProc_Mission.h"
#include "network/MessageTables.h"
#include "questMsg/MsgDef/TalkWithNPCDecoder.h"
#include "questMsg/MsgDef/stQuestCreate.h"
#include "questMsg/MsgDef/stQuestDoing.h"
#include "questMsg/MsgDef/stQuestFinish.h"
#include "questMsg/MsgDef/stQuestLogin.h"
#include "questMsg/MsgDef/stQuestScriptDataDecoder.h"
#include "questMsg/MsgDef/stQuestSendQuestInfo.h"
#include "questMsg/MsgDef/stQuestTips.h"

namespace network {

const MessageTable& MessageTables::quest() {
    using namespace questMsg::MsgDef;
    using H = MsgProc_Mission;
    static const MessageTable table(
        "MsgProc_Mission",
        {
            MessageTable::row<TalkWithNPCDecoder>(&H::onTalkWithNPC),
            MessageTable::row<stQuestScriptDataDecoder>(&H::onScriptData),
            MessageTable::row<stQuestLogin>(&H::onQuestLogin),
            MessageTable::row<stQuestFinish>(&H::onQuestFinish),
            // Quest marks of NPCs: received and dropped.
            MessageTable::row<stQuestTips>(),
            MessageTable::row<stQuestCreate>(&H::onQuestCreate),
            MessageTable::row<stQuestSendQuestInfo>(&H::onQuestInfo),
            MessageTable::row<stQuestDoing>(&H::onQuestDoing),
        });
    return table;
}

}  // namespace network
