/*
 * Pairs the guild messages with functions of MsgProc_Guild in one constant table, made on the
 * first call and shared by later ones. The rows with reactions stand first and the ones without
 * follow. Command numbers appear in three ways: left out of the row, taken from the message type's
 * own Value constant, or written as a literal.
 */
#include "MsgProc_Guild.h"
#include "network/MessageTables.h"
#include "ui/guild/MsgDef/stCreatGlobalGuild.h"
#include "ui/guild/MsgDef/stCreatGlobalGuildRet.h"
#include "ui/guild/MsgDef/stGlobalGuildAskJoinGuild.h"
#include "ui/guild/MsgDef/stGlobalGuildAskJoinGuildRet.h"
#include "ui/guild/MsgDef/stGlobalGuildAskJoinGuildUser.h"
#include "ui/guild/MsgDef/stGlobalGuildAskJoinGuildUserRet.h"
#include "ui/guild/MsgDef/stGlobalGuildCancelAskJoin.h"
#include "ui/guild/MsgDef/stGlobalGuildChangeGuild.h"
#include "ui/guild/MsgDef/stGlobalGuildChangeNotice.h"
#include "ui/guild/MsgDef/stGlobalGuildChangeNoticeRet.h"
#include "ui/guild/MsgDef/stGlobalGuildChangePowerLvl.h"
#include "ui/guild/MsgDef/stGlobalGuildChangePowerLvlRet.h"
#include "ui/guild/MsgDef/stGlobalGuildCurGuildInfo.h"
#include "ui/guild/MsgDef/stGlobalGuildCurGuildInfoRet.h"
#include "ui/guild/MsgDef/stGlobalGuildGameSvrGetGuildRet.h"
#include "ui/guild/MsgDef/stGlobalGuildGetAskJoinList.h"
#include "ui/guild/MsgDef/stGlobalGuildGetAskJoinListRet.h"
#include "ui/guild/MsgDef/stGlobalGuildGetList.h"
#include "ui/guild/MsgDef/stGlobalGuildGetListRet.h"
#include "ui/guild/MsgDef/stGlobalGuildInviteInter.h"
#include "ui/guild/MsgDef/stGlobalGuildInviteInterRet.h"
#include "ui/guild/MsgDef/stGlobalGuildMasterRetAskJoin.h"
#include "ui/guild/MsgDef/stGlobalGuildMemberLeave.h"
#include "ui/guild/MsgDef/stGlobalGuildMemberList.h"
#include "ui/guild/MsgDef/stGlobalGuildMemberListRet.h"
#include "ui/guild/MsgDef/stGlobalGuildSelfInfo.h"
#include "ui/guild/MsgDef/stGlobalGuildSelfInfoRet.h"

namespace network {

// The handler's order of tests; the client's own requests follow without reactions.
const MessageTable& MessageTables::guild() {
    using namespace ui::guild::MsgDef;
    using H = MsgProc_Guild;
    using T = MessageTable;
    // Keep the sequence of the first seventeen rows when editing, since it mirrors the order in
    // which the handler tests messages. Rows using Value follow that constant if it changes,
    // whereas the six literals, 0x2A04 to 0x2A14, must be edited by hand. The two rows with a lone
    // nullptr give no number here; that argument is the missing reaction. The battle team's table
    // is no template for this one: stGlobalGuildInviteInter, stGlobalGuildMemberLeave and
    // stGlobalGuildMasterRetAskJoin have reactions here, while their battle team counterparts have
    // none.
    static const MessageTable table(
        "MsgProc_Guild",
        {
            T::row<stCreatGlobalGuild>(&H::onCreatGlobalGuild),
            T::row<stCreatGlobalGuildRet>(&H::onCreatGlobalGuildRet),
            T::row<stGlobalGuildGetListRet>(&H::onGetListRet),
            T::row<stGlobalGuildAskJoinGuildUserRet>(&H::onAskJoinGuildUserRet),
            T::row<stGlobalGuildAskJoinGuildRet>(&H::onAskJoinGuildRet),
            T::row<stGlobalGuildGetAskJoinListRet>(stGlobalGuildGetAskJoinListRet::Value,
                                                   &H::onGetAskJoinListRet),
            T::row<stGlobalGuildMasterRetAskJoin>(&H::onMasterRetAskJoin),
            T::row<stGlobalGuildMemberLeave>(&H::onMemberLeave),
            T::row<stGlobalGuildMemberListRet>(&H::onMemberListRet),
            T::row<stGlobalGuildCurGuildInfoRet>(&H::onCurGuildInfoRet),
            T::row<stGlobalGuildChangePowerLvlRet>(&H::onChangePowerLvlRet),
            T::row<stGlobalGuildGameSvrGetGuildRet>(&H::onGameSvrGetGuildRet),
            T::row<stGlobalGuildInviteInter>(&H::onInviteInter),
            T::row<stGlobalGuildInviteInterRet>(&H::onInviteInterRet),
            T::row<stGlobalGuildChangeGuild>(stGlobalGuildChangeGuild::Value, &H::onChangeGuild),
            T::row<stGlobalGuildSelfInfoRet>(stGlobalGuildSelfInfoRet::Value, &H::onSelfInfoRet),
            T::row<stGlobalGuildChangeNoticeRet>(stGlobalGuildChangeNoticeRet::Value,
                                                 &H::onChangeNoticeRet),
            // Sent by the client only.
            T::row<stGlobalGuildGetList>(0x2A04, nullptr),
            T::row<stGlobalGuildAskJoinGuild>(nullptr),
            T::row<stGlobalGuildCurGuildInfo>(0x2A09, nullptr),
            T::row<stGlobalGuildMemberList>(0x2A0B, nullptr),
            T::row<stGlobalGuildChangePowerLvl>(0x2A0F, nullptr),
            T::row<stGlobalGuildCancelAskJoin>(stGlobalGuildCancelAskJoin::Value, nullptr),
            T::row<stGlobalGuildGetAskJoinList>(0x2A12, nullptr),
            T::row<stGlobalGuildChangeNotice>(0x2A14, nullptr),
            T::row<stGlobalGuildAskJoinGuildUser>(nullptr),
            T::row<stGlobalGuildSelfInfo>(stGlobalGuildSelfInfo::Value, nullptr),
        });
    // Returned by reference to the static object, so repeated lookups neither rebuild nor copy the
    // rows.
    return table;
}

}  // namespace network
