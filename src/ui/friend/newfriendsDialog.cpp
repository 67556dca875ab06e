/*
 * Runs a paged list of players with four tabs and a panel of actions for the selected row.
 * Choosing a tab sets curshowtype, which decides the list that paging reads, the buttons offered
 * and the type sent with a removal. Relation lists are requested from the server and drawn when
 * Rec_Lst delivers them, while nearby players are read locally and drawn at once. Selecting a row
 * copies its name and id into the window, and the actions work from those copies. The same five
 * row objects are refilled for every page.
 */
#include "ui/friend/newfriendsDialog.h"

#include <algorithm>

#include "MsgProc_Relation.h"
#include "component/K3Button.h"
#include "component/K3Edit.h"
#include "component/K3Label.h"
#include "component/K3Panel.h"
#include "component/K3TabButton.h"
#include "starling/events/Event.h"
#include "starling/utils/BdfManager.h"
#include "starling/utils/K3Filter.h"
#include "ui/alertdialogmanager.h"
#include "ui/chatsystem/chatDialog.h"
#include "ui/control.h"
#include "ui/friend/MsgDef/stRelationAdd.h"
#include "ui/friend/MsgDef/stRelationDelete.h"
#include "ui/friend/MsgDef/stRelationGetList.h"
#include "ui/friend/newroleinfocell.h"
#include "ui/otherEqinfoDialog.h"
#include "ui/sbk/MsgDef/stGlobalMinGuildInviteInter.h"
#include "ui/team/TeamStaticOp.h"

