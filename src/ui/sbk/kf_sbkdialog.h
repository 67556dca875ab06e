// The battle hall of the cross-server 5v5 battle (layout "kfyzdailog"): the tab control 14 with
// the tab buttons 15 (registration), 16 (team battle), 17 (honour rank) and 18 (honour shop).
// Pages 1 to 3 are built when first selected; every change of tab asks the server again
// (16 "KuaFu_GetInfo", 17 "shuxingxitong_minabandakai" system 12, 18 "KuaFu_PlaysRongYu").
//
// Registration page: the description "kfsbk" 0 (label 8) in the pop-up panel 7 that button 2
// toggles and any other tap on the window hides, the boss awards of "kfsbk" 1 ("id#count" joined
// by "+") as item cells 98 apart in panel 6, the registration state (label 12, the server's
// rich text) and the way to the battle's NPC (button 4, which closes the hall).
//
// Replies on the route "kf_sbkdialog`<n>": 1 the state text, 2 (registered) asks for the state
// again, 3 the honour values (labels 41 and 42), 4 the honour points (label 139), 12 the honour
// rank ("12+<level>+?+?+<need>+<have>").
//
// Honour rank page: the ladder of the honour-rank table (list 101, one KfyzHonourRank per row,
// holding an image shows its property text in pop-up 125), the current and next rank's cards
// (77 and 82, side by side at x 8 and 310 or alone at 159; panel 87 between them), the honour
// bar 92 with label 93 "have/need" and the rank-up button 95 ("shuxingxitong_shengji"). A
// rank-up waits for the next reply 12 and 1000 ms after it. The rank goods ("kfsbk" 28, one
// KfyzRankBuyCom per entry in list 110) are in panel 105, which slides in over the page with
// button 106 and shows the money (116) and bound money (113) and the recharge button 117.
//
// Honour shop page: the goods of "kfsbk" 29 as KfyzShopCom cells of COM_WIDTH x COM_HEIGHT,
// three to a line, in touch sheet 130.
//
// Team battle page: the entry view (panel 30) starts or cancels personal matching (36, 38) and
// leads to the player's battle team (37); the battle-team view (panel 29) shows the team's name
// (45), record (66) and fight value (63) and up to five member rows (KfyzTeamMember, 82 apart in
// panel 51, the master first). Members declare ready with 70 and withdraw it with 72; the master
// starts team matching with 70 once every member is ready, cancels it with 72, invites friends
// (67) and opens the join requests (68). Personal start and team match or ready are locked for
// 3000 ms on the window that took them. The answers of the battle-team family reach the page
// through MsgProc_battleTeam.
//
// The match notices of the main screen (its reply 63) go to the static setMatching, which keeps
// the team and personal matching flags, drives the count-up window KfyzMatching and asks the
// player to take a found match within 10 s. The flags and the buy locks are statics: they
// outlive the window and go back to their start with clear(), which the return to the server
// list calls.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "component/SingletonDialog.h"
#include "rt/Event.h"

#include "rt/Value.h"

namespace component {
class K3Button;
class K3Label;
class K3Panel;
class K3ProgressBar;
class K3TabButton;
}  // namespace component

namespace ui::sbk {

class KfyzTeamMember;
namespace MsgDef {
class stGlobalMinGuildCurGuildInfoRet;
class stSingleMinGuildMemberInfo;
}  // namespace MsgDef

class kf_sbkdialog : public component::SingletonDialog<kf_sbkdialog> {
public:
    static constexpr const char* kRoute = "kf_sbkdialog";

    // Match states and types of the server's notices.
    static constexpr int MATCHING_ON = 0;
    static constexpr int MATCHING_OFF = 1;
    static constexpr int MATCHING_OVER = 2;
    static constexpr int MATCHING_NOENTER = 3;
    static constexpr int MATCH_PERSON = 2;
    static constexpr int MATCH_TEAM = 1;
    static constexpr uint32_t COLOR_ENABLE = 0xFFFFCC;
    static constexpr uint32_t COLOR_UNENABLE = 0x999999;
    static constexpr int MEMBER_MAX = 5;
    static constexpr int MEMBER_H = 82;
    static constexpr int COM_WIDTH = 319;
    static constexpr int COM_HEIGHT = 166;
    // Distance of two boss award cells.
    static constexpr int AWARD_GAP = 98;

