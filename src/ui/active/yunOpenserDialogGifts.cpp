// The open-server window's gift-purchase (activity 1, reply 2), boss-kill (activity 2, reply 3)
// and castle siege (activity 7, reply 4) pages.
#include <algorithm>
#include <cmath>

#include "component/K3Button.h"
#include "component/K3Label.h"
#include "component/K3Panel.h"
#include "mydb_gamecfg.h"
#include "rt/Convert.h"
#include "rt/Log.h"
#include "rt/Text.h"
#include "starling/events/Event.h"
#include "starling/utils/BdfManager.h"
#include "starling/utils/K3Filter.h"
#include "ui/active/YunAwardCells.h"
#include "ui/active/yunData.h"
#include "ui/active/yunOpenserDialog.h"
#include "ui/item/itembox.h"

namespace ui::active {

using starling::utils::BdfManager;

namespace {

std::string btnText(int id) { return BdfManager::globalText("btnText", id); }

// Field k of a store, "" past its end (a state read there is 0).
const std::string& fieldOf(const yunData::Fields& f, size_t k) {
    // Static, because a reference is returned and a local string would be gone by the time the
    // caller read it.
    static const std::string none;
    return k < f.size() ? f[k] : none;
}

int stateOf(const yunData::Fields& f, size_t k) { return rt::parseIntLenient(fieldOf(f, k)); }

// The background image by name, unless the component shows it already (a page redrawn keeps most).
void showImage(component::K3Component& c, const std::string& name) {
    if (c.getImageURL() != name) c.setBgImage(name, "1", false);
}

// A claim button in its state: usable (its image, taps, the bright caption) or not.
void showClaimButton(const std::shared_ptr<component::K3Button>& btn, bool can, const std::string& canImage,
                     const std::string& cantImage, const std::string& caption) {
    if (!btn) return;
    showImage(*btn, can ? canImage : cantImage);
    btn->setTouchable(can);
    btn->setTextColor(can ? yunOpenserDialog::COLOR_ENABLE : yunOpenserDialog::COLOR_UNENABLE);
    btn->setText(caption);
}

// One award cell per non-empty item text from index `from` on (at most the cells' cap), in rows of four
// `pitch` and 95 apart, added to the panel (when there is one) and to cells; the count made.
size_t gridCells(const std::shared_ptr<component::K3Panel>& panel, const std::vector<std::string>& texts, size_t from,
                 double pitch, std::vector<std::shared_ptr<item::itembox>>& cells) {
    // The cap counts fields, not cells, so empty fields inside the window use up part of it.
    const size_t end = std::min(texts.size(), from + YunAwardCells::kCellCap);
    if (texts.size() > end) rt::trace("yunOpenserDialog: award items past", YunAwardCells::kCellCap, "dropped:", texts.size() - end);
    size_t k = 0;
    for (size_t i = from; i < end; ++i) {
        // An empty field (an award text of nothing) makes no cell.
        if (texts[i].empty()) continue;
        auto cell = YunAwardCells::make(texts[i]);
        // Placed by k, the number of cells made so far, not by i, so a skipped empty field leaves
        // no gap. With pitch 105, the sixth cell has k = 5 and lands in column 1 of row 1, at x
        // 105 and y 95.
        cell->setX(double(k % yunOpenserDialog::ROW_MAX) * pitch);
        cell->setY(double(k / yunOpenserDialog::ROW_MAX) * 95);
        if (panel) panel->addChild(cell);
        cells.push_back(std::move(cell));
        ++k;
    }
    return k;
}

}  // namespace

// Keyed by the id of the tab button. The ids must stay consecutive from 20, because tapbtnclick
// subtracts 19 to get the bag number 1 to 4.
const std::map<std::string, yunOpenserDialog::GiftBagRow>& yunOpenserDialog::GIFTBAG_TBL() {
    static const std::map<std::string, GiftBagRow> t = {
        {"20", {29, 156, 5, 104, -154}},
        {"21", {30, 157, 6, 35, -169}},
        {"22", {31, 158, 7, 81, -116}},
        {"23", {32, 159, 8, 102, -192}},
    };
    return t;
}

// ---- gift purchase ----

void yunOpenserDialog::showGiftReply(const std::vector<std::string>& parts) {
    // Must come first: tapbtnclick reads the bag's state and showGiftBagItems its item text from
    // this store.
    yunData::store(yunData::yunOpenSerActive1, parts);
    // Applies the current tab again so that its buy button follows the new state. While no tab has
    // been chosen the id is 0, which has no row, and the call does nothing.
    tapbtnclick(m_iCurActive1BtnId);
    showGiftBagItems();
}

void yunOpenserDialog::tapbtnclick(int tabId) {
    const auto row = GIFTBAG_TBL().find(std::to_string(tabId));
    if (row == GIFTBAG_TBL().end()) return;
    // The old tab is put away before the new one is shown. When both are the same tab, as after a
    // reply, its page is hidden and shown again; the reverse order would leave it hidden.
    if (m_iCurActive1BtnId != 0)
        if (auto prev = getButton(m_iCurActive1BtnId)) {
            prev->setSelected(false);
            const auto old = GIFTBAG_TBL().find(std::to_string(m_iCurActive1BtnId));
            if (old != GIFTBAG_TBL().end())
                if (auto page = getPanel(old->second.panel)) page->setVisible(false);
        }
    m_iCurActive1BtnId = tabId;
    if (auto tab = getButton(tabId)) tab->setSelected(true);
    if (auto page = getPanel(row->second.panel)) page->setVisible(true);
    // Tab 20 gives bag 1 and tab 23 gives bag 4. The number then picks the state field in the
    // store, the button's record id (192 to 195), the picture names and the number onGetactive1
    // sends.
    cur_active1type = tabId - 19;
    const auto buy = getButton(kGiftBuyBtn);
    if (buy) buy->setRecordID(191 + cur_active1type);
    // A store too short to hold this field reads as state 0, which shows the button enabled.
    const bool can = stateOf(yunData::yunOpenSerActive1, size_t(cur_active1type)) == 0;
    showClaimButton(buy, can, "yunOpen_btn", "yunOpen_btnGray", btnText(can ? 0 : 1));
    const std::string bag = std::to_string(cur_active1type);
    if (auto pic = getPanel(kGiftPicture)) {
        pic->setBgImage("yunOpen_giftBagOp" + bag, "1", false);
        pic->setPosition(row->second.x, row->second.y);
    }
    if (auto word = getPanel(kGiftWord)) word->setBgImage("yunOpen_giftBagWord" + bag, "1", false);
}

void yunOpenserDialog::onActive1params(rt::Event& e) {
    if (auto tab = e.currentTargetAs<component::K3Component>()) tapbtnclick(tab->ID());
}

void yunOpenserDialog::onGetactive1(rt::Event&) {
    send("libaogoumai_sys", "yunOpenserDialog`2," + std::to_string(cur_active1type));
}

void yunOpenserDialog::showGiftBagItems() {
    // The items are built once, and only from a store of at least nine fields, so that all four
    // bags have their text. A shorter store leaves the flag unset, and the next reply tries again.
    if (showed || yunData::yunOpenSerActive1.size() < 9) return;
    clearGiftBagItems();
    for (const auto& [tab, row] : GIFTBAG_TBL())
        if (auto panel = getPanel(row.itemPanel)) initGiftBagItems(panel, fieldOf(yunData::yunOpenSerActive1, row.dataKey));
    showed = true;
}

void yunOpenserDialog::initGiftBagItems(const std::shared_ptr<component::K3Panel>& panel, const std::string& text) {
    if (!panel) return;
    // Local, because only gridCells needs the list; clearGiftBagItems later reaches the boxes as
    // children of the panel.
    std::vector<std::shared_ptr<item::itembox>> cells;
    // Starts at index 1, since the first part of the text is not an item.
    const size_t n = gridCells(panel, rt::split(text, "-"), 1, 105, cells);
    // Sized to its grid and centred in its parent; a bag without items is 0 × 0.
    const int c = std::min(int(n), ROW_MAX), r = (int(n) + ROW_MAX - 1) / ROW_MAX;
    // Gaps lie between cells, so there is one fewer than the columns. Six items make c = 4 and r =
    // 2: four item widths with three gaps, and two item heights with one gap.
    const int width = c > 0 ? c * ITEM_WIDTH + (c - 1) * HORIZONTAL_GAP : 0;
    const int height = r > 0 ? r * ITEM_HEIGHT + (r - 1) * VERTICAL_GAP : 0;
    panel->setSize(width, height);
    // Uses the size just set, so it must follow setSize. The offset is cut to a whole number: a
    // parent 500 wide and a panel 435 wide give 32.
    if (auto parent = panel->parent()) panel->setPosition(int((parent->width() - width) / 2), int((parent->height() - height) / 2));
}

void yunOpenserDialog::clearGiftBagItems() {
    // The range 0 to -1 takes in all children, and true disposes of them as they are removed.
    for (const auto& [tab, row] : GIFTBAG_TBL())
        if (auto panel = getPanel(row.itemPanel)) panel->removeChildren(0, -1, true);
}

void yunOpenserDialog::clearGiftBag() { clearGiftBagItems(); }

// ---- boss kills ----

const std::vector<yunOpenserDialog::BossRecord>& yunOpenserDialog::bossRecords() {
    // Read again only when the stored list changed.
    static std::string from;
    // Shared by all instances of the window, as is the text it was built from. The returned
    // reference stays valid, but its contents are replaced once the stored text differs.
    static std::vector<BossRecord> out;
    const std::string& text = fieldOf(yunData::yunOpenSerActive2, 5);
    // Compares the whole text. Both start out empty, so before any list has arrived this returns
    // the empty vector.
    if (text == from) return out;
    from = text;
    out.clear();
    if (text.empty()) return out;
    for (const std::string& entry : rt::split(text, "-")) {
        if (out.size() >= kRowCap) break;
        const std::vector<std::string> f = rt::split(entry, "=");
        // A short entry still makes a record: a missing second part becomes an empty string and a
        // missing third part 0.
        out.push_back({f[0], f.size() > 1 ? f[1] : std::string(), f.size() > 2 ? rt::parseIntLenient(f[2]) : 0});
    }
    // Records with equal indexes keep their order in the reply. The order matters because
    // active2showPage deals the records out four to a page by position.
    std::stable_sort(out.begin(), out.end(), [](const BossRecord& a, const BossRecord& b) { return a.index < b.index; });
    return out;
}

void yunOpenserDialog::initBoss() {
    // Keeps the claim button from getting its listener a second time.
    if (m_bBossInit) return;
    m_bBossInit = true;
    for (int id : {kBossTitle, kBossTitle2})
        if (auto l = getLabel(id)) l->setNativeFilter(starling::utils::K3Filter::nameNativeFilterArr());
    if (auto b = getButton(kBossGetBtn)) b->addActionListener(rt::fn(this, &yunOpenserDialog::onGetbossrewards));
    // With touch off, the decoration lets taps through to what lies beneath it.
    if (auto p = getPanel(kBossDecor)) p->setTouchable(false);
}

void yunOpenserDialog::showBossReply(const std::vector<std::string>& parts) {
    // A reply of a single field does not overwrite the store; the page is then redrawn from what
    // was stored before.
    if (parts.size() > 1) yunData::store(yunData::yunOpenSerActive2, parts);
    showinfos1();
}

void yunOpenserDialog::showinfos1() {
    // Each reply returns the view to the first page, whichever page was open.
    curpage = 1;
    active2showPage();
}

// Redraws the whole page from the store and curpage, which runs from 1 to 4. Fields 1 to 4 hold
// the pages' claim states, field 5 the boss list and fields 6 to 9 the pages' awards.
void yunOpenserDialog::active2showPage() {
    const auto& store = yunData::yunOpenSerActive2;
    const auto get = getButton(kBossGetBtn);
    if (get) get->setRecordID(196 + curpage);
    const int state = stateOf(store, size_t(curpage));
    // State 0 enables the button. Only state 1 gets the second caption; any other value keeps the
    // first one on a disabled button.
    showClaimButton(get, state == 0, "yunOpen_btn1", "yunOpen_btnGray1", btnText(state == 1 ? 1 : 0));

    if (auto row = getPanel(kBossAwards)) {
        // The old cells go first, or each page turn would add its awards on top of the last.
        row->removeChildren(0, -1, true);
        std::vector<std::shared_ptr<item::itembox>> cells;
        // Page 1 reads field 6 and page 4 field 9. As with the gift bags, the first part of the
        // text is skipped.
        YunAwardCells::fill(row, rt::split(fieldOf(store, size_t(curpage) + 5), "-"), 1, 103, 0, cells);
    }

    // One text holds the titles of all pages, joined by "+"; a page past the last title gets an
    // empty one.
    const std::vector<std::string> titles = rt::split(BdfManager::globalText("openSer", 17), "+");
    const std::string title = size_t(curpage - 1) < titles.size() ? titles[size_t(curpage - 1)] : std::string();
    if (auto l = getLabel(kBossTitle)) l->setText(title);
    if (auto l = getLabel(kBossTitle2)) l->setText(title + BdfManager::globalText("system", 237));

    const std::vector<BossRecord>& bosses = bossRecords();
    // Page 3 starts at record 8 and shows records 8 to 11.
    const size_t start = size_t(curpage - 1) * 4;
    for (size_t j = 0; j < 4; ++j) {
        const size_t at = start + j;
        // A slot past the list, or a boss the monster table lacks, shows the portrait of its
        // place, no name and the not-killed look.
        const BossRecord* boss = at < bosses.size() ? &bosses[at] : nullptr;
        const rt::Value monster =
            boss ? mydb_gamecfg::mydb_monster_data_get(rt::parseIntLenient(boss->id)) : rt::Value();
        // The portrait goes by position in bosslst, not by the id in the record, so it depends on
        // the sorted records lining up with that list.
        if (auto p = getPanel(kBossPortrait + int(j))) showImage(*p, at < bosslst.size() ? "yunopen_bossion" + bosslst[at] : "");
        const bool known = boss && monster.isObject();
        // The panel is the not-killed mark: it is hidden only for a known boss whose status is 2.
        if (auto p = getPanel(kBossKilled + int(j))) p->setVisible(!known || rt::parseIntLenient(boss->status) != 2);
        if (auto l = getLabel(kBossName + int(j))) {
            const rt::Value name = known ? monster.get("name") : rt::Value();
            // Only the part of the name before the first "_" is shown, so "Wolf_3" appears as
            // "Wolf".
            l->setText(name.isNullish() ? std::string() : rt::split(name.toString(), "_")[0]);
        }
    }

    if (auto up = getButton(kBossPageUp)) {
        showImage(*up, curpage == 1 ? "yunOpen_arrowLGray" : "yunOpen_arrowBtn_left");
        up->setTouchable(curpage != 1);
    }
    if (auto down = getButton(kBossPageDown)) {
        showImage(*down, curpage == 4 ? "yunOpen_arrowRightGray" : "yunOpen_arrowBtn_right");
        down->setTouchable(curpage != 4);
    }
}

void yunOpenserDialog::onPageup(rt::Event&) {
    // The limits are tested here as well as through the arrows' touch state, which keeps curpage
    // within 1 to 4 for the field indexes built from it.
    if (curpage <= 1) return;
    --curpage;
    active2showPage();
}

void yunOpenserDialog::onPageDown(rt::Event&) {
    if (curpage > 3) return;
    ++curpage;
    active2showPage();
}

void yunOpenserDialog::onGetbossrewards(rt::Event&) {
    // The page number doubles as the reward number in the request.
    send("bossjisha_sys", "yunOpenserDialog`3," + std::to_string(curpage));
}

// ---- castle siege ----

void yunOpenserDialog::showSbkReply(const std::vector<std::string>& parts) {
    // With no cells on show, tries the awards stored by an earlier reply, so a reply that brings
    // only a state can still appear with its items.
    if (m_sbkItems.empty()) showSbkAwards();
    if (parts.size() > 2) {
        yunData::store(yunData::yunOpenSerActive3, parts, 2);
        // The cells are rebuilt from the new store. showSbkAwards clears the old ones itself, so
        // the call above does not lead to doubles.
        showSbkAwards();
    }
    const int state = parts.size() > 1 ? rt::parseIntLenient(parts[1]) : 0;
    // State 2 gets the second caption here, while on the boss page it is state 1. A reply without
    // the state field counts as 0 and enables the button.
    showClaimButton(getButton(kSbkGetBtn), state == 0, "yunOpen_btn", "yunOpen_btnGray", btnText(state == 2 ? 1 : 0));
}

void yunOpenserDialog::showSbkAwards() {
    // Tested before clearing, so a store without the award field leaves the cells on show
    // untouched.
    if (yunData::yunOpenSerActive3.size() < 3) return;
    clearSbkAwards();
    // Starts at index 0, unlike the gift and boss lists: here the first part is already an item.
    gridCells(getPanel(kSbkAwards), rt::split(yunData::yunOpenSerActive3[2], "-"), 0, 101, m_sbkItems);
}

void yunOpenserDialog::clearSbkAwards() {
    // The boxes are held both in m_sbkItems and as children of the panel, so both are cleared.
    clearItems(m_sbkItems);
    if (auto panel = getPanel(kSbkAwards)) panel->removeChildren(0, -1, true);
}

void yunOpenserDialog::clearSbk() { clearSbkAwards(); }

void yunOpenserDialog::getsbkGetbossrewards(rt::Event&) { send("shachengzhengba_sys", "yunOpenserDialog`4,1"); }

}  // namespace ui::active
