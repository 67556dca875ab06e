// The team dialog: the player's own team and the teams and players nearby. Only what the team
// handler calls is here so far: the singleton, the team lists with the decisions the dialog
// takes on the server's answers, and its team queries. The member cards, rows, buttons and
// marks join with the dialog's layout ("teammDialog"); until then what they would show is kept
// as data (myteamLst, curlst, showType, teamType).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "component/SingletonDialog.h"
#include "ui/team/MsgDef/TeamBuildDecoder.h"
#include "ui/team/StructDef/stSendSingleMemberInfoBase.h"

namespace ui::team {

class TeammDialog : public component::SingletonDialog<TeammDialog> {
public:
    TeammDialog() : SingletonDialog("teammDialog") {}

    using Member = std::shared_ptr<StructDef::stSendSingleMemberInfoBase>;
    using Members = std::vector<Member>;

    // A row of the nearby lists: a team (shown by its captain) or a player.
    struct NearbyRow {
        std::string m_szName;
        int m_nJob = 0;
        uint32_t m_nLevel = 0;
        // The guild name of a player; for a team its member count followed by "/15".
        std::string m_szGuildName;
        // A team's members.
        Members datamem;
        int m_nSex = 0;
    };

    // ---- the team handler's calls ----
    // A team was created: the buttons follow.
    void Rec_createFun(const std::shared_ptr<MsgDef::TeamBuildDecoder>& rt);
    // A team's members with its captain's id and the team's id. When the player's own name is
    // among them it is the player's team: myteamLst holds them, the captain first, and the
    // own-team view is shown. Otherwise the team is added once to the nearby teams.
    void Rec_myteamLst(const Members& _members, uint32_t mstid, int gid);
    // true: the player left and the no-team view is shown; false: another member left and the
    // player's team is asked for again.
    void Rec_LeaveComplete(bool type);
    // Shows the main player's team type.
    void Rec_setTypeSccess(int tmp);
    // 0: the player was removed (the no-team view). Otherwise another member was: the player's
    // team is asked for again while the player has one, else the no-team view.
    void be_delet(int type);

    // Asks the server for the information of the team with the id.
    static void sendGetTeamInfo(int groupId);
    // Tells the server the team type (0, 1 or 2) the player chose.
    static void sendGroupTypeset(int type);

    // ---- what the dialog shows ----
    // The player's own team, the captain first.
    Members myteamLst;
    uint32_t Cur_mygroupMasterId = 0;
    // Ids of the nearby teams listed, in arrival order.
    std::vector<int> Cur_nearByGroupIdLst;
    // The rows of the nearby page shown.
    std::vector<NearbyRow> curlst;
    // The view of the own-team page: 0 no team, 1 the member cards of myteamLst.
    int showType = 0;
    // The team type marked in the settings.
    int teamType = 0;

    // Refreshes the buttons from the player's team state (also when a creature's team data
    // change while the dialog is open).
    void freshButtons();

private:
    void showByType(int n);
    void addNearByTeam(const Members& members, uint32_t masterId);
    void teamsetting(int type);
};

}  // namespace ui::team
