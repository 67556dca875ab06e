/*
 * Runs two reward pages for whichever window type W it is built with. Each page follows the same
 * path: its init method wires the controls on the first opening and asks the server for the state,
 * its show method checks the answer and updates the controls, and a tap sends the same function
 * again with a non-zero last number. Reward texts are not kept here but in the window type's
 * shared s_actDatas, under the selected tab's id, and stored() reads them back. The tier cells
 * hold the scores from which the progress bar is worked out.
 */
#include "ui/active/YunRevelryPage.h"

#include <algorithm>
#include <cmath>

#include "component/K3Button.h"
#include "component/K3Label.h"
#include "component/K3Panel.h"
#include "component/K3ProgressBar.h"
#include "component/LabelFit.h"
#include "rt/Convert.h"
#include "rt/Log.h"
#include "rt/Text.h"
#include "starling/events/Event.h"
#include "starling/utils/BdfManager.h"
#include "starling/utils/ReplyFields.h"
#include "ui/active/YunAwardCells.h"
#include "ui/active/YunEntryPage.h"
#include "ui/active/YunFestivalDialog.h"
#include "ui/active/YunHundredSerDialog.h"
#include "ui/item/itembox.h"
#include "ui/lua/LuaScript.h"

namespace ui::active {

namespace {

std::string text(const char* section, int n) {
    const auto t = starling::utils::BdfManager::getGlobalString(section, n);
    return t ? *t : std::string();
}

int toInt(const std::string& s) { return starling::utils::ReplyFields::read32(s, starling::utils::ReplyFields::Rule::Leading); }

// Both pages send through here. The arguments are the window's route prefix, the answer number, a
// comma and a number: 0 asks for the state, anything above it claims.
void sendCall(const std::string& fn, const std::string& args) { lua::LuaScript::sendLuaPack(fn, args, 1, false, false); }

}  // namespace

// The page keeps a reference to its row, so the row must outlive it; a function-local static lasts
// for the whole program.
const YunRevelryRow& YunRevelryRow::festival() {
    static const YunRevelryRow r{"JieRi_xunbao_dakai", 11, "JieRi_gongchengzhan", 12, "festival_btn2", "festival_btnGray2"};
    return r;
}

const YunRevelryRow& YunRevelryRow::hundredSer() {
    static const YunRevelryRow r{"BaiFu_xunbao_dakai", 9, "BaiFu_gongchengzhan", 8, "hundredSer_btn2",
                                 "hundredSer_btnGray2"};
    return r;
}

template <class W>
YunRevelryPage<W>::~YunRevelryPage() = default;

// Gives the selected tab's entries, or null when no tab is selected or nothing is stored. A
// non-null result has at least one entry, which showSbkInfo relies on when it calls front(). The
// pointer leads into the shared map, so use it at once and don't keep it.
template <class W>
const typename YunRevelryPage<W>::Parts* YunRevelryPage<W>::stored() const {
    if (!m_window.m_cCurCell) return nullptr;
    const auto it = W::s_actDatas.find(m_window.m_cCurCell->getId());
    if (it == W::s_actDatas.end() || it->second.empty()) return nullptr;
    return &it->second;
}

// ---- revelry ----

template <class W>
void YunRevelryPage<W>::initRevelry() {
    const auto btn = m_window.getButton(TREASURE_BTN);
    const rt::Function treasure = m_window.m_entryPage->handler(YunEntryKind::Treasure);
    // This runs on every opening, and the listener check limits the wiring to the first. It
    // depends on the entry page handing out an equal function each time. The links, bar and
    // captions are set up under the same check, so without the button they are not set up at all.
    if (btn && !btn->hasEventListener(starling::events::Event::TRIGGERED, treasure)) {
        btn->addActionListener(treasure, 0);
        if (const auto l = m_window.getLabel(TREASURE_LINK)) {
            l->setHtmlText(text("active", 12));
            l->addEventListener(starling::events::Event::TRIGGERED, treasure);
        }
        if (const auto l = m_window.getLabel(TREASURE2_LINK)) {
            l->setHtmlText(text("active", 13));
            l->addEventListener(starling::events::Event::TRIGGERED, m_window.m_entryPage->handler(YunEntryKind::Treasure2));
        }
        if (const auto bar = m_window.getProgressbar(PROGRESS)) {
            bar->setShowtext(false);
            bar->setMaxValue(100);
            bar->setValue(0);
        }
        m_window.initNativeLabels({TREASURE_LINK, TREASURE2_LINK, SCORE_CAPTION, SCORE_LABEL});
    }
    // Made again when the activity starts anew after it stopped (clearRevelry).
    if (m_revelryCells.empty()) initRevelryCells();
    // Sent after the cells exist, so that the answer finds them.
    sendCall(m_row.revelryFn, W::route() + std::to_string(m_row.revelryAnswer) + ",0");
}

template <class W>
void YunRevelryPage<W>::initRevelryCells() {
    const auto tpl = m_window.getPanel(CELL_TEMPLATE);
    const auto panel = m_window.getPanel(CELL_PANEL);
    for (size_t i = 0; i < REVELRY_X.size(); ++i) {
        auto cell = std::make_shared<YunRevelryCell>(tpl);
        // The fifth cell is the last and gets no line to a next tier.
        cell->setComTbl(REVELRY_TBL, i + 1 == REVELRY_X.size());
        cell->setVisible(true);
        cell->setPosition(REVELRY_X[i], REVELRY_CELL_Y);
        if (panel) panel->addChild(cell);
        m_revelryCells.push_back(std::move(cell));
    }
}

template <class W>
void YunRevelryPage<W>::showRevelry(const Parts& res) {
    if (!m_window.setActData(res)) return;
    // The order matters: the cells take their required scores here, and setRevelryProgress below
    // measures the player's score against them.
    showRevelryCells();
    if (const auto l = m_window.getLabel(SCORE_LABEL)) l->setText(starling::utils::ReplyFields::at(res, 1));
    setRevelryCellsState(res, W::getAwardBegin(res));
    setRevelryProgress(toInt(starling::utils::ReplyFields::at(res, 1)));
}

template <class W>
void YunRevelryPage<W>::showRevelryCells() {
    if (m_bRevelryHasShow) return;
    m_bRevelryHasShow = true;
    const Parts* data = stored();
    if (!data) return;
    // Entry i belongs to cell i, but the tier number starts at 1, because 0 in a call asks for the
    // page's state. Surplus entries or cells are skipped.
    for (size_t i = 0; i < m_revelryCells.size() && i < data->size(); ++i)
        if (const auto& cell = m_revelryCells[i])
            cell->setInfo((*data)[i], int(i) + 1, rt::fn(this, &YunRevelryPage::onRevelryGet));
}

template <class W>
void YunRevelryPage<W>::setRevelryCellsState(const Parts& res, size_t end) {
    // States start at field 2, after the answer number and the score, and stop where the rewards
    // begin. In "11+150+2+0+1" field 2 claims tier 1 as done, field 3 makes tier 2 claimable and
    // field 4 holds tier 3 back.
    end = std::min(end, res.size());
    for (size_t j = 2; j < end && j - 2 < m_revelryCells.size(); ++j)
        if (const auto& cell = m_revelryCells[j - 2]) cell->setState(toInt(res[j]));
}

// Finds the first tier whose score is strictly above the given one, so a score equal to a tier's
// counts as having reached it. -1 means no tier is left above. The search takes the tiers to be in
// rising order of score.
template <class W>
int YunRevelryPage<W>::getRevelryBiggerIndex(int score) const {
    for (size_t i = 0; i < m_revelryCells.size(); ++i)
        if (m_revelryCells[i] && m_revelryCells[i]->getScore() > score) return int(i);
    return -1;
}

template <class W>
int YunRevelryPage<W>::getRevelryCellScroe(int index) const {
    if (index < 0 || size_t(index) >= m_revelryCells.size() || !m_revelryCells[size_t(index)]) return -1;
    return m_revelryCells[size_t(index)]->getScore();
}

template <class W>
double YunRevelryPage<W>::revelryProgress(int score) const {
    // The bar is interpolated between the centres of the tier reached and the next. With the bar
    // at x 50 and 630 wide, tiers at 100 and 200 and a score of 150, w is 1, s is 38 + 41.5 - 50 =
    // 29.5 and e is 168 + 41.5 - 50 = 159.5. Halfway between them is 94.5, which is 15 percent of
    // 630.
    const int w = getRevelryBiggerIndex(score);
    if (w < 0) return 100;
    const auto bar = m_window.getProgressbar(PROGRESS);
    if (!bar || size_t(w) >= REVELRY_X.size()) return 0;
    const double x = std::trunc(bar->x());
    const double width = bar->width();
    const double half = REVELRY_CELL_WIDTH / 2;
    // Cell positions are turned into offsets from the bar's left edge, which takes the bar and the
    // cell panel to share one origin.
    const double s = w == 0 ? 0 : REVELRY_X[size_t(w) - 1] + half - x;
    const double e = size_t(w) == REVELRY_X.size() - 1 ? width : REVELRY_X[size_t(w)] + half - x;
    const double p0 = w == 0 ? 0 : getRevelryCellScroe(w - 1);
    const double p1 = getRevelryCellScroe(w);
    // Equal scores at both ends of the span (a first tier of 0 and a score below it) put the
    // bar at the span's start.
    const double at = p1 == p0 ? s : s + (e - s) * (double(score) - p0) / (p1 - p0);
    const double value = width > 0 ? at / width * 100 : 0;
    if (!std::isfinite(value)) return 0;
    return std::clamp(value, 0.0, 100.0);
}

template <class W>
void YunRevelryPage<W>::setRevelryProgress(int score) {
    if (const auto bar = m_window.getProgressbar(PROGRESS)) bar->setValue(revelryProgress(score));
}

template <class W>
void YunRevelryPage<W>::onRevelryGet(const std::shared_ptr<YunRevelryCell>& cell) {
    if (!cell) return;
    sendCall(m_row.revelryFn, W::route() + std::to_string(m_row.revelryAnswer) + "," + std::to_string(cell->getIndex()));
}

template <class W>
void YunRevelryPage<W>::clearRevelry() {
    // Disposing stops each cell's blink; emptying the list afterwards is what makes initRevelry
    // build new cells.
    for (const auto& cell : m_revelryCells)
        if (cell) cell->dispose();
    m_revelryCells.clear();
    // The next start's cells get their rewards again.
    m_bRevelryHasShow = false;
}

// ---- siege ----

template <class W>
void YunRevelryPage<W>::initSbk() {
    const auto btn = m_window.getButton(SBK_BTN);
    const rt::Function get = rt::fn(this, &YunRevelryPage::onSbkGet);
    // The same once-only wiring as in initRevelry, while the request below goes out on every
    // opening.
    if (btn && !btn->hasEventListener(starling::events::Event::TRIGGERED, get)) {
        btn->addActionListener(get, 0);
        if (const auto l = m_window.getLabel(SBK_DES)) {
            l->setWordWrap(true);
            l->setHVAlign("topleft");
            l->setAutoSize("vertical");
        }
        m_window.initNativeLabels({SBK_DES, SBK_DES2});
    }
    sendCall(m_row.sbkFn, W::route() + std::to_string(m_row.sbkAnswer) + ",0");
}

template <class W>
void YunRevelryPage<W>::showSbk(const Parts& res) {
    // The guard comes before the tab's id is read, as the entries are stored under the selected
    // tab.
    if (!m_window.isCurPageAnswer(res)) return;
    if (res.size() > 2) {
        // Storing starts at field 2, so the kept entries are items, first text, second text, at 0,
        // 1 and 2 as showSbkInfo reads them.
        m_window.setActDataByKey(m_window.m_cCurCell->getId(), res, 2);
        showSbkInfo();
    }
    if (const auto l = m_window.getLabel(SBK_DES); l && l->text().empty()) showSbkInfo();
    const auto btn = m_window.getButton(SBK_BTN);
    if (!btn) return;
    const int s = toInt(starling::utils::ReplyFields::at(res, 1));
    // A claimed reward gets the same grey, untouchable button as one that cannot be claimed yet,
    // and only the caption differs.
    const bool can = s == SBK_STATE_CAN;
    btn->setBgImage(can ? m_row.sbkCan : m_row.sbkCant, "1", false);
    btn->setTouchable(can);
    btn->setText(text("btnText", s == SBK_STATE_GOT ? 1 : 12));
    btn->setTextColor(can ? COLOR_CAN : COLOR_UNENABLE);
}

template <class W>
void YunRevelryPage<W>::showSbkInfo() {
    const Parts* data = stored();
    if (!data) return;
    if (const auto l = m_window.getLabel(SBK_DES)) l->setHtmlText(starling::utils::ReplyFields::at(*data, 1));
    if (const auto l = m_window.getLabel(SBK_DES2)) l->setHtmlText(starling::utils::ReplyFields::at(*data, 2));
    const auto panel = m_window.getPanel(SBK_PANEL);
    if (!panel) return;
    // The old row goes first, so that a repeated answer replaces the items instead of adding to
    // them.
    YunAwardCells::clear(panel);
    std::vector<std::shared_ptr<item::itembox>> cells;
    const Parts items = data->front().empty() ? Parts{} : rt::split(data->front(), "-");
    // Cells are placed 83 + 16 = 99 apart. Three items make a row of 3 * 83 + 2 * 16 = 281, with
    // no gap after the last; that width is set before the panel is centred in its parent.
    YunAwardCells::fill(panel, items, 0, SBK_ITEM_WIDTH + SBK_ITEM_GAP, 0, cells);
    const double n = double(cells.size());
    // No items: no row (the sum of widths and gaps would be negative).
    panel->setWidth(n > 0 ? n * SBK_ITEM_WIDTH + (n - 1) * SBK_ITEM_GAP : 0);
    if (const auto* parent = panel->parent()) component::centreIn(*panel, parent->width());
}

template <class W>
void YunRevelryPage<W>::onSbkGet(rt::Event&) {
    // The button's state is not changed here; it changes when an answer reaches showSbk.
    sendCall(m_row.sbkFn, W::route() + std::to_string(m_row.sbkAnswer) + ",1");
}

template <class W>
void YunRevelryPage<W>::clearSbk() {
    YunAwardCells::clear(m_window.getPanel(SBK_PANEL));
}

// The member definitions are in this source file, so each window type needs its instantiation
// here; using the page with another type would otherwise fail at link time.
template class YunRevelryPage<YunFestivalDialog>;
template class YunRevelryPage<YunHundredSerDialog>;

}  // namespace ui::active
