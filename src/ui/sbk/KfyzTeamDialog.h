// The battle-team list and creation window (layout "kfyzTeam"), opened from the battle hall when
// the player has no battle team. The list view (panel 1) shows the global server's battle teams
// four to a page (KfyzTeam rows TEAM_H apart in panel 11, copies of template 14), the page
// number 21 and the page buttons 22 and 23 (a page turn locks paging for 500 ms: "system" 240).
// The rows mark the teams the player has applied to once the first applied list (0x2C0D) is in;
// a row's button applies (after the server's script allows it: "isCanCreateClan" case 2) or
// withdraws. Button 24 asks whether the player may create a team (case 1); the create view
// (panel 25) takes a name of at most MAX_CHAR characters in edit 32 (31 confirms, 30 goes back),
// checked for the name font's glyphs and the forbidden characters of "system" 239, and sends it
// (0x2C01). The hall closes the window once the team exists.
//
// Replies of the family reach the window through MsgProc_battleTeam. An applied list the bytes
// do not hold throws RangeError 2006 and keeps the earlier marks.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "component/SingletonDialog.h"
#include "rt/Event.h"
#include "rt/ByteArray.h"

namespace starling::display {
class Canvas;
}
namespace component {
class K3Edit;
}

namespace ui::sbk {

class KfyzTeam;
namespace MsgDef {
class stGlobalMinGuildGetListRet;
class stGlobalMinGuildGetAskJoinListRet;
}  // namespace MsgDef

class KfyzTeamDialog : public component::SingletonDialog<KfyzTeamDialog> {
public:
    static constexpr const char* kRoute = "KfyzTeamDialog";
    static constexpr int MAX_CHAR = 5;
    static constexpr int TEAM_MAX = 4;
    static constexpr int TEAM_H = 88;
    // The rows' left edge in their panel.
    static constexpr int TEAM_X = 8;

    // Controls of the layout.
    static constexpr int kListView = 1;
    static constexpr int kRows = 11;
    static constexpr int kRowTemplate = 14;
    static constexpr int kPage = 21;
    static constexpr int kPrevBtn = 22;
    static constexpr int kNextBtn = 23;
    static constexpr int kCreateBtn = 24;
    static constexpr int kCreateView = 25;
    static constexpr int kCancelBtn = 30;
    static constexpr int kConfirmBtn = 31;
    static constexpr int kNameEdit = 32;

    KfyzTeamDialog();

    void LoadokInit() override;
    // Script answers: 1 the creation's permission, 2 the application's.
    void OnScriptMsg(const std::vector<std::string>& arr) override;
    // Closes through the main screen; the cover stays on for the hall below.
    void onClose() override;
    void dispose() override;

    void initTeams();
    void clearTeams();
    // Asks page page (0x2C03), unchecked.
    void gotoPage(int page);
    void refCurPage() { gotoPage(m_iPage); }
    void onPage(rt::Event& e);
    // Shows a page of teams (0x2C04); null changes nothing. Nothing of the message is kept.
    void setTeams(MsgDef::stGlobalMinGuildGetListRet* ret);
    // Asks the teams the player has applied to (0x2C0C).
    void getAppliedList();
    // Keeps the applied teams read from the bytes (0x2C0D) and marks the rows.
    void setAppliedTeams(const std::shared_ptr<rt::ByteArray>& pbuf);
    void showApplied();
    bool isApplied(const std::string& name) const;
    // A row's button: withdraw, nothing (full) or ask whether the player may apply.
    void onTeamApply(const std::shared_ptr<KfyzTeam>& team);
    void sendApply(const std::string& state);

    void onCreateTeam(rt::Event& e);
    void intoCreate(const std::string& state);
    void onCancel(rt::Event& e);
    void onCreate(rt::Event& e);
    // False, with "system" 238 shown, when name holds a character of "system" 239.
    static bool checkValid(const std::string& name);

    int m_iPage = 1;
    bool m_bIsFirst = true;
    bool m_bIsCan = true;
    std::shared_ptr<starling::display::Canvas> m_cCoverCanvas;
    std::shared_ptr<component::K3Edit> m_cNameEdit;
    std::vector<std::shared_ptr<KfyzTeam>> m_teams;
    std::shared_ptr<MsgDef::stGlobalMinGuildGetAskJoinListRet> m_cListRet;
    std::weak_ptr<KfyzTeam> m_cCurTeam;

private:
    void initCanvas();
    void unlockPaging() { m_bIsCan = true; }
};

}  // namespace ui::sbk
