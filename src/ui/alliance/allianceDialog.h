// The alliance window of the cross-server boss (layout "ui_alliance"), which a guild opens from
// the main screen. Tab 47 has three pages:
//   0 (tab button 41): the guilds that can be asked, five rows to a page in panel 43, GUILD_H
//     apart, with the page bar 24 (previous 22, page 25, next 23); "KuaFuBoss_getGuildtab" with
//     "allianceDialog`1,1", reply 1 "1+<headline value>+<entry>+…";
//   1 (42): the ally, one row in panel 48 without paging; "allianceDialog`2,2", reply 2
//     "2+<headline value>[+<entry>]";
//   2 (46): the applications received, five to a page in panel 49; "KuaFuBoss_applyList" with
//     "allianceDialog`3", reply 3 "3+<entry>+…". Opening it hides both red dots (52 here, 438 on
//     the main screen).
// The headline 27 is "alliance_str" 1 with the server's value. Reply 4 (an alliance dissolved)
// asks for the ally again; reply 5 (an application answered) switches to the ally tab with "1"
// and asks for the applications again with "2". A reply's first field is split at "+" and its
// number read from the start of field 0; replies without digits or of another number are
// ignored, as is reply 5 with another second field.
//
// An alliance request (button 18 of a row) is let through once a second: a request within 1000 ms
// of the last shows "system" 240 and sends nothing. The description (button 21) shows panel 50
// until the next tap elsewhere on the window.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "component/SingletonDialog.h"
#include "rt/Event.h"

namespace ui::alliance {

class alliancecell;

class allianceDialog : public component::SingletonDialog<allianceDialog> {
public:
    static constexpr int GUILD_MAX = 5;
    static constexpr int GUILD_H = 102;
    static constexpr int kCoolDownMs = 1000;

    // Controls of the layout.
    static constexpr int kRowTemplate = 12;
    static constexpr int kDesBtn = 21;
    static constexpr int kPrevBtn = 22;
    static constexpr int kNextBtn = 23;
    static constexpr int kPaging = 24;
    static constexpr int kPage = 25;
    static constexpr int kHeadline = 27;
    static constexpr int kDes = 40;
    static constexpr int kTabAlliance = 41;
    static constexpr int kTabAlly = 42;
    static constexpr int kAllianceRows = 43;
    static constexpr int kTabApply = 46;
    static constexpr int kTab = 47;
    static constexpr int kAllyRow = 48;
    static constexpr int kApplyRows = 49;
    static constexpr int kDesPanel = 50;
    static constexpr int kRedDot = 52;

    allianceDialog();

    void LoadokInit() override;
    void OnScriptMsg(const std::vector<std::string>& args) override;
    // Closes through the main screen, which takes the cover away.
    void onClose() override;
    // Disposes the rows of both lists; the ally row goes with its page.
    void dispose() override;

    // Shows or hides the red dot of waiting applications.
    void showRed(bool on);
    // Whether an alliance request may go now; a request let through closes the way for 1000 ms.
    bool isCanAlliance();

    // Replies 1, 2 and 3, their fields split at "+".
    void showAlliance(const std::vector<std::string>& fields);
    void showAlly(const std::vector<std::string>& fields);
    void showApplyList(const std::vector<std::string>& fields);
    // Page cur of max of the current tab's list (nothing when max < cur).
    void setPage(int cur, int max);

    void onTabChanged(rt::Event& e);
    void onTabComponentCreated(rt::Event& e);
    void onPage(rt::Event& e);
    void onDes(rt::Event& e);
    void onHideDes(rt::Event& e);

    bool m_bCanAlliance = true;
    int m_curTab = -1;
    int m_curAllPage = 1;
    int m_maxAllPage = 1;
    int m_curApplyPage = 1;
    int m_maxApplyPage = 1;
    std::vector<std::shared_ptr<alliancecell>> m_allGuilds;
    std::vector<std::string> m_allDatas;
    std::shared_ptr<alliancecell> m_ally;
    std::vector<std::shared_ptr<alliancecell>> m_applyGuilds;
    std::vector<std::string> m_applyDatas;

private:
    void initAlliance();
    void initAlly(const std::shared_ptr<component::K3Panel>& holder);
    void initApplyList(const std::shared_ptr<component::K3Panel>& holder);
    std::vector<std::shared_ptr<alliancecell>> makeRows(const std::shared_ptr<component::K3Panel>& holder, int type);
    void askAlliance();
    void askAlly();
    void askApplyList();
    void setHeadline(const std::vector<std::string>& fields);
    // The page of the alliance list or of the applications; the page bar only for the tab shown.
    void setPageOf(bool applications, int cur, int max);
    void endCoolDown() { m_bCanAlliance = true; }
    void clearRows(std::vector<std::shared_ptr<alliancecell>>& rows, int holder);
};

}  // namespace ui::alliance
