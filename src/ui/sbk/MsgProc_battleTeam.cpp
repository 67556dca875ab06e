#include "ui/sbk/MsgProc_battleTeam.h"

#include "Game.h"
#include "creatures/MainPlayer.h"
#include "network/MessageTables.h"
#include "network/UnhandledMessages.h"
#include "ui/sbk/MsgDef/stGlobalMinGuildCurGuildInfoRet.h"
#include "ui/sbk/MsgDef/stGlobalMinGuildMemberLeaveupdate.h"
#include "ui/sbk/kf_sbkdialog.h"

namespace ui::sbk {

void MsgProc_battleTeam::ProcessMsg(int ncmd, const std::shared_ptr<rt::ByteArray>& pbuf) {
    const auto& table = network::MessageTables::battleTeam();
    const auto* row = table.find(ncmd);
    if (!row || !row->handler) network::UnhandledMessages::note("MsgProc_battleTeam", ncmd);
    table.dispatch(ncmd, pbuf);
}

void MsgProc_battleTeam::onGlobalMinGuildCurGuildInfoRet(const std::shared_ptr<rt::ByteArray>& pbuf) {
    MsgDef::stGlobalMinGuildCurGuildInfoRet ret(pbuf);
    if (ret.GetInt("btType") == 0) {
        if (kf_sbkdialog::instance()) kf_sbkdialog::getme()->setTeamInfo(&ret);
    }
    ret.Clear();
}

void MsgProc_battleTeam::onGlobalMinGuildMemberLeaveupdate(const std::shared_ptr<rt::ByteArray>& pbuf) {
    if (!kf_sbkdialog::instance()) return;
    MsgDef::stGlobalMinGuildMemberLeaveupdate ret(pbuf);
    const int code = ret.GetInt("btErrorCode");
    ret.Clear();
    if (code == 1) {
        const auto& player = Game::mainPlayer();
        const int id = player ? player->m_nMinGuildId : 0;
        if (id >= 1) kf_sbkdialog::getme()->getMembers(id);
    } else if (code == 0) {
        kf_sbkdialog::getme()->levelTeam();
    }
}

}  // namespace ui::sbk
