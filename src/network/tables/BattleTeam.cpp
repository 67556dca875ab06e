/*
 * Builds the table that ties the battle team's message types to the functions of
 * MsgProc_battleTeam. The work happens once, on the first call; later calls only hand out a
 * reference to the same constant object. Each row names its message type as a template argument,
 * so the headers included here must supply the complete set of types the list uses.
 */
#include "network/MessageTables.h"
#include "ui/sbk/MsgProc_battleTeam.h"
#include "ui/sbk/MsgDef/stCreatMinGlobalGuild.h"
#include "ui/sbk/MsgDef/stCreatMinGlobalGuildRet.h"
#include "ui/sbk/MsgDef/stGlobalMinGuildAskJoinGuild.h"
#include "ui/sbk/MsgDef/stGlobalMinGuildAskJoinGuildRet.h"
#include "ui/sbk/MsgDef/stGlobalMinGuildAskJoinGuildUser.h"
#include "ui/sbk/MsgDef/stGlobalMinGuildAskJoinGuildUserRet.h"
#include "ui/sbk/MsgDef/stGlobalMinGuildCancelAskJoin.h"
#include "ui/sbk/MsgDef/stGlobalMinGuildCancelAskJoinRet.h"
#include "ui/sbk/MsgDef/stGlobalMinGuildCurGuildInfo.h"
#include "ui/sbk/MsgDef/stGlobalMinGuildCurGuildInfoRet.h"
#include "ui/sbk/MsgDef/stGlobalMinGuildGetAskJoinList.h"
#include "ui/sbk/MsgDef/stGlobalMinGuildGetAskJoinListRet.h"
#include "ui/sbk/MsgDef/stGlobalMinGuildGetList.h"
#include "ui/sbk/MsgDef/stGlobalMinGuildGetListRet.h"
#include "ui/sbk/MsgDef/stGlobalMinGuildInviteInter.h"
#include "ui/sbk/MsgDef/stGlobalMinGuildInviteInterRet.h"
#include "ui/sbk/MsgDef/stGlobalMinGuildMasterRetAskJoin.h"
#include "ui/sbk/MsgDef/stGlobalMinGuildMasterRetAskJoinRet.h"
#include "ui/sbk/MsgDef/stGlobalMinGuildMemberLeave.h"
#include "ui/sbk/MsgDef/stGlobalMinGuildMemberLeaveupdate.h"
#include "ui/sbk/MsgDef/stGlobalMinGuildReady.h"

namespace network {

// The battle team's answers, each with its reaction. The client's own requests follow. Sub-commands 0x05 and 0x11 to
// 0x15 have no row.
const MessageTable& MessageTables::battleTeam() {
    using namespace ui::sbk::MsgDef;
    using T = MessageTable;
    // The rows come in two shapes. The first ten pass only a reaction and state no command number
    // here, while the eleven after them state the number and pass nullptr, so they carry no
    // reaction. The stated numbers share the high byte 0x2C and differ in the low one: 0x2C19 is
    // sub-command 0x19. A number typed here is not tied to the message type by anything in this
    // list, so a change of number has to be made in the row as well.
    static const MessageTable table(
        "MsgProc_battleTeam",
        {
            T::row<stCreatMinGlobalGuildRet>(&ui::sbk::MsgProc_battleTeam::onCreateMinGlobalGuildRet),
            T::row<stGlobalMinGuildGetListRet>(&ui::sbk::MsgProc_battleTeam::onGlobalMinGuildGetListRet),
            T::row<stGlobalMinGuildAskJoinGuildRet>(&ui::sbk::MsgProc_battleTeam::onGlobalMinGuildAskJoinGuildRet),
            T::row<stGlobalMinGuildCurGuildInfoRet>(&ui::sbk::MsgProc_battleTeam::onGlobalMinGuildCurGuildInfoRet),
            T::row<stGlobalMinGuildGetAskJoinListRet>(&ui::sbk::MsgProc_battleTeam::onGlobalMinGuildGetAskJoinListRet),
            T::row<stGlobalMinGuildAskJoinGuildUserRet>(&ui::sbk::MsgProc_battleTeam::onGlobalMinGuildAskJoinGuildUserRet),
            T::row<stGlobalMinGuildCancelAskJoinRet>(&ui::sbk::MsgProc_battleTeam::onGlobalMinGuildCancelAskJoinRet),
            T::row<stGlobalMinGuildMasterRetAskJoinRet>(&ui::sbk::MsgProc_battleTeam::onGlobalMinGuildMasterRetAskJoinRet),
            T::row<stGlobalMinGuildMemberLeaveupdate>(&ui::sbk::MsgProc_battleTeam::onGlobalMinGuildMemberLeaveupdate),
            T::row<stGlobalMinGuildInviteInterRet>(&ui::sbk::MsgProc_battleTeam::onGlobalMinGuildInviteInterRet),
            // Sent by the client only.
            T::row<stCreatMinGlobalGuild>(0x2C01, nullptr),
            T::row<stGlobalMinGuildGetList>(0x2C03, nullptr),
            T::row<stGlobalMinGuildAskJoinGuild>(0x2C06, nullptr),
            T::row<stGlobalMinGuildMasterRetAskJoin>(0x2C08, nullptr),
            T::row<stGlobalMinGuildCurGuildInfo>(0x2C09, nullptr),
            T::row<stGlobalMinGuildCancelAskJoin>(0x2C0B, nullptr),
            T::row<stGlobalMinGuildGetAskJoinList>(0x2C0C, nullptr),
            T::row<stGlobalMinGuildMemberLeave>(0x2C0E, nullptr),
            T::row<stGlobalMinGuildAskJoinGuildUser>(0x2C0F, nullptr),
            T::row<stGlobalMinGuildInviteInter>(0x2C19, nullptr),
            T::row<stGlobalMinGuildReady>(0x2C1B, nullptr),
        });
    // The table has static storage, so the reference stays good after the call and callers share
    // one object.
    return table;
}

}  // namespace network