namespace ui::friend_ {

using component::K3Button;
using component::K3Panel;
using starling::events::Event;

namespace {

constexpr int kTabs[] = {5, 6, 7, 8};
constexpr int kRowTemplate = 14;
constexpr int kActions = 21;
constexpr int kPageLabel = 42;
constexpr int kPrev = 40;
constexpr int kPageNumber = 41;
constexpr int kNext = 43;
constexpr int kList = 44;
constexpr int kSearchRow = 46;
constexpr int kSearch = 47;
constexpr int kSearchEdit = 48;
constexpr int kBattle = 49;
constexpr uint32_t kEditColor = 0xEADF9D;

std::string text(const char* section, int n) { return starling::utils::BdfManager::globalText(section, n); }

// Takes the message by reference and empties it after sending, so a caller must set its fields
// again before another send.
template <class T>
void sendOnce(T& m) {
    m.send();
    m.Clear();
}

}  // namespace

// Keys are curshowtype written as text. Kind 2 has no entry, so sortButtons leaves all action
// buttons hidden there.
const std::map<std::string, std::vector<int>>& newfriendsDialog::BTN_TBL() {
    static const std::map<std::string, std::vector<int>> table = {
        {"0", {22, 23, 24, 26, 25, 49}},
        {"1", {22, 12, 45}},
        {"3", {22, 23, 12, 24, 25}},
    };
    return table;
}

// Must contain each id used in BTN_TBL: LoadokInit binds the click handler and hideAllBtns hides
// buttons from this list, so an id missing here would do nothing and stay visible on other pages.
const std::vector<int>& newfriendsDialog::BTNS() {
    static const std::vector<int> all = {22, 23, 24, 25, 26, 12, 45, 49};
    return all;
}

newfriendsDialog::newfriendsDialog() : SingletonDialog("ui_newFriends", kFromLayout) {}

void newfriendsDialog::LoadokInit() {
    SingletonDialog::LoadokInit();
    // Every control the window uses, before anything is bound.
    for (int id : kTabs) requireControl<component::K3TabButton>(id, "tab button");
    for (int id : {kRowTemplate, kActions, kPageNumber, kList, kSearchRow}) requireControl<K3Panel>(id, "panel");
    for (int id : BTNS()) requireControl<K3Button>(id, "button");
    for (int id : {kPrev, kNext, kSearch}) requireControl<K3Button>(id, "button");
    for (int id : {33, 34, 35, 36, kPageLabel}) requireControl<component::K3Label>(id, "label");
    inpt_name = requireControl<component::K3Edit>(kSearchEdit, "edit");

    needSpaceClose = true;
    // Rows have to exist before a list is shown, since showPage fills the rows it finds and
    // creates none.
    initCells();
    placePager(true);
    inpt_name->setTextColor(kEditColor);
    getButton(kSearch)->addActionListener(rt::fn(this, &newfriendsDialog::onSearchAndAdd));
    for (int id : kTabs) getButton(id)->addActionListener(rt::fn(this, &newfriendsDialog::getLstClick));
    for (int id : BTNS()) getButton(id)->addActionListener(rt::fn(this, &newfriendsDialog::oncheckinfo));
    getButton(kPrev)->addActionListener(rt::fn(this, &newfriendsDialog::prevPage));
    getButton(kNext)->addActionListener(rt::fn(this, &newfriendsDialog::nextPage));
    // Opens on the friends page, which sends the first list request; the rows fill when the answer
    // comes.
    selecttabbtn(5);
    initTabBtn({5, 6, 7, 8}, 6, 0);
    initNativeLabels({33, 34, 35, 36, kPageLabel});
    // Draws the pager for page 1 of 1, with both arrows grey and untouchable, until a list sets
    // the real page count.
    showCurPage();
}

void newfriendsDialog::onClose() {
    control::getme()->ClosethisDialog(std::static_pointer_cast<component::K3Dialog>(sharedAs<newfriendsDialog>()));
}

void newfriendsDialog::dispose() {
    if (isDisposed()) return;
    // The window's own references go first; the loop then takes the rows off the list panel from
    // the end, so no remaining index shifts, and disposes each one.
    m_cells.clear();
    m_cCurCell.reset();
    if (auto list = getPanel(kList)) {
        while (list->numChildren() > 0) {
            auto child = list->removeChildAt(list->numChildren() - 1);
            if (child) child->dispose();
        }
    }
    SingletonDialog::dispose();
}

// ---- the pages ----

void newfriendsDialog::setType(int type) {
    m_iType = type;
    // Only the battle-team button depends on the type, but the whole panel is laid out again so
    // the change shows at once.
    sortButtons();
}

void newfriendsDialog::initCells() {
    // A second call adds nothing, so there are never two sets of rows on top of each other.
    if (!m_cells.empty()) return;
    auto tpl = getPanel(kRowTemplate);
    auto list = getPanel(kList);
    for (int i = 0; i < PAGE_MAX; ++i) {
        auto row = newroleinfocell::make(tpl);
        row->setX(0);
        // Rows are 98 + 4 = 102 apart below a gap of 7: the first sits at 7, the second at 109,
        // the fifth at 415.
        row->setY(i * (CELL_HEIGHT + CELL_GAP) + TOP_GAP);
        row->handle = rt::fn(this, &newfriendsDialog::selectnamehandle);
        m_cells.push_back(row);
        list->addChild(row);
    }
}

void newfriendsDialog::resetCells() {
    for (const auto& c : m_cells) c->reset();
}

// Away from the friends page the search controls are hidden and the three pager parts move 216 to
// the right together.
void newfriendsDialog::placePager(bool friendsPage) {
    getButton(kPrev)->setX(friendsPage ? 217 : 433);
    getPanel(kPageNumber)->setX(friendsPage ? 266 : 482);
    getButton(kNext)->setX(friendsPage ? 397 : 613);
    getPanel(kSearchRow)->setVisible(friendsPage);
    getButton(kSearch)->setVisible(friendsPage);
}

void newfriendsDialog::getLstClick(rt::Event& e) {
    const auto btn = e.currentTargetAs<K3Button>();
    if (!btn) return;
    const int id = btn->ID();
    selecttabbtn(id);
    placePager(id == 5);
}

// Drops the selection, since it belongs to the page being left, then loads the page of tab n. An
// unknown n returns with no tab lit and curshowtype unchanged.
void newfriendsDialog::selecttabbtn(int n) {
    hideBtns();
    for (int id : kTabs)
        if (auto t = getTabButton(id)) t->setSelected(false);
    switch (n) {
        case 5:
            curshowtype = MsgProc_Relation::LIST_FRIEND;
            sendQuestFriendsLstMsg(0);
            break;
        case 6:
            curshowtype = MsgProc_Relation::LIST_ALL;
            onFreshNearByPlayer();
            break;
        case 7:
            curshowtype = MsgProc_Relation::LIST_ENEMY;
            sendQuestFriendsLstMsg(2);
            break;
        case 8:
            curshowtype = MsgProc_Relation::LIST_BLOCK;
            sendQuestFriendsLstMsg(1);
            break;
        default:
            return;
    }
    if (auto t = getTabButton(n)) t->setSelected(true);
    sortButtons();
}

// Rounds up to whole pages, and an empty list still counts as one: 0 entries give 1 page, 5 give
// 1, 6 give (6 + 4) / 5 = 2.
int newfriendsDialog::pagesFor(size_t length) {
    const int pages = static_cast<int>((length + PAGE_MAX - 1) / PAGE_MAX);
    return pages == 0 ? 1 : pages;
}

// Each received list starts again at page 1, also when it is a refresh after a removal, so the
// page number cannot lie beyond a list that became shorter.
void newfriendsDialog::setFriendsLst(const RelationList& list) {
    m_FriendList = list;
    m_curPage = 1;
    m_maxPage = pagesFor(m_FriendList.size());
    showFriends(1);
}

// Paging reads this copy, so entries do not shift between pages while players move about; choosing
// the tab again takes a new one.
void newfriendsDialog::onFreshNearByPlayer() {
    m_nearPlayers = team::playersInSight(10000);
    m_curPage = 1;
    m_maxPage = pagesFor(m_nearPlayers.size());
    showNearPlayers(1);
}

// Draws one page of either list. fill returns false for an entry it cannot show, and that row is
// then emptied. For page 2 of 7 entries, from is 5: rows 0 and 1 take entries 5 and 6, and rows 2
// to 4 are reset.
template <class List, class Fill>
void newfriendsDialog::showPage(int page, const List& list, const Fill& fill) {
    m_curPage = page;
    showCurPage();
    // Every row is emptied, then the page's entries fill theirs: a row that takes an entry is
    // filled over at once (each of its parts is set again), the rest are reset.
    const size_t from = static_cast<size_t>(std::max(page - 1, 0)) * PAGE_MAX;
    for (size_t row = 0; row < m_cells.size(); ++row) {
        const size_t i = from + row;
        if (i < list.size() && fill(*m_cells[row], list[i])) continue;
        m_cells[row]->reset();
    }
}

void newfriendsDialog::showFriends(int page) {
    showPage(page, m_FriendList, [](newroleinfocell& row, const std::shared_ptr<StructDef::stRelationInfo>& f) {
        // A null entry leaves its row blank; the entries after it do not move up.
        if (!f) return false;
        row.seinfo(*f);
        return true;
    });
}

void newfriendsDialog::showNearPlayers(int page) {
    showPage(page, m_nearPlayers, [](newroleinfocell& row, const NearPlayer& p) {
        row.seinfo(p);
        return true;
    });
}

void newfriendsDialog::showCurPage() {
    auto prev = getButton(kPrev);
    auto next = getButton(kNext);
    auto label = getLabel(kPageLabel);
    if (!prev || !next || !label) return;
    // A background is built again only when it changes.
    const auto look = [](K3Button& b, const char* image) {
        if (b.getImageURL() != image) b.setBgImage(image, "1", false);
    };
    look(*prev, m_curPage < 2 ? "newf_prevPageG" : "newf_prevPage");
    // Touch follows the same limits as the grey images: on page 1 of 3 the left arrow is off and
    // the right one on, on page 3 the reverse.
    prev->setTouchable(m_curPage > 1);
    look(*next, m_curPage >= m_maxPage ? "newf_nextPageG" : "newf_nextPage");
    next->setTouchable(m_curPage < m_maxPage);
    label->setText(std::to_string(m_curPage));
}

void newfriendsDialog::nextPage(rt::Event&) {
    if (m_curPage >= m_maxPage) return;
    // The nearby page has its own list; the other three kinds share m_FriendList.
    if (curshowtype == MsgProc_Relation::LIST_ALL) {
        showNearPlayers(m_curPage + 1);
    } else {
        showFriends(m_curPage + 1);
    }
    // The row objects now hold other players, so a selection kept across the turn would mark the
    // wrong one.
    hideBtns();
}

void newfriendsDialog::prevPage(rt::Event&) {
    if (m_curPage <= 1) return;
    if (curshowtype == MsgProc_Relation::LIST_ALL) {
        showNearPlayers(m_curPage - 1);
    } else {
        showFriends(m_curPage - 1);
    }
    hideBtns();
}

void newfriendsDialog::initTabBtn(const std::vector<int>& ids, int x, int y) {
    for (int id : ids) {
        if (auto b = getButton(id)) {
            b->setTextFieldXY(x, y);
            b->readjustSize(true);
        }
    }
}

void newfriendsDialog::initNativeLabels(const std::vector<int>& ids) {
    for (int id : ids)
        if (auto l = getLabel(id)) l->setNativeFilter(starling::utils::K3Filter::nameNativeFilterArr());
}

// ---- selection and the action panel ----

void newfriendsDialog::selectnamehandle(const std::shared_ptr<newroleinfocell>& row) {
    if (!row) return;
    m_cCurCell = row;
    row->setSelected(true);
    if (auto panel = getPanel(kActions)) panel->setVisible(true);
    // Copied out of the row because hideBtns lets go of it before an action runs, and a page turn
    // refills it with someone else.
    cur_selectName = row->f_name;
    cur_onlyId = row->f_id;
}

// Closes the panel and unmarks the row but leaves cur_selectName and cur_onlyId alone; oncheckinfo
// and the confirmation callbacks still need them.
void newfriendsDialog::hideBtns() {
    if (auto panel = getPanel(kActions)) panel->setVisible(false);
    if (m_cCurCell) {
        m_cCurCell->setSelected(false);
        m_cCurCell.reset();
    }
}

void newfriendsDialog::hideAllBtns() {
    for (int id : BTNS())
        if (auto b = getButton(id)) b->setVisible(false);
}

// Lays the current kind's buttons out in two columns, in table order. Index 3 lands in column 1,
// row 1: x = 186 + 22 = 208, y = 76 + 20 = 96.
void newfriendsDialog::sortButtons() {
    hideAllBtns();
    const auto it = BTN_TBL().find(std::to_string(curshowtype));
    if (it == BTN_TBL().end()) return;
    const std::vector<int>& ids = it->second;
    for (size_t i = 0; i < ids.size(); ++i) {
        auto b = getButton(ids[i]);
        if (!b) continue;
        b->setX(static_cast<double>((i % 2) * (BTN_WIDTH + BTN_H_GAP) + BTN_LEFT));
        b->setY(static_cast<double>((i / 2) * (BTN_HEIGHT + BTN_V_GAP) + BTN_TOP));
        // Outside the battle type this button keeps its slot but stays hidden. It is last in its
        // table, so no gap opens between the others.
        b->setVisible(ids[i] != kBattle || m_iType == TYPE_BATTLE);
    }
    // An odd count still takes a full row: 6 buttons make 3 rows and a height of 180 + 32 + 40 =
    // 252, 3 buttons make 2 rows and 176.
    const int rows = static_cast<int>((ids.size() + 1) / 2);
    if (auto panel = getPanel(kActions)) panel->setHeight(rows * BTN_HEIGHT + (rows - 1) * BTN_V_GAP + 40);
}

void newfriendsDialog::oncheckinfo(rt::Event& e) {
    const auto btn = e.currentTargetAs<K3Button>();
    if (!btn) return;
    const int id = btn->ID();
    // The panel closes before the action, whichever button it was; the name and id survive this
    // call.
    hideBtns();
    switch (id) {
        case 22:
            if (!cur_selectName.empty()) otherEqinfoDialog::getme()->setotherid(cur_selectName);
            break;
        case 23:
            chatsystem::chatDialog::setPrivateChat(cur_selectName, rt::Value(sharedAs<newfriendsDialog>()));
            break;
        case 24:
            if (!cur_selectName.empty()) team::TeamStaticOp::invitePlayer(cur_selectName);
            break;
        case 25:
            // Nothing is sent until the player confirms. The callback carries no name and reads
            // cur_selectName at that moment; the removal below works the same way.
            alertdialogmanager::setAlertDialog(nullptr, text("system", 106), text("system", 8),
                                               rt::fn(this, &newfriendsDialog::onheialert), text("system", 9));
            break;
        case 26:
            alertdialogmanager::setAlertDialog(nullptr, text("system", 107), text("system", 8),
                                               rt::fn(this, &newfriendsDialog::sendDelFriendsMsg), text("system", 9));
            break;
        case 12:
            // On the blacklist page the player is taken off that list first, then asked as a
            // friend. From the nearby page only the request is sent.
            if (curshowtype == MsgProc_Relation::LIST_BLOCK) sendDelFriendsMsg();
            onshowtoAdd(0, cur_selectName);
            break;
        case 45:
            sendDelFriendsMsg();
            break;
        case kBattle:
            sendBattle();
            break;
        default:
            break;
    }
}

// Type 1 puts the player on the blacklist. The friends page then asks for its list again; the
// nearby page, which also offers this button, does not come from the server.
void newfriendsDialog::onheialert() {
    onshowtoAdd(1, cur_selectName);
    if (curshowtype == MsgProc_Relation::LIST_FRIEND) sendQuestFriendsLstMsg(0);
}

void newfriendsDialog::onSearchAndAdd(rt::Event&) {
    // The typed text goes as it is, also when empty: the server judges the name.
    onshowtoAdd(0, inpt_name->text());
    // Cleared after the text was read and sent, ready for the next name.
    inpt_name->setText("");
}

// ---- messages ----

void newfriendsDialog::sendQuestBlackLstMsg() { sendQuestFriendsLstMsg(MsgProc_Relation::LIST_BLOCK); }

// Only asks; the rows change when the answer reaches Rec_Lst. The types are those of curshowtype:
// 0 friends, 1 blacklist, 2 enemies.
void newfriendsDialog::sendQuestFriendsLstMsg(int type) {
    MsgDef::stRelationGetList m;
    m.SetValue("btType", type);
    sendOnce(m);
}

// Used for both lists: type 0 asks for a friend, type 1 blacklists. It is static and takes the
// name as an argument, so it does not depend on a selection.
void newfriendsDialog::onshowtoAdd(int type, const std::string& name) {
    MsgDef::stRelationAdd m;
    m.SetValue("btType", type);
    m.SetValue("szName", name);
    sendOnce(m);
}

void newfriendsDialog::sendDelFriendsMsg() {
    MsgDef::stRelationDelete m;
    // The page shown names the list to remove from, so this has to run while that page is still
    // the current one.
    m.SetValue("btType", curshowtype);
    // The id's low 32 bits, unsigned; a row from the map has none (-1).
    m.SetValue("dwOnlyId", static_cast<double>(cur_onlyId));
    m.SetValue("szName", cur_selectName);
    sendOnce(m);
}

void newfriendsDialog::sendBattle() {
    sbk::MsgDef::stGlobalMinGuildInviteInter m;
    m.SetValue("szName", cur_selectName);
    sendOnce(m);
}

void newfriendsDialog::Rec_Lst(const RelationList& list) { setFriendsLst(list); }

void newfriendsDialog::Rec_DelFriends(const std::shared_ptr<MsgDef::stRelationDeleteRet>& /*msg*/) {
    // The row is not removed locally; the fresh list replaces the old one and the window returns
    // to its first page.
    sendQuestFriendsLstMsg(curshowtype);
}

}  // namespace ui::friend_
