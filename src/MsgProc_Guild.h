// The handler of the global guild family (module 42). It decodes the server's answers, keeps the
// server-wide guild table (from which the players' guild lines are named) and the player's own
// guild (ui::guild::myguildTemData), and hands lists and results to the guild windows that are
// open, guild invitations to the main screen's request icons.
#pragma once

#include <memory>

#include "rt/ByteArray.h"
#include "starling/utils/HashMap.h"

class MsgProc_Guild {
public:
    // Takes every message of the family (the full id, the whole message) and runs its reaction
    // in the family's table (network::MessageTables::guild()); ids it does not know are ignored.
    // Keeps no reference to pbuf. A malformed list throws RangeError 2006 and nothing of it is
    // applied; a reaction that needs the main player while there is none throws TypeError 1009
    // after what it did before.
    static void ProcessMsg(int ncmd, const std::shared_ptr<rt::ByteArray>& pbuf);
    // Guild id (unsigned) -> ui::guild::StructDef::stGSALLGuild, every guild of the server; each
    // record is the table's own copy.
    static const std::shared_ptr<starling::utils::HashMap>& m_allGuildhash();

    // ---- the reactions of the table's rows ----
    static void onCreatGlobalGuild(const std::shared_ptr<rt::ByteArray>& pbuf);
    static void onCreatGlobalGuildRet(const std::shared_ptr<rt::ByteArray>& pbuf);
    static void onGetListRet(const std::shared_ptr<rt::ByteArray>& pbuf);
    static void onAskJoinGuildUserRet(const std::shared_ptr<rt::ByteArray>& pbuf);
    static void onAskJoinGuildRet(const std::shared_ptr<rt::ByteArray>& pbuf);
    static void onGetAskJoinListRet(const std::shared_ptr<rt::ByteArray>& pbuf);
    static void onMasterRetAskJoin(const std::shared_ptr<rt::ByteArray>& pbuf);
    static void onMemberLeave(const std::shared_ptr<rt::ByteArray>& pbuf);
    static void onMemberListRet(const std::shared_ptr<rt::ByteArray>& pbuf);
    static void onCurGuildInfoRet(const std::shared_ptr<rt::ByteArray>& pbuf);
    static void onChangePowerLvlRet(const std::shared_ptr<rt::ByteArray>& pbuf);
    static void onGameSvrGetGuildRet(const std::shared_ptr<rt::ByteArray>& pbuf);
    static void onInviteInter(const std::shared_ptr<rt::ByteArray>& pbuf);
    static void onInviteInterRet(const std::shared_ptr<rt::ByteArray>& pbuf);
    static void onChangeGuild(const std::shared_ptr<rt::ByteArray>& pbuf);
    static void onSelfInfoRet(const std::shared_ptr<rt::ByteArray>& pbuf);
    static void onChangeNoticeRet(const std::shared_ptr<rt::ByteArray>& pbuf);
};
