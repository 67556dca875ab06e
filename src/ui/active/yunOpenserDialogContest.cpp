// The open-server window's contest lists (activity 3, and the list tab of the level-rank
// activities 4 to 6), the level-rank pages' tabs and their rank view.
#include <algorithm>

#include "component/K3Button.h"
#include "component/K3Label.h"
#include "component/K3ListBox.h"
#include "component/K3Panel.h"
#include "rt/Convert.h"
#include "rt/Log.h"
#include "rt/Text.h"
#include "starling/events/Event.h"
#include "starling/text/TextField.h"
#include "starling/utils/BdfManager.h"
#include "starling/utils/K3Filter.h"
#include "ui/active/YunAwardCells.h"
#include "ui/active/YunContestLstCell.h"
#include "ui/active/yunData.h"
#include "ui/active/yunOpenserDialog.h"
#include "ui/active/yun_bsactivelstcell.h"
#include "ui/active/yun_cbactivelstcell.h"
#include "ui/active/yun_djactivelstcell.h"
#include "ui/active/yun_hzactivelstcell.h"
#include "ui/item/itembox.h"
#include "ui/tipmsg/setServerGlobalStringMsg.h"

namespace ui::active {

using component::K3Button;
using starling::utils::BdfManager;

namespace {

// Routes page replies to their handlers and runs the contest lists, the level-rank tabs and the
// rank view. A list reply is copied into its kind's store, the list gets that kind's row class,
// and rows are built from the store; claim answers are then compared with the store field by field
// and sent on as events. For a level-rank activity, setCurLevelType prepares the page and asks
// whether the list is open, and the answer clicks a tab, which requests the list or the ranking.
// The rank view helpers take a store and a place table, so the consume rank page uses them as
// well.
std::string openSerText(int id) { return BdfManager::globalText("openSer", id); }

// The stored fields of a contest kind (the reply number 5 to 8).
yunData::Fields* contestStore(int type) {
    switch (type) {
        case 5:
            return &yunData::yunOpenSerActive5;
        case 6:
            return &yunData::yunOpenSerActive6;
        case 7:
            return &yunData::yunOpenSerActive7;
        case 8:
            return &yunData::yunOpenSerActive8;
        default:
            return nullptr;
    }
}

// A contest row class: made from the kind's template (no template, no row).
template <class Row>
component::K3ListBox::RowClass contestRow() {
    component::K3ListBox::RowClass c;
    // The row class is bound at compile time, while the template panel arrives when the list makes
    // a row.
    c.make = [](const component::K3ListBox::RowPtr& tpl) -> component::K3ListBox::RowPtr {
        return tpl ? std::make_shared<Row>(tpl) : nullptr;
    };
    // The pointer form of dynamic_cast gives null for another class instead of throwing.
    c.isInstance = [](const component::K3Component& k) { return dynamic_cast<const Row*>(&k) != nullptr; };
    return c;
}

// Rows of a contest list of that many fields (the number included).
size_t rowsOf(size_t fields) { return fields < 1 ? 0 : (fields - 1) / 2; }

// A row's status, or nothing for an empty field.
std::optional<int> statusOf(const std::vector<std::string>& data, size_t k) {
    // An empty field has to stay apart from status 0, which means claimable; parsed as a number it
    // would pull the list to a row with no state.
    if (k >= data.size() || data[k].empty()) return std::nullopt;
    const std::string& text = data[k];
    // Without "=" find returns npos and substr takes the whole field, so both "0" and "0=..." read
    // as 0.
    return rt::parseIntLenient(std::string_view(text).substr(0, text.find('=')));
}

}  // namespace

// Looked up by activity id, whereas the first column is the kind sent to the server: activity 4
// sends 2. requireLevelList writes the kinds 2, 3 and 4 out literally, so a change here has to be
// made there too. Activity 3 has no tabs and uses little more than its title.
const std::map<std::string, yunOpenserDialog::LevelRow>& yunOpenserDialog::LEVEL_TBL() {
    static const std::map<std::string, LevelRow> t = {
        {"3", {1, 18, 0, 0, 0, "", 0, 0}},
        {"4", {2, 19, 22, 23, 31, "yunOpen_word4", 28, 7}},
        {"5", {3, 20, 24, 25, 32, "yunOpen_word5", 29, 9}},
        {"6", {4, 21, 26, 27, 33, "yunOpen_word6", 30, 11}},
    };
    return t;
}

// The key is the place that opens both an award entry ("2-...") and a state entry ("2=..."), which
// is how each finds its panel, labels and button.
const yunOpenserDialog::RankTable& yunOpenserDialog::LEVEL_RANK_TBL() {
    static const RankTable t = {
        {"1", {392, 398, 401, 404, 407}},
        {"2", {393, 399, 402, 405, 408}},
        {"3", {394, 400, 403, 406, 410}},
    };
    return t;
}

// ---- replies ----

void yunOpenserDialog::pageReply(int n, const std::vector<std::string>& parts) {
    if (n == 2) {
        showGiftReply(parts);
    } else if (n == 3) {
        showBossReply(parts);
    } else if (n == 4) {
        showSbkReply(parts);
    } else if (n == 9) {
        showConsumeSnatch(parts);
    } else if (n == 10) {
        showConsumeRank(parts);
    } else if (n >= 5 && n <= 8) {
        showContestReply(n, parts);
    } else if (n >= 95 && n <= 98) {
        // Claim answers are mapped back to their list reply's kind: 97 becomes 7 and updates the
        // store that reply 7 filled.
        updateContest(n - 90, parts);
    } else if (n == 15) {
        showLevelType(parts);
    } else if (n == 16) {
        showLevelRank(parts);
    } else if (n == 11) {
        showFund(parts);
    } else if (n == 12) {
        showTurntable(parts);
    } else if (n == 13) {
        setTurnRes(parts);
    } else if (n == 14) {
        showFinance(parts);
    }
}

void yunOpenserDialog::showContestReply(int n, const std::vector<std::string>& parts) {
    // contestStore returns null outside 5 to 8; pageReply passes no other number here or to
    // updateContest.
    yunData::Fields& stored = *contestStore(n);
    // A list reply is the whole list: it replaces the stored one, whose leftovers of a longer
    // list would otherwise read as rows.
    stored.assign(parts.begin(), parts.end());
    // Slot 0 held the reply number. It stays in place so that row k is always field k, and row
    // loops start at 1.
    stored[0] = "-1";
    if (auto list = getListBox(kContestList)) {
        // Row class and template have to be set before showjingjiLst, whose Addcom calls make the
        // rows from them.
        switch (n) {
            case 5:
                list->setTemplateClass(contestRow<yun_djactivelstcell>(), getPanel(92));
                break;
            case 6:
                list->setTemplateClass(contestRow<yun_cbactivelstcell>(), getPanel(98));
                break;
            case 7:
                list->setTemplateClass(contestRow<yun_bsactivelstcell>(), getPanel(105));
                break;
            default:
                list->setTemplateClass(contestRow<yun_hzactivelstcell>(), getPanel(114));
                break;
        }
    }
    showjingjiLst(stored, n);
}

void yunOpenserDialog::updateContest(int type, const std::vector<std::string>& parts) {
    yunData::Fields& stored = *contestStore(type);
    // Taken before the store may grow, because n is the distance from a row's state to its award
    // in the list as it was built.
    const size_t n = rowsOf(stored.size());
    const auto list = getListBox(kContestList);
    const std::string prefix = std::to_string(type) + "_";
    // The bound is 513 fields: the number plus a state and an award for each of 256 rows.
    const size_t end = std::min(parts.size(), 2 * kRowCap + 1);
    if (parts.size() > end) rt::trace("yunOpenserDialog: claim answer fields past", end, "dropped");
    // A longer answer extends the list; a field the list lacks reads as "".
    if (stored.size() < end) stored.resize(end);
    // Compares with the store so that unchanged rows get no event. For kind 5 with 11 stored
    // fields, a changed field 2 sends the new state, the award from field 7 and the key "5_2".
    for (size_t k = 1; k < end; ++k) {
        if (stored[k] == parts[k]) continue;
        if (list) {
            rt::Value data = rt::Value::newObject();
            data.set("p1", rt::Value(parts[k]));
            data.set("p2", rt::Value(n + k < stored.size() ? stored[n + k] : std::string()));
            // The award is read from the store by the same n + k rule that showjingjiLst uses when
            // it fills a row.
            data.set("p3", rt::Value(prefix + std::to_string(k)));
            // The false is the bubbles flag: the event reaches listeners on the list itself and
            // does not climb to its parents.
            list->dispatchEvent(
                std::make_shared<starling::events::Event>(YunContestLstCell::YUNUIEVENTFRESHEVENT_UPDATE, false, data));
        }
        // Saved so that the next claim answer is compared with what the rows were last told.
        stored[k] = parts[k];
    }
    showNextAward(stored, true);
}

// ---- contest lists ----

void yunOpenserDialog::showjingjiLst(const std::vector<std::string>& data, int type) {
    // The rows of this kind stay: claims reach them through the claim answers.
    if (type == m_curType) return;
    m_curType = type;
    const auto list = getListBox(kContestList);
    if (!list) return;
    list->Clear(false);
    const size_t n = rowsOf(data.size());
    // Counts the fields behind the states: 11 fields give 11 - 6 = 5 rows, 12 give 12 - 6 = 6. The
    // min keeps empty data at 0 instead of wrapping round.
    size_t rows = data.size() - std::min(data.size(), n + 1);
    if (rows > kRowCap) {
        rt::trace("yunOpenserDialog: contest rows past", kRowCap, "dropped:", rows - kRowCap);
        rows = kRowCap;
    }
    for (size_t k = 1; k <= rows; ++k) {
        const auto row = std::dynamic_pointer_cast<YunContestLstCell>(list->Addcom(std::nullopt));
        if (!row) continue;
        row->setGetBtnHanler(rt::fn(this, &yunOpenserDialog::cellGetBtnHandler));
        const std::string award = n + k < data.size() ? data[n + k] : std::string();
        // The key joins kind and row, such as "6_3". updateContest builds the same text for its
        // events, so the two forms must stay alike.
        row->setInfo(data[k], award, std::to_string(type) + "_" + std::to_string(k));
        row->setX(0);
        // Fields count from 1 but the id ranges from 0: row 3 of kind 6 gets 212 and 217.
        const int i = int(k) - 1;
        switch (type) {
            case 5:
                row->setbtnrecid(204 + i, 0);
                break;
            case 6:
                row->setbtnrecid(210 + i, 215 + i);
                break;
            case 7:
                row->setbtnrecid(221 + i, 226 + i);
                break;
            default:
                row->setbtnrecid(232 + i, 237 + i);
                break;
        }
    }
    // A fresh list jumps to its place at once; the smooth scroll is kept for claim answers.
    showNextAward(data, false);
}

// Remembers which row was claimed until getNextAwardIndex uses it up on the following answer.
void yunOpenserDialog::cellGetBtnHandler(const std::string& key) { m_sCurGetCellIndex = key; }

int yunOpenserDialog::getNextAwardIndex(const std::vector<std::string>& data) {
    const size_t n = rowsOf(data.size());
    // With no claim pending, the first row of status 0 wins: states 2, 2, 0, 0 give 3. The result
    // counts from 1, and -1 means there is nothing to scroll to.
    if (m_sCurGetCellIndex.empty()) {
        for (size_t k = 1; k <= n; ++k)
            if (statusOf(data, k) == 0) return int(k);
        return -1;
    }
    int found = -1;
    if (const auto list = getListBox(kContestList)) {
        const auto& rows = list->getAllChild();
        // Child k - 1 is paired with field k, so the list's children must stay in the order in
        // which they were added.
        for (size_t k = 1; k <= n && k <= rows.size(); ++k) {
            const auto row = std::dynamic_pointer_cast<YunContestLstCell>(rows[k - 1]);
            if (row && row->getIndex() == m_sCurGetCellIndex && statusOf(data, k) == 0) {
                found = int(k);
                break;
            }
        }
    }
    // Cleared whether or not the row was found, so one claim steers one search and the next goes
    // back to the first claimable row.
    m_sCurGetCellIndex.clear();
    return found;
}

void yunOpenserDialog::showNextAward(const std::vector<std::string>& data, bool smooth) {
    const int k = getNextAwardIndex(data);
    // On -1 the list keeps its present position.
    if (k != -1) scrollTo(getListBox(kContestList), k, smooth);
}

// ---- level-rank pages ----

void yunOpenserDialog::setLevelTitle(int type) {
    const auto it = LEVEL_TBL().find(std::to_string(type));
    if (it == LEVEL_TBL().end()) return;
    // The single caption and the tab bar exclude each other: activity 3 shows the caption, 4 to 6
    // the bar.
    if (auto l = getLabel(kKindOneLabel)) l->setVisible(type == 3);
    if (auto p = getPanel(kLevelTabBar)) p->setVisible(type != 3);
    if (auto l = getLabel(kLevelTitle)) l->setText(openSerText(it->second.title));
}

void yunOpenserDialog::setCurLevelType(int type) {
    // Stored first because showLevelRankBg below, and later the tab handlers and requests, look
    // their table row up by it.
    m_iCurLevelType = type;
    const auto it = LEVEL_TBL().find(std::to_string(type));
    if (it == LEVEL_TBL().end()) return;
    const LevelRow& row = it->second;
    setLevelTitle(type);
    initLevelRank();
    showLevelRankBg();
    if (auto b = getButton(kListTab)) b->setText(openSerText(row.tab1));
    if (auto b = getButton(kRankTab)) b->setText(openSerText(row.tab2));
    const auto caption = getLabel(kRankCaption);
    if (caption) caption->setText(openSerText(row.rankName));
    // Measured after the caption got its text, since the width depends on it: a caption at x 100
    // with text 80 wide puts the value at 174.
    if (auto value = getLabel(kRankValue1); value && caption)
        value->setX(caption->x() + caption->m_TextField()->textBounds().width - 6);
    if (auto l = getLabel(kRankTime)) l->setText(BdfManager::globalText("yunactivedes", row.time));
    // Neither list nor ranking is requested here; that waits for reply 15, which decides the tab.
    send("CheckHaoliView", "yunOpenserDialog`15," + std::to_string(row.key));
}

void yunOpenserDialog::showLevelType(const std::vector<std::string>& parts) {
    const int open = parts.size() > 1 ? rt::parseIntLenient(parts[1]) : 0;
    // Has to be set before the click, because onLevelTab reads it to decide whether the list may
    // open. A reply without the field counts as closed.
    m_levelCan = open == 1;
    // Clicking the button lets the tab selection, the request and the panel switch take the same
    // path as a player's tap.
    if (auto b = getButton(m_levelCan ? kListTab : kRankTab)) b->onClick();
}

void yunOpenserDialog::onLevelTab(rt::Event& e) {
    const auto tab = e.targetAs<K3Button>();
    if (!tab) return;
    tab->setSelected(true);
    const auto previous = curLevelTab();
    // The comparison matters when the current tab is tapped again: without it the tab just
    // selected would be deselected.
    if (previous && previous != tab) previous->setSelected(false);
    m_cCurLevelTab = tab;
    const bool rank = tab == getButton(kRankTab);
    if (!rank) {
        if (!m_levelCan) {
            showLevelCant();
            // Returns before the panel line, so the rank panel keeps its visibility while the list
            // is closed.
            return;
        }
        requireLevelList();
    } else {
        requireLevelRank();
    }
    if (auto p = getPanel(kRankPanel)) p->setVisible(rank);
}

void yunOpenserDialog::showLevelCant() {
    const auto list = getButton(kListTab);
    const auto rank = getButton(kRankTab);
    // Takes back the selection onLevelTab has just made and names the rank tab as current again,
    // so the next tap deselects the right button. No request is sent.
    if (list) list->setSelected(false);
    if (rank) {
        rank->setSelected(true);
        m_cCurLevelTab = rank;
    }
    const auto it = LEVEL_TBL().find(std::to_string(m_iCurLevelType));
    if (it != LEVEL_TBL().end()) tipmsg::setServerGlobalStringMsg(openSerText(it->second.cant), 6);
}

// The arguments are reply number, contest kind and 0. The reply number is the activity plus 2, so
// activity 4 is answered by reply 6.
void yunOpenserDialog::requireLevelList() {
    switch (m_iCurLevelType) {
        case 4:
            send("jingjihuodong_sys", "yunOpenserDialog`6,2,0");
            break;
        case 5:
            send("jingjihuodong_sys", "yunOpenserDialog`7,3,0");
            break;
        case 6:
            send("jingjihuodong_sys", "yunOpenserDialog`8,4,0");
            break;
        default:
            break;
    }
}

void yunOpenserDialog::requireLevelRank() {
    const auto it = LEVEL_TBL().find(std::to_string(m_iCurLevelType));
    if (it == LEVEL_TBL().end()) return;
    // The last argument tells asking from claiming: 0 here, 1 in onLevelRankGet. Both are answered
    // as reply 16 and drawn by showLevelRank.
    send("jingjihuodong_rank_sys", "yunOpenserDialog`16," + std::to_string(it->second.key) + ",0");
}

// The event is not read: the three places' buttons send the same request, which carries the kind
// but no place.
void yunOpenserDialog::onLevelRankGet(rt::Event&) {
    const auto it = LEVEL_TBL().find(std::to_string(m_iCurLevelType));
    if (it == LEVEL_TBL().end()) return;
    send("jingjihuodong_rank_sys", "yunOpenserDialog`16," + std::to_string(it->second.key) + ",1");
}

void yunOpenserDialog::initLevelRank() {
    // setCurLevelType comes through here on each page switch; the guard keeps the claim buttons at
    // one listener apiece.
    if (m_bLevelInit) return;
    m_bLevelInit = true;
    for (const auto& [place, row] : LEVEL_RANK_TBL())
        if (auto b = getButton(row.btn)) b->addActionListener(rt::fn(this, &yunOpenserDialog::onLevelRankGet));
    if (auto l = getLabel(kRankCaption)) {
        l->setHVAlign("left");
        l->setAutoSize("horizontal");
    }
    if (auto p = getPanel(kRankDecor)) p->setTouchable(false);
    initNativeLabels({386, 387, 388, 395, 401, 407, 396, 402, 408, 397, 403, 410, 411, 412, 413, 414, 415, 416, 417});
}

void yunOpenserDialog::showLevelRankBg() {
    const auto it = LEVEL_TBL().find(std::to_string(m_iCurLevelType));
    if (it == LEVEL_TBL().end()) return;
    for (const auto& [place, row] : LEVEL_RANK_TBL())
        if (auto p = getPanel(row.bg)) p->setBgImage(it->second.rankBg, "1", false);
}

void yunOpenserDialog::showLevelRank(const std::vector<std::string>& parts) {
    // Indexing creates an empty store on an activity's first reply, which the emptiness test below
    // relies on.
    std::vector<std::string>& store = m_sLevelData[m_iCurLevelType];
    const int begin = getAwardBegin(parts);
    if (size_t(begin) < parts.size()) setRankData(parts, begin, store);
    if (store.empty()) {
        // Nothing known of this activity's awards: the grids and the description of another
        // activity go rather than stand for its own.
        clearRankAwards(m_levelItems, LEVEL_RANK_TBL());
        if (auto l = getLabel(kRankDes)) l->setHtmlText("");
    }
    showRankAwards(store, m_levelItems, LEVEL_RANK_TBL());
    showRankDes(store, kRankDes);
    // Fields 1 and 2 are the player's values, so states start at 3. With awards from field 6 on,
    // fields 3 to 5 are the three places.
    for (int i = 3; i < begin; ++i) setRankState(parts[size_t(i)], LEVEL_RANK_TBL());
    if (auto l = getLabel(kRankValue2)) {
        const std::string value2 = parts.size() > 2 ? parts[2] : std::string();
        l->setText(value2 == "0" ? openSerText(1) : value2);
    }
    if (auto l = getLabel(kRankValue1)) l->setText(parts.size() > 1 ? parts[1] : std::string());
}

// ---- rank view ----

void yunOpenserDialog::setRankData(const std::vector<std::string>& parts, int begin, std::vector<std::string>& store) {
    // The store is emptied before parts is read, so the two must not be the same vector. A begin
    // past the end leaves it empty, which is why callers check begin first.
    store.clear();
    if (begin < 0) begin = 0;
    for (size_t i = size_t(begin); i < parts.size(); ++i) store.push_back(parts[i]);
}

void yunOpenserDialog::showRankAwards(const std::vector<std::string>& store,
                                      std::vector<std::shared_ptr<item::itembox>>& items, const RankTable& table) {
    // An empty store changes nothing on screen; showLevelRank therefore clears the grids itself in
    // that case.
    if (store.empty()) return;
    clearRankAwards(items, table);
    // Stops one short because the last entry is the description: a store of four holds three
    // awards. Writing i + 1 also avoids an unsigned wrap at size 0.
    for (size_t i = 0; i + 1 < store.size(); ++i) {
        const std::vector<std::string> entry = rt::split(store[i], "-");
        const auto row = table.find(entry[0]);
        // An entry whose place is not in the table is passed over, and the remaining ones are
        // still drawn.
        if (row == table.end()) continue;
        if (auto panel = getPanel(row->second.panel)) initRankAwards(entry, panel, items);
    }
}

void yunOpenserDialog::initRankAwards(const std::vector<std::string>& entry,
                                      const std::shared_ptr<component::K3Panel>& panel,
                                      std::vector<std::shared_ptr<item::itembox>>& items) {
    YunAwardCells::fill(panel, entry, 1, 101, 0, items);
}

void yunOpenserDialog::clearRankAwards(std::vector<std::shared_ptr<item::itembox>>& items, const RankTable& table) {
    // The boxes are disposed through their own vector first; then each panel drops its children, 0
    // to -1 meaning first to last.
    clearItems(items);
    for (const auto& [place, row] : table)
        if (auto panel = getPanel(row.panel)) panel->removeChildren(0, -1, true);
}

void yunOpenserDialog::showRankDes(const std::vector<std::string>& store, int labelId) {
    if (store.empty()) return;
    // Relies on setRankData having copied the reply to its end, where the description stands.
    if (auto l = getLabel(labelId)) l->setHtmlText(store.back());
}

void yunOpenserDialog::setRankState(const std::string& entry, const RankTable& table) {
    // "2=1=null" means place 2, not claimable, no winner: the label shows "openSer" text 2, the
    // button is grey and ignores touches, and the got label is hidden.
    const std::vector<std::string> f = rt::split(entry, "=");
    const auto it = table.find(f[0]);
    if (it == table.end()) return;
    const RankPlace& row = it->second;
    // A state without a winner part shows no name; the name shows without its tag.
    if (auto label = getLabel(row.label)) {
        const std::string name = f.size() > 2 ? f[2] : std::string();
        label->setText(name == "null" ? openSerText(2) : getRealName(name));
    }
    const auto btn = getButton(row.btn);
    const auto got = getLabel(row.got);
    if (!btn || !got) return;
    const int state = f.size() > 1 ? rt::parseIntLenient(f[1]) : 0;
    // Got label and button take turns: state 2 shows the label alone, other states show the
    // button, which accepts touches in state 0 only.
    got->setVisible(state == RANK_STATE_GOT);
    btn->setVisible(state != RANK_STATE_GOT);
    btn->setTouchable(state == RANK_STATE_CAN);
    btn->setBgImage(state == RANK_STATE_CAN ? "yunOpen_btn1" : "yunOpen_btnGray1", "1", false);
    btn->setTextColor(state == RANK_STATE_CAN ? COLOR_ENABLE : COLOR_UNENABLE);
}

}  // namespace ui::active