    // Controls of the layout.
    static constexpr int kDesBtn = 2;
    static constexpr int kNpcBtn = 4;
    static constexpr int kAwards = 6;
    static constexpr int kDesPanel = 7;
    static constexpr int kDesLabel = 8;
    static constexpr int kStateLabel = 12;
    static constexpr int kTab = 14;
    static constexpr int kTabRegister = 15;
    static constexpr int kTabBattle = 16;
    static constexpr int kTabRank = 17;
    static constexpr int kTabShop = 18;
    static constexpr int kFrame = 23;
    static constexpr int kCloseBtn = 24;
    static constexpr int kPersonBtn = 36;
    static constexpr int kTeamBtn = 37;
    static constexpr int kPersonCancelBtn = 38;
    static constexpr int kHonour1 = 41;
    static constexpr int kHonour2 = 42;
    static constexpr int kHonourPoints = 139;
    // The honour rank page.
    static constexpr int kRankClip = 74;
    static constexpr int kCurCard = 77;
    static constexpr int kCurImage = 80;
    static constexpr int kCurPro = 81;
    static constexpr int kNextCard = 82;
    static constexpr int kNextImage = 85;
    static constexpr int kNextPro = 86;
    static constexpr int kBothCards = 87;
    static constexpr int kHonBar = 92;
    static constexpr int kHonLabel = 93;
    static constexpr int kRankDesBtn = 94;
    static constexpr int kRankUpBtn = 95;
    static constexpr int kLadder = 101;
    static constexpr int kLadderRow = 102;
    static constexpr int kProPop = 125;
    static constexpr int kProLabel = 126;
    static constexpr int kRankDesPanel = 143;
    static constexpr int kRankDesLabel = 144;
    // The rank goods.
    static constexpr int kBuyPanel = 105;
    static constexpr int kMoveBtn = 106;
    static constexpr int kBuyList = 110;
    static constexpr int kBindMoney = 113;
    static constexpr int kMoney = 116;
    static constexpr int kChargeBtn = 117;
    static constexpr int kBuyRow = 118;
    static constexpr int kBuyCover = 119;
    // The honour shop page.
    static constexpr int kShopGrid = 130;
    static constexpr int kShopCell = 131;
    static constexpr int kShopLabel = 129;
    // Card places: side by side, or one alone in the middle; the images' centre line.
    static constexpr int kCurX = 8;
    static constexpr int kNextX = 310;
    static constexpr int kAloneX = 159;
    static constexpr int kImageCentreY = 94;
    // The rank goods panel: slid in and out, and its button's place for each.
    static constexpr int kBuyInY = 63;
    static constexpr int kBuyOutY = 596;
    static constexpr int kMoveInY = -58;
    static constexpr int kMoveOutY = -61;
    static constexpr int kBuyRowHeight = 110;

    kf_sbkdialog();

    void LoadokInit() override;
    void OnScriptMsg(const std::vector<std::string>& arr) override;
    // Closes through the main screen, which also hides the cover.
    void onClose() override;
    void onCloseBtn(rt::Event& e);
    // Tears down the pages that were built, then the window.
    void dispose() override;

    // ---- the frame ----
    // Each tab button of the ids: caption at (x, y), size from the caption, onTab, the buttons'
    // caption filters.
    void initTabBtn(const std::vector<int>& ids, int x, int y);
    void onTab(rt::Event& e);
    void onTabComponentCreated(rt::Event& e);

    // ---- the registration page ----
    void initBoss();
    void initBossAwards();
    void onshowDes(rt::Event& e);
    void onhide(rt::Event& e);
    void ongotonpc(rt::Event& e);
    // The registration request; no control of the layout offers it.
    void onbaoming(rt::Event& e);

    // ---- the team battle page ----
    // The buttons and texts of the entry view and the battle-team view.
    void initBattle();
    // The member rows torn down (from dispose).
    void clearBattle();
    // Buttons 70 and 72 by the player's role, ready state and the team's matching.
    void refTeamBtn();
    // Buttons 36 and 37 while no personal matching runs, else button 38.
    void refPersonBtn();
    // Reply 3: labels 41 and 42 through "kfsbk" 19 with the third and the second field.
    void setHonorInfo(const std::vector<std::string>& res);
    // Personal matching: start (locked 3000 ms) and cancel.
    void onPerson(rt::Event& e);
    void onPersonCancel(rt::Event& e);
    // The player's battle team: the list window without one, else the team view.
    void onTeam(rt::Event& e);
    // Master: team matching (locked 3000 ms); member: ready.
    void onTeamMatch(rt::Event& e);
    // Master: cancel team matching; member: withdraw ready.
    void onTeamCancel(rt::Event& e);
    void onTeamBack(rt::Event& e);
    void onInviteFriends(rt::Event& e);
    void onApplyList(rt::Event& e);
    void onShowBattleDes(rt::Event& e);
    void onHideBattleDes(rt::Event& e);
    // The team view of battle team id (nothing for 0 or below), its members asked for.
    void showTeam(int id);
    // Asks for the battle team's record and members (0x2C09).
    void getMembers(int id);
    // The team view filled from the answer 0x2C0A; null changes nothing. Nothing of the
    // message is kept.
    void setTeamInfo(MsgDef::stGlobalMinGuildCurGuildInfoRet* ret);
    // The records with the first one named masterName moved to the front, the others in their
    // order (a copy: the message's list is left as it is).
    static std::vector<std::shared_ptr<MsgDef::stSingleMinGuildMemberInfo>> sortMembers(
        const std::string& masterName, const std::vector<std::shared_ptr<MsgDef::stSingleMinGuildMemberInfo>>& members);
    void initMembers();
    void clearMembers();
    // The entry view after the player left the battle team; the rows are cleared.
    void levelTeam();
    // Sends the player's ready state (0x2C1B).
    void sendRead(int isRead);
    // Whether the team may match: members listed and every one ready; else the reason is shown.
    bool isCanMatch();
    // "FiveVSFive_Match(<names joined by +>,<type>,<label 63>)" when isCanMatch.
    void sendTeamMatch(int type);
    const std::string& getTeamName() const { return m_sTeamName; }
    const std::string& getMasterName() const { return m_sMasterName; }
    // Whether the main player is the master of the shown battle team.
    bool isMaster() const;

