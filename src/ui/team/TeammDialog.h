// The team window (layout "teammDialog"), three tabs: the player's own team (member cards,
// captain first, at most 15; create, leave and refresh; the team type; the member panel with the
// per-member operations), the teams nearby and the players nearby (rows to apply or invite).
// The team handler reaches it through getme() and its Rec_ and be_delet members; it sends the
// team messages of the window's buttons.
//
// Every control the window uses must be in the layout with its kind: a missing one is an error
// naming the layout and the id (the nearby pages' controls when their page is built).
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "component/SingletonDialog.h"
#include "rt/ByteArray.h"
#include "rt/Event.h"
#include "ui/team/MsgDef/TeamBuildDecoder.h"
#include "ui/team/TeamRow.h"
#include "ui/team/singlePlayerCard.h"

namespace component {
class K3TouchSheet;
}

namespace ui::team {

class playerNearBycell;

class TeammDialog : public component::SingletonDialog<TeammDialog> {
public:
    // Built hidden by the team's answers too: a map change closes it as it closes a shown
    // one; opened again it asks the server anew.
    static constexpr component::Lifetime kLifetime = component::Lifetime::Map;
    using Member = team::Member;
    using Members = team::Members;
    using NearbyRow = team::NearbyRow;

    static constexpr int kMaxCards = 15;
    static constexpr int kNearRange = 10000;
    static constexpr double kRowStep = 112;
    static constexpr double kCaptainPanelHeight = 252;
    static constexpr double kMemberPanelHeight = 176;

    TeammDialog();

    void LoadokInit() override;
    void setVisible(bool value) override;
    void onClose() override;
    void dispose() override;

    // ---- the team handler's calls ----
    void Rec_createFun(const std::shared_ptr<MsgDef::TeamBuildDecoder>& rt);
    // A team's members with its captain's id and the team's id. When the player's own name is
    // among them it is the player's team: myteamLst holds them, the captain first, and the
    // cards show. Otherwise the team is added once to the nearby teams.
    void Rec_myteamLst(const Members& _members, uint32_t mstid, int gid);
    // true: the player left (the no-team view); false: another member left and the player's
    // team is asked for again.
    void Rec_LeaveComplete(bool type);
    // Marks the main player's team type (the handler has just set it).
    void Rec_setTypeSccess(int tmp);
    // 0: the player was removed (the no-team view). Otherwise another member was: the player's
    // team is asked for again while the player has one, else the no-team view.
    void be_delet(int type);

    // ---- senders ----
    static void sendGroupTypeset(int type);
    static void sendCreateMsg();
    static void sendGetTeamInfo(int groupId);
    static void sendTeamleave(int groupId);
    static void sendChangeMaster(const std::string& name);
    static void sendMasterleaveMem(const std::shared_ptr<rt::ByteArray>& idBytes);
    static void sendTeamJoin(const std::string& name, int job, int level);
    static void sendTeamInviteMem(const std::string& name);
    static void sendQuestAddFriendsMsg(const std::string& name);

    // ---- the views ----
    void freshButtons();
    // 0 or less: no cards; otherwise a card for each of the first 15 members of myteamLst.
    void showByType(int n);
    void showNearTeams();
    void showNearPlayers();
    void addNearByTeam(const Members& members, uint32_t masterId, int groupId);
    void teamsetting(int type);
    void onTouchOther(const std::shared_ptr<singlePlayerCard>& card);
    void resetTeamMember(const std::shared_ptr<singlePlayerCard>& card);
    void hideMemberOpear();
    void selctFriendsHandle(const std::string& name);
    void onAskmantoadd(const std::string& name);
    void onAskInvate(const std::string& name);
    // The cards shown, in order.
    std::vector<std::shared_ptr<singlePlayerCard>> cards() const;
    // The rows of the nearby sheet (114 teams, 96 players), in order.
    std::vector<std::shared_ptr<playerNearBycell>> rows(int sheetId) const;

    // ---- event handlers ----
    void onTabComponentCreated(rt::Event& e);
    void onTabSelected(rt::Event& e);
    void ontouchType(rt::Event& e);
    void onhidetips(rt::Event& e);
    void onCreateGuild(rt::Event& e);
    void onFresh1(rt::Event& e);
    void onLeavebymyself(rt::Event& e);
    void onchangeMaster(rt::Event& e);
    void onremovemember(rt::Event& e);
    void opera(rt::Event& e);
    void onRefreshTeams(rt::Event& e);
    void onRefreshPlayers(rt::Event& e);

    // ---- state ----
    // The player's own team, the captain first.
    Members myteamLst;
    uint32_t Cur_mygroupMasterId = 0;
    // The rows of the nearby tab shown.
    std::vector<NearbyRow> curlst;
    // Ids of the nearby teams listed, in arrival order.
    std::vector<int> Cur_nearByGroupIdLst;
    std::shared_ptr<singlePlayerCard> m_cCurTeamMember;
    std::optional<singlePlayerCard::Data> Cur_selectman;
    std::string Cur_selectManName;
    bool opentype = true;

private:
    void initMyTeam();
    void initTeamsNearby();
    void initPlayersNearby();
    std::shared_ptr<component::K3TouchSheet> sheet(int id) const;
    void showNear(int sheetId);
    template <class T>
    std::shared_ptr<T> need(int id, const char* kind) const;
};

}  // namespace ui::team
