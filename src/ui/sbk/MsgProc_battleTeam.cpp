/*
 * Routes each battle team message through the family's table to a static handler, which decodes
 * the bytes and passes the result to an open window. The handlers keep no state: simple answers
 * are copied into locals before Clear(), while lists are handed over by pointer and cleared once
 * the window has read them. Several answers carry no new data and only make a window ask the
 * server again.
 */
#include "ui/sbk/MsgProc_battleTeam.h"

#include <algorithm>
#include <climits>

#include "Game.h"
#include "creatures/MainPlayer.h"
#include "network/MessageTables.h"
#include "network/UnhandledMessages.h"
#include "starling/utils/BdfManager.h"
#include "ui/control.h"
#include "ui/sbk/KfyzApplyListDialog.h"
#include "ui/sbk/KfyzTeamDialog.h"
#include "ui/sbk/MsgDef/stCreatMinGlobalGuildRet.h"
#include "ui/sbk/MsgDef/stGlobalMinGuildAskJoinGuildRet.h"
#include "ui/sbk/MsgDef/stGlobalMinGuildAskJoinGuildUserRet.h"
#include "ui/sbk/MsgDef/stGlobalMinGuildCancelAskJoinRet.h"
#include "ui/sbk/MsgDef/stGlobalMinGuildCurGuildInfoRet.h"
#include "ui/sbk/MsgDef/stGlobalMinGuildGetListRet.h"
#include "ui/sbk/MsgDef/stGlobalMinGuildInviteInterRet.h"
#include "ui/sbk/MsgDef/stGlobalMinGuildMasterRetAskJoinRet.h"
#include "ui/sbk/MsgDef/stGlobalMinGuildMemberLeaveupdate.h"
#include "ui/sbk/kf_sbkdialog.h"
#include "ui/tipmsg/setServerGlobalStringMsg.h"