    // ---- the honour rank page ----
    void initHonourRank();
    void initRanks();
    // Reply 12: the cards when the level changed; always the bar, label 93, whether the honour
    // suffices and the money; a waiting rank-up shows "kfsbk" 36 and frees the button 1000 ms on.
    void showHonourRank(const std::vector<std::string>& res);
    // One rank in a card: the image centred at kImageCentreY, the job's property text centred.
    void setRankPro(const std::shared_ptr<component::K3Panel>& panel, const std::shared_ptr<component::K3Label>& label,
                    const rt::Value& tbl);
    // The property pop-up with the text centred, or hidden with the text emptied.
    void showRank(bool isShow, const std::string& pro);
    void onRankUp(rt::Event& e);
    void onShowRankDes(rt::Event& e);
    void onHideRankDes(rt::Event& e);
    void clearHonourRank();

    // ---- the rank goods and the honour shop ----
    void initShop();
    void initComs();
    void clearShop();
    void initRankBuy();
    void initBuyItems();
    void onBuyMove(rt::Event& e);
    void showMoney();
    void onCharge(rt::Event& e);

    // Readers of an honour-rank row: a column as text ("" when absent), as an integer (0 when
    // absent), and the property text for the main player's job.
    static std::string rankText(const rt::Value& row, std::string_view column);
    static int rankInt(const rt::Value& row, std::string_view column);
    static std::string rankPro(const rt::Value& row);

    // ---- match notices ----
    // The fields of the main screen's reply 63 (field 0 the reply number): state, then the type,
    // or for a found match (state 2) the match key and then the type.
    static void setMatching(const std::vector<std::string>& res);
    // Back to no matching, everything buyable.
    static void clear();

    // A personal / team match is being looked for; the rank goods / the honour shop may be bought.
    static inline bool s_bTIsMatching = false;
    static inline bool s_bPIsMatching = false;
    static inline bool s_bRCanBuy = true;
    static inline bool s_bShCanBuy = true;

    // ---- fields ----
    bool m_bIsReady = false;
    int m_iMemCount = 0;
    bool m_bIsAllReady = true;
    bool m_bIsPerCan = true;
    bool m_bIsTeamCan = true;
    bool m_bInitBattle = false;
    bool m_bIsCanUp = false;
    bool m_bInitHonourRank = false;
    int m_iCurLevel = -1;
    bool m_bIsRankUp = false;
    bool m_bIsBuyShow = false;
    bool m_bInitShop = false;
    std::shared_ptr<component::K3TabButton> m_cCurTab;
    std::string m_sTeamName;
    std::string m_sMasterName;
    std::string m_sBtnCantTip;
    std::shared_ptr<component::K3ProgressBar> m_cHonBar;
    std::shared_ptr<component::K3Button> m_cMoveBtn;
    std::shared_ptr<component::K3Panel> m_cBuyPanel;

    // The member rows in display order (empty until the first team info).
    std::vector<std::shared_ptr<KfyzTeamMember>> m_members;

    // Controls of the team battle page.
    static constexpr int kTeamView = 29;
    static constexpr int kEntryView = 30;
    static constexpr int kBattleDesBtn = 34;
    static constexpr int kEntryLabel = 35;
    static constexpr int kTeamName = 45;
    static constexpr int kRows = 51;
    static constexpr int kRowTemplate = 52;
    static constexpr int kMasterPanel = 53;
    static constexpr int kAllFight = 63;
    static constexpr int kRecord = 66;
    static constexpr int kInviteBtn = 67;
    static constexpr int kApplyBtn = 68;
    static constexpr int kBackBtn = 69;
    static constexpr int kMatchBtn = 70;
    static constexpr int kCancelBtn = 72;
    static constexpr int kBattleDesPanel = 141;
    static constexpr int kBattleDesLabel = 142;

private:
    // The end of a rank-up's wait, on the window that armed it.
    void rankUpDone();
    void personUnlock() { m_bIsPerCan = true; }
    void teamUnlock() { m_bIsTeamCan = true; }
};

}  // namespace ui::sbk
