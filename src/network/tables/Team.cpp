#include "MsgProc_Group.h"
#include "network/MessageTables.h"
#include "ui/team/MsgDef/TeamAgreeInviteEnDecoder.h"
#include "ui/team/MsgDef/TeamAgreeJoinDecoder.h"
#include "ui/team/MsgDef/TeamAgreeJoinEncoder.h"
#include "ui/team/MsgDef/TeamBaseInfoDecoder.h"
#include "ui/team/MsgDef/TeamBuildDecoder.h"
#include "ui/team/MsgDef/TeamChangeCaptainEnDecoder.h"
#include "ui/team/MsgDef/TeamInfomationDecoder.h"
#include "ui/team/MsgDef/TeamInviteEnDecoder.h"
#include "ui/team/MsgDef/TeamInviteMasterDecoder.h"
#include "ui/team/MsgDef/TeamInvitePlayerDecoder.h"
#include "ui/team/MsgDef/TeamKickoutDecoder.h"
#include "ui/team/MsgDef/TeamQuitDecoder.h"
#include "ui/team/MsgDef/TeamReplyCaptainEnDecoder.h"
#include "ui/team/MsgDef/UpdateAvaterLocationDecoder.h"
#include "ui/team/MsgDef/stGlobalPlayerGroupChange.h"

namespace network {

const MessageTable& MessageTables::team() {
    using namespace ui::team::MsgDef;
    using H = MsgProc_Group;
    static const MessageTable table(
        "MsgProc_Group",
        {
            MessageTable::row<TeamBuildDecoder>(&H::onBuild),
            MessageTable::row<TeamAgreeJoinDecoder>(&H::onAgreeJoin),
            MessageTable::row<TeamKickoutDecoder>(&H::onKickout),
            MessageTable::row<TeamInfomationDecoder>(&H::onInfomation),
            MessageTable::row<TeamAgreeInviteEnDecoder>(&H::onAgreeInvite),
            MessageTable::row<TeamQuitDecoder>(&H::onQuit),
            // The result of the player's own hand-over: nothing to do.
            MessageTable::row<TeamReplyCaptainEnDecoder>(),
            MessageTable::row<TeamAgreeJoinEncoder>(&H::onJoinRequest),
            MessageTable::row<TeamInviteEnDecoder>(&H::onInvite),
            MessageTable::row<TeamChangeCaptainEnDecoder>(&H::onChangeCaptain),
            // Positions of members are not followed.
            MessageTable::row<UpdateAvaterLocationDecoder>(),
            MessageTable::row<TeamBaseInfoDecoder>(&H::onBaseInfo),
            MessageTable::row<TeamInviteMasterDecoder>(&H::onInviteMaster),
            MessageTable::row<TeamInvitePlayerDecoder>(&H::onInvitePlayer),
            MessageTable::row<stGlobalPlayerGroupChange>(&H::onGroupChange),
        });
    return table;
}

}  // namespace network
