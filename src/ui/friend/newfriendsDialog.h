// The friends window (layout "ui_newFriends"): four pages chosen by the tabs 5 to 8 (friends,
// players nearby, enemies, blacklist), five rows to a page. The relation lists come from the
// server (Rec_Lst while the window is shown); the nearby page copies the players in sight when it
// is built. A selected row opens the action panel 21 with the page's buttons, two to a row: view
// equipment, private chat, team invitation, blacklist, remove, add as friend and, opened for the
// battle team (setType(TYPE_BATTLE)), the battle-team invitation. The friends page adds a friend
// by name from the search box.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "component/SingletonDialog.h"
#include "rt/Event.h"
#include "ui/friend/MsgDef/stRelationDeleteRet.h"
#include "ui/friend/StructDef/stRelationInfo.h"
#include "ui/team/TeamRow.h"

namespace component {
class K3Edit;
}

namespace ui::friend_ {

class newroleinfocell;

class newfriendsDialog : public component::SingletonDialog<newfriendsDialog> {
public:
    static constexpr int TYPE_NORMAL = 0;
    static constexpr int TYPE_BATTLE = 1;
    static constexpr int PAGE_MAX = 5;
    static constexpr int TOP_GAP = 7;
    static constexpr int CELL_HEIGHT = 98;
    static constexpr int CELL_GAP = 4;
    static constexpr int BTN_TOP = 20;
    static constexpr int BTN_LEFT = 22;
    static constexpr int BTN_H_GAP = 16;
    static constexpr int BTN_V_GAP = 16;
    static constexpr int BTN_WIDTH = 170;
    static constexpr int BTN_HEIGHT = 60;
    // The action buttons of each page kind, in display order (the enemy page has none).
    static const std::map<std::string, std::vector<int>>& BTN_TBL();
    // Every action button.
    static const std::vector<int>& BTNS();

    using RelationList = std::vector<std::shared_ptr<StructDef::stRelationInfo>>;
    using NearPlayer = team::NearbyRow;

    newfriendsDialog();
    std::string className() const override { return "ui.friend::newfriendsDialog"; }

    void LoadokInit() override;
    void onClose() override;
    void dispose() override;

    void setType(int type);
    void onSearchAndAdd(rt::Event& e);
    void initCells();
    void resetCells();
    void oncheckinfo(rt::Event& e);
    void onheialert();
    void getLstClick(rt::Event& e);
    void selecttabbtn(int n);
    void sortButtons();
    void hideAllBtns();
    void setFriendsLst(const RelationList& list);
    void showFriends(int page);
    void selectnamehandle(const std::shared_ptr<newroleinfocell>& row);
    void hideBtns();
    void onFreshNearByPlayer();
    void showNearPlayers(int page);
    void prevPage(rt::Event& e);
    void nextPage(rt::Event& e);
    void showCurPage();
    void initTabBtn(const std::vector<int>& ids, int x, int y);
    void initNativeLabels(const std::vector<int>& ids);
    static void sendQuestFriendsLstMsg(int type);
    void sendDelFriendsMsg();
    void sendBattle();
    static void onshowtoAdd(int type, const std::string& name);

    // ---- the relation handler's calls ----
    // Shows a received relation list in place of the one shown.
    void Rec_Lst(const RelationList& list);
    // A removal succeeded: the list of the page shown is asked for again (the message is not read).
    void Rec_DelFriends(const std::shared_ptr<MsgDef::stRelationDeleteRet>& msg);
    // Asks the server for the blacklist.
    static void sendQuestBlackLstMsg();

    // The last relation list received.
    const RelationList& friendsLst() const { return m_FriendList; }
    // The five rows, in order.
    const std::vector<std::shared_ptr<newroleinfocell>>& cells() const { return m_cells; }

    int m_iType = TYPE_NORMAL;
    // The page shown: 0 friends, 1 blacklist, 2 enemies, 3 nearby.
    int curshowtype = 0;
    // The selected row's id (the low 32 bits of the player's id).
    int64_t cur_onlyId = -1;
    // The selected row's name as received.
    std::string cur_selectName;
    int m_curPage = 1;
    int m_maxPage = 1;
    RelationList m_FriendList;
    // The players in sight, copied when the nearby page was built.
    std::vector<NearPlayer> m_nearPlayers;
    std::vector<std::shared_ptr<newroleinfocell>> m_cells;
    std::shared_ptr<newroleinfocell> m_cCurCell;
    std::shared_ptr<component::K3Edit> inpt_name;

private:
    void placePager(bool friendsPage);
    template <class List, class Fill>
    void showPage(int page, const List& list, const Fill& fill);
    static int pagesFor(size_t length);
};

}  // namespace ui::friend_