namespace ui::sbk {

void MsgProc_battleTeam::ProcessMsg(int ncmd, const std::shared_ptr<rt::ByteArray>& pbuf) {
    const auto& table = network::MessageTables::battleTeam();
    const auto* row = table.find(ncmd);
    // An id without a row or without a handler is noted here; the dispatch below still runs for
    // it.
    if (!row || !row->handler) network::UnhandledMessages::note("MsgProc_battleTeam", ncmd);
    table.dispatch(ncmd, pbuf);
}

void MsgProc_battleTeam::onCreateMinGlobalGuildRet(const std::shared_ptr<rt::ByteArray>& pbuf) {
    MsgDef::stCreatMinGlobalGuildRet ret(pbuf);
    // The values are copied out first because ret is cleared before they are used.
    const int code = ret.GetInt("errorcode");
    const int step = ret.GetInt("btOPType");
    const uint32_t id = ret.GetUint("dwGuildId");
    ret.Clear();
    if (code != 0) {
        tipmsg::setServerGlobalStringMsg(starling::utils::BdfManager::globalText("kfsbk", 32), 6, nullptr);
    } else if (step == 0 && kf_sbkdialog::instance()) {
        // The id is unsigned on the wire and showTeam() ignores ids of 0 or less, so a large one
        // is capped instead of turning negative: 3000000000 becomes 2147483647.
        kf_sbkdialog::getme()->showTeam(static_cast<int>(std::min<uint32_t>(id, INT32_MAX)));
    }
}

void MsgProc_battleTeam::onGlobalMinGuildCurGuildInfoRet(const std::shared_ptr<rt::ByteArray>& pbuf) {
    MsgDef::stGlobalMinGuildCurGuildInfoRet ret(pbuf);
    if (ret.GetInt("btType") == 0) {
        // setTeamInfo() works on a raw pointer to this local answer, so it has to finish before
        // Clear().
        if (kf_sbkdialog::instance()) kf_sbkdialog::getme()->setTeamInfo(&ret);
    }
    ret.Clear();
}

void MsgProc_battleTeam::onGlobalMinGuildMemberLeaveupdate(const std::shared_ptr<rt::ByteArray>& pbuf) {
    // Both reactions need the hall, so the bytes are not even decoded without it.
    if (!kf_sbkdialog::instance()) return;
    MsgDef::stGlobalMinGuildMemberLeaveupdate ret(pbuf);
    const int code = ret.GetInt("btErrorCode");
    ret.Clear();
    if (code == 1) {
        const auto& player = Game::mainPlayer();
        // The message is not used for the team id; it comes from the player, and 0 stands for no
        // player or no team.
        const int id = player ? player->m_nMinGuildId : 0;
        if (id >= 1) kf_sbkdialog::getme()->getMembers(id);
    } else if (code == 0) {
        kf_sbkdialog::getme()->levelTeam();
    }
}

void MsgProc_battleTeam::onGlobalMinGuildGetListRet(const std::shared_ptr<rt::ByteArray>& pbuf) {
    MsgDef::stGlobalMinGuildGetListRet ret(pbuf);
    // The instance() test comes before getme(), so an answer that arrives late is dropped when the
    // list window is gone.
    if (KfyzTeamDialog::instance()) KfyzTeamDialog::getme()->setTeams(&ret);
    ret.Clear();
}

void MsgProc_battleTeam::onGlobalMinGuildGetAskJoinListRet(const std::shared_ptr<rt::ByteArray>& pbuf) {
    if (KfyzTeamDialog::instance()) KfyzTeamDialog::getme()->setAppliedTeams(pbuf);
}

void MsgProc_battleTeam::onGlobalMinGuildAskJoinGuildRet(const std::shared_ptr<rt::ByteArray>& pbuf) {
    MsgDef::stGlobalMinGuildAskJoinGuildRet ret(pbuf);
    const int code = ret.GetInt("btErrorCode");
    ret.Clear();
    if (!KfyzTeamDialog::instance()) return;
    // Code 0 changes the applied teams and code 2 the page of teams; other codes change nothing in
    // the window.
    if (code == 0) {
        KfyzTeamDialog::getme()->getAppliedList();
    } else if (code == 2) {
        KfyzTeamDialog::getme()->refCurPage();
    }
}

void MsgProc_battleTeam::onGlobalMinGuildAskJoinGuildUserRet(const std::shared_ptr<rt::ByteArray>& pbuf) {
    MsgDef::stGlobalMinGuildAskJoinGuildUserRet ret(pbuf);
    // The list is passed by pointer and must be read before Clear() below.
    if (KfyzApplyListDialog::instance()) KfyzApplyListDialog::getme()->setPlayers(&ret);
    ret.Clear();
}

void MsgProc_battleTeam::onGlobalMinGuildCancelAskJoinRet(const std::shared_ptr<rt::ByteArray>& pbuf) {
    MsgDef::stGlobalMinGuildCancelAskJoinRet ret(pbuf);
    const int code = ret.GetInt("btErrorCode");
    ret.Clear();
    // A failed withdrawal leaves the applied list as it stands, without a new request.
    if (code == 0 && KfyzTeamDialog::instance()) KfyzTeamDialog::getme()->getAppliedList();
}

void MsgProc_battleTeam::onGlobalMinGuildMasterRetAskJoinRet(const std::shared_ptr<rt::ByteArray>& pbuf) {
    MsgDef::stGlobalMinGuildMasterRetAskJoinRet ret(pbuf);
    const int index = ret.GetInt("btIndex");
    ret.Clear();
    // The index is passed on unchecked, so refPage() gets whatever value the message held.
    if (KfyzApplyListDialog::instance()) KfyzApplyListDialog::getme()->refPage(index);
}

void MsgProc_battleTeam::onGlobalMinGuildInviteInterRet(const std::shared_ptr<rt::ByteArray>& pbuf) {
    auto ret = std::make_shared<MsgDef::stGlobalMinGuildInviteInterRet>(pbuf);
    if (control::instance()) control::getme()->showBattelTeam(ret);
    ret->Clear();
}

}  // namespace ui::sbk
