#include "ui/team/TeammDialog.h"

#include "Game.h"
#include "ui/team/MsgDef/TeamBaseInfoEncoder.h"
#include "ui/team/MsgDef/TeamInfomationDecoder.h"

namespace ui::team {

void TeammDialog::Rec_createFun(const std::shared_ptr<MsgDef::TeamBuildDecoder>& /*rt*/) {
    freshButtons();
}

void TeammDialog::Rec_myteamLst(const Members& _members, uint32_t mstid, int gid) {
    const std::string& me = Game::mainPlayer()->m_szName();
    bool own = false;
    for (const auto& m : _members) {
        if (m->szName() == me) {
            own = true;
            break;
        }
    }
    myteamLst.clear();
    if (own) {
        for (const auto& m : _members) {
            if (m->onlyid() == mstid) {
                myteamLst.insert(myteamLst.begin(), m);
            } else {
                myteamLst.push_back(m);
            }
        }
        Cur_mygroupMasterId = mstid;
        showByType(1);
        freshButtons();
        return;
    }
    bool listed = false;
    for (int id : Cur_nearByGroupIdLst) listed = listed || id == gid;
    if (!listed) {
        Cur_nearByGroupIdLst.push_back(gid);
        addNearByTeam(_members, mstid);
    }
    freshButtons();
}

void TeammDialog::Rec_LeaveComplete(bool type) {
    if (type) {
        showByType(0);
    } else {
        sendGetTeamInfo(Game::mainPlayer()->m_nGroupID);
    }
    freshButtons();
}

void TeammDialog::Rec_setTypeSccess(int /*tmp*/) { teamsetting(Game::mainPlayer()->m_nGroupType); }

void TeammDialog::be_delet(int type) {
    const int group = Game::mainPlayer()->m_nGroupID;
    if (type != 0 && group != 0) {
        sendGetTeamInfo(group);
    } else {
        showByType(0);
    }
}

void TeammDialog::sendGroupTypeset(int type) {
    auto m = std::make_shared<MsgDef::TeamBaseInfoEncoder>();
    m->SetValue("btType", type);
    m->send();
    m->Clear();
}

void TeammDialog::sendGetTeamInfo(int groupId) {
    auto q = std::make_shared<MsgDef::TeamInfomationDecoder>();
    q->SetValue("dwGroupId", groupId);
    q->send();
    q->Clear();
}

void TeammDialog::showByType(int n) { showType = n <= 0 ? 0 : n; }

void TeammDialog::addNearByTeam(const Members& members, uint32_t masterId) {
    for (const auto& m : members) {
        if (m->onlyid() != masterId) continue;
        curlst.push_back(NearbyRow{m->szName(), m->job(), m->lvl(),
                                   std::to_string(members.size()) + "/15", members,
                                   m->GetValue("btSex").toInt()});
    }
}

void TeammDialog::teamsetting(int type) { teamType = type; }

void TeammDialog::freshButtons() {
    // The create, leave and captain buttons follow the player's team once the layout is there.
}

}  // namespace ui::team
