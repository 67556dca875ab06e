/*
 * Turns tab and page touches into pages of ranking rows, from a cache or from the server. A tab
 * sets typeA and typeB, getCurtype makes a ranking kind of them, and sendMsg either shows a cached
 * page through setRankLst or sends a request. The answer comes back through MsgProcess and
 * onTopMsg to takeAnswer, which updates the page count and the cache before it shows the page.
 * Both ways end in the same eight row objects, made once by initCells and then only refilled. A
 * touched row calls back into ontouchShowtips, which stores the name that checkothereq later uses.
 */
#include "ui/rank/rankCenterDialog.h"

#include <algorithm>

#include "component/K3Button.h"
#include "component/K3Label.h"
#include "gamemap.h"
#include "network/MessageTables.h"
#include "rt/Log.h"
#include "rt/Text.h"
#include "starling/events/Event.h"
#include "starling/events/Touch.h"
#include "starling/utils/BdfManager.h"
#include "starling/utils/K3Filter.h"
#include "ui/control.h"
#include "ui/otherEqinfoDialog.h"
#include "ui/rank/RankCenterLstCell.h"
#include "ui/top/StructDef/stTopMsg.h"

namespace ui::rank {

using component::K3Button;
using starling::events::Event;
using starling::utils::BdfManager;
using top::StructDef::stTopInfo;
using top::StructDef::stTopMsg;

namespace {

constexpr int kSpareBtn = 24;
constexpr int kDesBtn = 49;
constexpr int kDesPanel = 50;
constexpr int kDesLabel = 51;
constexpr int kViewPanel = 52;
constexpr int kViewBtn = 53;
constexpr int kPrevBtn = 59;
constexpr int kNextBtn = 60;
constexpr int kPageLabel = 62;
constexpr int kFirstTitle = 65;
constexpr int kRows = 12;
constexpr int kRowTemplate = 19;
// The equipment view's page of worn equipment, its second page and its page button.
constexpr int kEqPage = 2;
constexpr int kEqSecondPage = 32;
constexpr int kEqPageBtn = 39;

// One tab: its button id, the pair that getCurtype maps to a kind, the number of its column
// titles, and whether the rows are emptied at the touch. Button 28, for example, gives the pair
// (1, 2) and so kind 8.
struct Tab {
    int button, a, b, titles;
    bool clears;
};
constexpr Tab kTabs[] = {{25, 0, 0, 1, false}, {30, 1, 1, 1, false}, {28, 1, 2, 1, false},
                         {29, 1, 3, 1, false}, {70, 2, 0, 2, true},  {71, 2, 1, 3, true}};

// Whether the first `slots` entries of the cache are all there (a page answered out of order
// leaves the slots before it empty).
bool holds(const rankCenterDialog::Entries& cache, int64_t slots) {
    // The size test has to come first, as begin() + slots would otherwise point past the end. Page
    // 2 needs slots 0 to 15 filled, so a last page that is not full does not count as held and is
    // asked for again.
    if (static_cast<int64_t>(cache.size()) < slots) return false;
    return std::all_of(cache.begin(), cache.begin() + slots, [](const auto& e) { return e != nullptr; });
}

}  // namespace

void rankCenterDialog::LoadokInit() {
    SingletonDialog::LoadokInit();
    needSpaceClose = true;
    // The rows must exist before the first tab is opened below, since showing a page writes into
    // them.
    initCells();
    if (auto spare = getButton(kSpareBtn)) spare->setVisible(false);
    for (const Tab& t : kTabs) {
        auto b = getButton(t.button);
        if (!b) rt::throwNullReference();
        b->addActionListener(rt::fn(this, &rankCenterDialog::onBtnTouch));
    }
    // Opens the window on the first tab by the same path as a touch, so it relies on the listeners
    // added above. It leads to kind 0, page 1.
    getButton(kTabs[0].button)->onClick();
    // These four ids are all in kTabs, whose buttons the loop above has already checked for null.
    for (int id : {25, 30, 28, 29}) getButton(id)->setFontnativeFilters(starling::utils::K3Filter::showBtnFilterArr());
    const std::pair<int, void (rankCenterDialog::*)(rt::Event&)> buttons[] = {{kPrevBtn, &rankCenterDialog::prevPage},
                                                                                {kNextBtn, &rankCenterDialog::nextPage},
                                                                                {kViewBtn, &rankCenterDialog::checkothereq},
                                                                                {kDesBtn, &rankCenterDialog::onshowDes}};
    for (const auto& [id, handler] : buttons) {
        auto b = getButton(id);
        if (!b) rt::throwNullReference();
        b->addActionListener(rt::fn(this, handler));
    }
    addEventListener(Event::TRIGGERED, rt::fn(this, &rankCenterDialog::onhide));
    if (auto des = getLabel(kDesLabel)) {
        des->setHVAlign("topleft");
        des->setWordWrap(true);
        des->setAutoSize("vertical");
        des->setHtmlText(BdfManager::globalText("uidescript", 12));
    }
    if (auto view = getPanel(kViewPanel)) view->addEventListener(Event::TRIGGERED, rt::fn(this, &rankCenterDialog::onCheckOther));
    initNativeLabels({414, 502, 526, 534, 542, 550, 558});
}

void rankCenterDialog::onClose() {
    control::getme()->ClosethisDialog(std::static_pointer_cast<component::K3Dialog>(sharedAs<rankCenterDialog>()));
}

void rankCenterDialog::dispose() {
    if (isDisposed()) return;
    // Disposing the rows here takes them off the shared selection dispatcher before the window
    // itself goes.
    clearCells();
    SingletonDialog::dispose();
}

// Stacks the rows 65 apart, so the fourth sits at y = 195. A row's index in m_cells is its place
// on the page, which setRankLst relies on.
void rankCenterDialog::initCells() {
    auto rows = getPanel(kRows);
    auto tpl = getComponent(kRowTemplate);
    if (!rows || !tpl) rt::throwNullReference();
    for (int i = 0; i < PAGE_CELL_MAX; ++i) {
        auto cell = std::make_shared<RankCenterLstCell>(tpl);
        cell->setX(0);
        cell->setY(i * CELL_HEIGHT);
        cell->setVisible(false);
        rows->addChild(cell);
        m_cells.push_back(cell);
    }
}

void rankCenterDialog::clearCells() {
    for (const auto& c : m_cells) c->dispose();
    m_cells.clear();
}

void rankCenterDialog::resetCells() {
    for (const auto& c : m_cells) {
        c->resetInfo();
        c->setVisible(false);
    }
}

void rankCenterDialog::initNativeLabels(const std::vector<int>& ids) {
    for (int id : ids) {
        if (auto l = getLabel(id)) l->setNativeFilter(starling::utils::K3Filter::nameNativeFilterArr());
    }
}

int rankCenterDialog::getCurtype() const {
    static const std::map<std::pair<int, int>, int> kinds = {{{0, 0}, 0}, {{0, 1}, 1}, {{0, 2}, 2}, {{0, 3}, 3},
                                                             {{1, 0}, 4}, {{1, 1}, 7}, {{1, 2}, 8}, {{1, 3}, 9},
                                                             {{2, 0}, 22}, {{2, 1}, 23}};
    const auto it = kinds.find({typeA, typeB});
    // An unknown pair falls back to 0, which is also the kind of the first tab.
    return it == kinds.end() ? 0 : it->second;
}

void rankCenterDialog::settitals(int n) {
    const auto parts = rt::split(BdfManager::globalText("rankCenterStr", n), "#");
    // The text must split into exactly five titles, for labels 65 to 69; with any other count the
    // former titles stay.
    if (parts.size() != 5) return;
    for (int i = 0; i < 5; ++i) {
        if (auto l = getLabel(kFirstTitle + i)) l->setText(parts[static_cast<size_t>(i)]);
    }
}

void rankCenterDialog::onBtnTouch(rt::Event& e) {
    for (int id : {25, 24, 30, 28, 29, 70, 71}) {
        if (auto b = getButton(id)) b->setSelected(false);
    }
    auto touched = e.currentTargetAs<K3Button>();
    if (!touched) return;
    for (const Tab& t : kTabs) {
        if (t.button != touched->ID()) continue;
        typeA = t.a;
        typeB = t.b;
        touched->setSelected(true);
        settitals(t.titles);
        // Two tabs empty the list at once. With the others the former rows stay until the new page
        // is shown.
        if (t.clears) resetCells();
    }
    m_curShowType = getCurtype();
    sendMsg(m_curShowType, 1);
}

void rankCenterDialog::sendMsg(int kind, int page) {
    const auto cached = lst_Arrays.find(kind);
    // The product is taken in 64 bits, so a large page number cannot overflow. A page below 1 is
    // never looked up in the cache.
    if (cached != lst_Arrays.end() && page >= 1 && holds(cached->second, int64_t{page} * PAGE_CELL_MAX)) {
        setRankLst(cached->second, kind, page);
        return;
    }
    auto m = std::make_shared<stTopMsg>();
    m->SetValue("btType", kind);
    m->SetValue("nPage", page);
    m->send();
    m->Clear();
    // Holds nextPage back until takeAnswer clears it. A page shown from the cache does not touch
    // the flag.
    isWaiting = true;
}

void rankCenterDialog::MsgProcess(int value, const std::shared_ptr<rt::ByteArray>& bytes) {
    network::MessageTables::top().dispatch(value, bytes);
}

// Static, because an answer can arrive when no window is laid out; it is then dropped without
// being cached.
void rankCenterDialog::onTopMsg(const std::shared_ptr<rt::ByteArray>& bytes) {
    if (auto d = ifLaidOut()) d->takeAnswer(bytes);
}

int rankCenterDialog::maxPageOf(int kind) const {
    const auto it = m_maxPage.find(kind);
    return it == m_maxPage.end() ? 0 : it->second;
}

void rankCenterDialog::takeAnswer(const std::shared_ptr<rt::ByteArray>& bytes) {
    stTopMsg m(bytes);
    // The field names mean something else than in the request: here nNowPage is the page and nPage
    // the number of entries, while sendMsg puts the page into nPage.
    const int nowPage = m.GetValue("nNowPage").toInt();
    const int kind = m.GetValue("btType").toInt();
    const int entries = std::min(m.GetValue("nPage").toInt(), SHOW_MAX);
    // Rounds up to whole pages: 12 entries give (12 + 7) / 8 = 2 pages, and 30 or more give 4
    // because of the cap above. Zero or a negative number gives no pages.
    m_maxPage[kind] = entries > 0 ? (entries + PAGE_CELL_MAX - 1) / PAGE_CELL_MAX : 0;
    Entries& cache = lst_Arrays[kind];
    for (size_t i = 0; i < m.TopInfos.size(); ++i) {
        // Entry 3 of page 2 lands in slot 8 + 3 = 11. A page number of 0 gives negative positions
        // for its first eight entries, and 64 bits keep extreme page numbers from overflowing
        // before the range test.
        const int64_t at = (int64_t{nowPage} - 1) * PAGE_CELL_MAX + static_cast<int64_t>(i);
        if (at < 0 || at >= kCacheSlots) {
            rt::trace("rankCenterDialog: entry", i, "of page", nowPage, "outside the cache, dropped");
            continue;
        }
        const auto slot = static_cast<size_t>(at);
        // Growing fills the gap with null entries, which holds and setRankLst both treat as not
        // there yet.
        if (cache.size() <= slot) cache.resize(slot + 1);
        // A record that is already cached is overwritten in place, so the slot keeps its object.
        if (cache[slot]) {
            cache[slot]->clone(m.TopInfos[i]->data());
        } else {
            cache[slot] = std::make_shared<stTopInfo>(m.TopInfos[i]->data());
        }
    }
    // Handled apart because setRankLst returns early for a kind without pages and would leave the
    // former rows standing.
    if (m_maxPage[kind] == 0) {
        // A ranking without entries shows no rows, and neither page button leads anywhere.
        m_curShowType = kind;
        // With no pages, page 1 greys both buttons in showCurPage: 1 < 2 for the previous one and
        // 1 >= 0 for the next.
        m_curPage = 1;
        resetCells();
        if (auto view = getPanel(kViewPanel)) view->setVisible(false);
        showCurPage();
    } else {
        setRankLst(cache, kind, nowPage);
    }
    isWaiting = false;
    m.Clear();
}

void rankCenterDialog::setRankLst(const Entries& entries, int kind, int page) {
    // A page that passes lies between 1 and the page count, which takeAnswer keeps at 4 or less,
    // so the products below stay small.
    if (page <= 0 || maxPageOf(kind) < page) return;
    // Both fields have to be set before showCurPage, which reads the page and the kind from them.
    m_curPage = page;
    m_curShowType = kind;
    showCurPage();
    resetCells();
    // The view panel belongs to a row of the page that is being replaced.
    if (auto view = getPanel(kViewPanel)) view->setVisible(false);
    const int first = (page - 1) * PAGE_CELL_MAX;
    // Page 4 stops at the cap: it covers slots 24 to 29 and fills six rows. For page 2, slot 11
    // goes to row 3. A missing entry leaves its row hidden, as resetCells left it.
    for (int k = first; k < std::min(page * PAGE_CELL_MAX, SHOW_MAX); ++k) {
        const size_t at = static_cast<size_t>(k);
        const size_t row = static_cast<size_t>(k - first);
        if (at >= entries.size() || !entries[at] || row >= m_cells.size()) continue;
        m_cells[row]->setinfo(entries[at], kind);
        m_cells[row]->setVisible(true);
    }
}

// Picture and touchability follow the same test, so a grey button cannot be pressed. On page 2 of
// 3 both buttons work; on page 1 of 1 neither does.
void rankCenterDialog::showCurPage() {
    const int pages = maxPageOf(m_curShowType);
    if (auto prev = getButton(kPrevBtn)) {
        prev->setBgImage(m_curPage < 2 ? "rank_prevPageG" : "rank_prevPage");
        prev->setTouchable(m_curPage > 1);
    }
    if (auto next = getButton(kNextBtn)) {
        next->setBgImage(m_curPage >= pages ? "rank_nextPageG" : "rank_nextPage");
        next->setTouchable(m_curPage < pages);
    }
    if (auto label = getLabel(kPageLabel)) label->setText(std::to_string(m_curPage));
}

void rankCenterDialog::nextPage(rt::Event&) {
    if (!isWaiting && m_curPage < maxPageOf(m_curShowType)) sendMsg(m_curShowType, m_curPage + 1);
}

void rankCenterDialog::prevPage(rt::Event&) {
    if (m_curPage > 1) sendMsg(m_curShowType, m_curPage - 1);
}

void rankCenterDialog::ontouchShowtips(const std::string& name, double y) {
    // The full name, as the row's record has it, is kept for checkothereq; the row shows only the
    // shortened one.
    se_name = name;
    auto view = getPanel(kViewPanel);
    auto rows = getPanel(kRows);
    auto button = getButton(kViewBtn);
    if (!view || !rows || !button) return;
    view->setVisible(true);
    // Centres the button on the row. With the row at 130, the list at 100 and a button 45 high, y
    // is 130 + 100 - (45 - 65) / 2 = 240, ten below the row's top.
    view->setY(y + rows->y() - (button->height() - CELL_HEIGHT) / 2);
    // Moved to the top of its parent's children, so that no sibling covers it.
    if (auto parent = view->parent()) parent->setChildIndex(view, parent->numChildren() - 1);
}

void rankCenterDialog::onCheckOther(rt::Event&) {
    if (auto view = getPanel(kViewPanel)) view->setVisible(false);
}

void rankCenterDialog::checkothereq(rt::Event&) {
    auto other = otherEqinfoDialog::getme();
    other->setotherid(se_name);
    // The equipment view's pages and its demon-ornament page button, where its layout has them.
    if (auto p = other->getPanel(kEqPage)) p->setVisible(true);
    // Puts the equipment view back on its first page, whichever page an earlier use left open.
    if (auto p = other->getPanel(kEqSecondPage)) p->setVisible(false);
    if (auto b = other->getButton(kEqPageBtn)) {
        const auto& open = control::getme()->openBtnindexLst;
        // The list holds button numbers as strings, hence the comparison with text. Both branches
        // set the visibility, so an earlier state does not linger.
        if (std::find(open.begin(), open.end(), "41") == open.end()) {
            b->setVisible(false);
        } else {
            b->setVisible(true);
            b->setText("魔饰");
            b->setBgImage("otherhero_Btn8", "1");
        }
    }
}

void rankCenterDialog::onshowDes(rt::Event&) {
    if (auto des = getPanel(kDesPanel)) des->setVisible(!des->visible());
}

void rankCenterDialog::onhide(rt::Event& e) {
    auto desBtn = getButton(kDesBtn);
    const auto target = e.target();
    std::shared_ptr<rt::Object> touchTarget;
    if (const auto touch = e.data.instanceAs<starling::events::Touch>()) touchTarget = touch->target();
    // The description button is left out because onshowDes already toggles the panel for it;
    // hiding here as well would close the panel that the same touch has just opened. The button
    // may show up as the event's target or as the target of the touch in its data.
    if (desBtn && (target == desBtn || touchTarget == desBtn)) return;
    if (auto des = getPanel(kDesPanel)) des->setVisible(false);
}

}  // namespace ui::rank
