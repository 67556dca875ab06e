/*
 * Shows daily, timed and recyclable activities on three tabs, with a reward bar for liveness and
 * another for recycling. Server replies about activities are kept in static data that outlives the
 * window: the static setters store first and then redraw the window if one is open. Daily rows are
 * built at load, the other two pages when their tab's page is created. Both reward bars run
 * through the same functions, which receive an AwardFamily naming the data, cells, bar and label
 * to work on. On disposal a flag is raised before the pages are cleared, and the clearing
 * functions read it.
 */
#include "ui/active/activeDialog.h"

#include <algorithm>
#include <string_view>

#include "Game.h"
#include "component/K3Label.h"
#include "component/K3Panel.h"
#include "component/K3ProgressBar.h"
#include "component/K3Tab.h"
#include "component/K3TabButton.h"
#include "component/K3TouchSheet.h"
#include "component/SessionScope.h"
#include "creatures/MainPlayer.h"
#include "mydb_gamecfg.h"
#include "rt/Convert.h"
#include "rt/Error.h"
#include "rt/Log.h"
#include "rt/Text.h"
#include "starling/display/Image.h"
#include "starling/events/Event.h"
#include "starling/utils/AwardFields.h"
#include "starling/utils/BdfManager.h"
#include "starling/utils/HashMap.h"
#include "starling/utils/ReplyFields.h"
#include "ui/active/ActivityDetailDialog.h"
#include "ui/active/ActivityElement.h"
#include "ui/active/LivenessCell.h"
#include "ui/active/RecAwardCell.h"
#include "ui/active/RecycleActElement.h"
#include "ui/control.h"
#include "ui/lua/LuaScript.h"
#include "ui/tipmsg/setServerGlobalStringMsg.h"

namespace ui::active {

using component::K3Label;
using component::K3Panel;
using starling::events::Event;
using starling::utils::BdfManager;

namespace {

int intOf(const std::string& s) { return starling::utils::ReplyFields::read32(s, starling::utils::ReplyFields::Rule::Lenient); }

std::string field(const rt::Value& row, const char* name) { return ActivityElement::field(row, name); }

void send(const char* function, const std::string& args) { ui::lua::LuaScript::sendLuaPack(function, args, 1, false, false); }

// The rows of the daily table in the map's order.
std::vector<rt::Value> dailyRows() {
    // Without a loaded table the list is empty, so callers can loop over it without a check of
    // their own.
    std::vector<rt::Value> rows;
    if (const auto& map = mydb_gamecfg::mydb_daily_activity_map) rows = map->values();
    return rows;
}

int recycleOpenLevel() { return intOf(BdfManager::globalText("recycleAct", 0)); }

int playerLevel() {
    const auto& me = Game::mainPlayer();
    return me ? me->m_nLevel() : 0;
}

// A reply field; past the end the empty text.
const std::string& fieldAt(const std::vector<std::string>& res, size_t i) {
    // The empty text is static because the function returns a reference; a local one would be gone
    // by the time the caller reads it.
    static const std::string none;
    return i < res.size() ? res[i] : none;
}

// Minutes since midnight, so 13:05 gives 785; timeCompare sets this against a row's clock time.
int clockOf(const rt::Date& d) { return d.hours() * 60 + d.minutes(); }

template <class Less>
void stableOrder(std::vector<std::shared_ptr<ActivityElement>>& rows, Less less) {
    // Rows that compare equal keep the order they already had. The vector is sorted in place, so
    // on a repeat that is the order of the last sort, not of the table.
    std::stable_sort(rows.begin(), rows.end(), [&](const auto& a, const auto& b) { return less(*a, *b) < 0; });
}

}  // namespace

activeDialog::activeDialog() : SingletonDialog(kLayout, kFromLayout) {}

// ---- statics ----

void activeDialog::setDailyData(const std::vector<std::string>& res) {
    // An empty reply leaves the stored counts alone, while one with just its leading field clears
    // them. Counts start at index 1.
    if (res.empty()) return;
    m_sDailyData.clear();
    for (size_t i = 1; i < res.size(); ++i) {
        if (res[i].empty()) continue;
        const size_t eq = res[i].find('=');
        if (eq == std::string::npos) continue;
        const size_t end = res[i].find('=', eq + 1);
        // Keeps the text between the first and second "=", or up to the end if there is one "="
        // only. For "7=3=x", eq is 1 and end is 3, so one character is taken and key "7" gets "3".
        m_sDailyData[res[i].substr(0, eq)] = res[i].substr(eq + 1, end == std::string::npos ? end : end - eq - 1);
    }
    checkDailyDown();
    if (auto w = instance()) w->todayOver();
}

void activeDialog::updateDailyData(const std::vector<std::string>& res) {
    // Changes a single count: field 1 is the row's serId and field 2 its new count. A reply of
    // another length is ignored.
    if (res.size() != 3) return;
    m_sDailyData[res[1]] = res[2];
    checkDailyDown();
    if (auto w = instance()) {
        // A changed count can also change the liveness, so the bar's figures are asked for again
        // along with the redraw of the rows.
        send("HuoYueDuSys", "activeDialog`1,0");
        w->showDailyElements();
        if (auto d = ActivityDetailDialog::instance()) d->updateDailyTime();
    }
}

void activeDialog::checkDailyDown() {
    // Starts from true and drops to false at the first row whose count is below its required time,
    // such as 2 of 3. Rows without a serId, a time or a received count do not take part.
    m_bDailyIsDown = true;
    // No counts at all means nothing is known yet, which must not read as everything done.
    if (m_sDailyData.empty()) {
        m_bDailyIsDown = false;
        return;
    }
    for (const auto& row : dailyRows()) {
        const std::string serId = field(row, "serId"), time = field(row, "time");
        if (serId.empty() || time.empty()) continue;
        const auto it = m_sDailyData.find(serId);
        if (it == m_sDailyData.end() || it->second.empty()) continue;
        if (intOf(it->second) < intOf(time)) {
            m_bDailyIsDown = false;
            return;
        }
    }
}

void activeDialog::setTimeOpenData(const std::vector<std::string>& res) {
    m_sTimeOpenData.clear();
    for (size_t i = 1; i < res.size(); ++i) m_sTimeOpenData.push_back(res[i]);
    // The list of ids decides which rows exist, so the rows are rebuilt here; setTimeStateData
    // only changes the state and order of existing rows. If the timed page has no sheet yet,
    // initTime stops early and the stored ids are used once the page is created.
    if (auto w = instance()) w->initTime();
}

void activeDialog::setTimeStateData(const std::vector<std::string>& res) {
    m_sTimeStateData.clear();
    if (res.size() < 2 || res[1].empty()) return;
    for (size_t i = 1; i < res.size(); ++i) m_sTimeStateData.push_back(res[i]);
    if (auto w = instance()) {
        w->showTimeElements();
        w->showTimeRedTip();
    }
}

bool activeDialog::isShowTimeRedTip() {
    if (m_sTimeStateData.empty()) return false;
    // Two or more open activities light the dot whatever they are. A single one is looked up in
    // its table row, and gives no dot when its tipType is "0" or its id is "12".
    if (m_sTimeStateData.size() > 1) return true;
    const rt::Value row = mydb_gamecfg::mydb_time_activity_get(intOf(m_sTimeStateData[0]));
    if (!row.isObject()) return false;
    return field(row, "tipType") != "0" && field(row, "id") != "12";
}

bool activeDialog::isShowRecRedTip(const std::vector<std::string>& res) {
    if (playerLevel() < recycleOpenLevel()) return false;
    if (res.size() < 3) return false;
    const size_t eq = res[2].find('=');
    // Field 2 is read as "<name>=<value>": "a=0" gives no dot and "a=2" gives one. Text without
    // "=" counts as something to show.
    if (eq == std::string::npos) return true;
    const size_t end = res[2].find('=', eq + 1);
    return res[2].substr(eq + 1, end == std::string::npos ? end : end - eq - 1) != "0";
}

// ---- the window ----

void activeDialog::LoadokInit() {
    SingletonDialog::LoadokInit();
    needSpaceClose = true;
    auto tab = requireControl<component::K3Tab>(kTab, "tab");
    // Controls are asked for up front because later code, such as onActTab, uses what getPanel
    // returns without checking it. The timed and recycle sheets are not among them; initTime and
    // initRecycle look those up themselves and stop if they find none.
    for (int id : {kDailyTabBtn, kTimeTabBtn, kRecycleTabBtn}) requireControl<component::K3TabButton>(id, "tab button");
    requireControl<component::K3TouchSheet>(kDailySheet, "touch sheet");
    for (int id : {kRowTemplate, kRecycleTemplate, kCellTemplate, kLivenessArea, kRecAwardArea, kTimeDot, kRecycleDot})
        requireControl<K3Panel>(id, "panel");
    m_cLivenessBar = requireControl<component::K3ProgressBar>(kLivenessBar, "progress bar");
    m_cLivenessLabel = requireControl<K3Label>(kLivenessLabel, "label");
    m_cRecAwardBar = requireControl<component::K3ProgressBar>(kRecAwardBar, "progress bar");
    m_cRecAwardLabel = requireControl<K3Label>(kRecAwardLabel, "label");
    for (int id : {kRowTemplate, kRecycleTemplate, kCellTemplate}) getPanel(id)->setVisible(false);

    tab->addEventListener(Event::TAB_COMPONENT_CREATED, rt::fn(this, &activeDialog::onTabCompnnentCreated));
    tab->addEventListener(Event::TABSELECTED, rt::fn(this, &activeDialog::onActTab));
    initDaily();
    m_cLivenessBar->setValue(0);
    m_cRecAwardBar->setValue(0);
    // The state data is static and may have arrived before the window opened, so the dot can be
    // right without waiting for a reply.
    showTimeRedTip();
    initTabBtn({kDailyTabBtn, kTimeTabBtn, kRecycleTabBtn}, 6, 0);
    send("HuoYueDuSys", "activeDialog`1,0");
    send("huishouandhuoyudu", "activeDialog`3");
}

void activeDialog::OnScriptMsg(const std::vector<std::string>& arr) {
    if (arr.empty()) return;
    // Only the first entry is read. Its first "+" field picks the handler, and the list is passed
    // on whole, so in the handlers index 0 is still that number and the content starts at 1.
    const std::vector<std::string> fields = rt::split(arr[0], "+");
    switch (intOf(fields[0])) {
        case 1: showLiveness(fields); break;
        case 2: showRecAwards(fields); break;
        case 3: showRecAwardRedTip(fields); break;
        default: break;
    }
}

void activeDialog::onClose() {
    auto hud = control::getme();
    hud->ClosethisDialog(std::static_pointer_cast<component::K3Dialog>(sharedAs<activeDialog>()));
    // The same server function as in LoadokInit, but addressed to control instead of this window,
    // which is closing.
    send("huishouandhuoyudu", "control`34");
    if (auto d = ActivityDetailDialog::instance()) hud->ClosethisDialog(d);
}

void activeDialog::dispose() {
    if (isDisposed()) return;
    // Must come before the clearing calls: with the flag set they dispose rows and cells without
    // first taking each one out of its parent. The base class is disposed last, after the window's
    // own objects.
    disposing_ = true;
    clearDaily();
    clearTime();
    clearRecycle();
    clearLiveness();
    clearRecAwards();
    SingletonDialog::dispose();
}

void activeDialog::setRecEVE() {
    if (auto b = getTabButton(kRecycleTabBtn)) b->onClick();
}

void activeDialog::refreshReccycle() {
    // m_cCurTab is the last accepted tab, so this is true only after the level check in onActTab
    // has passed.
    if (m_cCurTab == 2) showRecElements();
}

void activeDialog::showRecAwardRedTip(const std::vector<std::string>& res) {
    if (auto dot = getPanel(kRecycleDot)) dot->setVisible(isShowRecRedTip(res));
}

void activeDialog::todayOver() {
    showDailyElements();
    send("HuoYueDuSys", "activeDialog`1,0");
    // Recycle award cells come only from a recycle reply, so their presence tells that the page
    // was in use and its data needs asking for again.
    if (!m_recAwardCells.empty()) send("meirihuishou", "activeDialog`2,0");
    if (ActivityDetailDialog::instance()) ActivityDetailDialog::getme()->updateDailyTime();
}

void activeDialog::onActTab(rt::Event&) {
    auto tab = getTab(kTab);
    if (!tab) return;
    const int sel = tab->selectindex();
    // The daily and timed tabs share the liveness area; the recycle tab swaps it for its own.
    getPanel(kLivenessArea)->setVisible(sel != 2);
    getPanel(kRecAwardArea)->setVisible(sel == 2);
    if (sel == 2) {
        if (playerLevel() < recycleOpenLevel()) {
            tipmsg::setServerGlobalStringMsg(BdfManager::globalText("recycleAct", 1), 6,
                                             std::static_pointer_cast<component::K3Dialog>(sharedAs<activeDialog>()));
            // Before any tab was accepted the daily tab comes back: the refused page must not stay.
            tab->setSelectIndex(m_cCurTab < 0 ? 0 : m_cCurTab, false);
            return;
        }
        // Recorded only past the level check. A low-level player on tab 1 who picks tab 2 leaves
        // this at 1, which is the index the refusal above goes back to.
        m_cCurTab = 2;
    } else if (sel == 0 || sel == 1) {
        m_cCurTab = sel;
    }
}

void activeDialog::onTabCompnnentCreated(rt::Event& e) {
    const auto page = std::dynamic_pointer_cast<K3Panel>(e.data.sharedObject());
    if (!page) return;
    // Page 0 needs no case here, since LoadokInit builds the daily rows itself.
    if (page->tabidx() == 1)
        initTime();
    else if (page->tabidx() == 2)
        initRecycle();
}

void activeDialog::initDaily() {
    auto sheet = requireControl<component::K3TouchSheet>(kDailySheet, "touch sheet");
    sheet->setCross(false);
    auto tpl = getPanel(kRowTemplate);
    int k = 0;
    for (const auto& row : dailyRows()) {
        const std::string id = field(row, "id");
        if (!row.isObject() || id.empty()) return;
        auto el = ActivityElement::make(tpl, ActivityElement::TYPE_DAILY);
        el->setTblData(row);
        sheet->addChild(el);
        m_dailyElements.push_back(el);
        // The map holds weak pointers for lookup by id, and m_dailyElements keeps the rows alive.
        // That is why readers lock an entry before using it.
        m_dailyElementsMap[id] = el;
        // Record ids count up from kFirstRecordId in table order and are set once, so a later sort
        // moves the row but does not change its id.
        el->setcellbtnrecid(kFirstRecordId + k++);
    }
    showDailyElements();
}

void activeDialog::showDailyElements() {
    if (m_dailyElements.empty() || m_sDailyData.empty()) return;
    for (const auto& row : dailyRows()) {
        const std::string serId = field(row, "serId");
        if (serId.empty()) continue;
        const auto count = m_sDailyData.find(serId);
        // A row the server sent no count for keeps the one it shows.
        if (count == m_sDailyData.end() || count->second.empty()) continue;
        const auto el = m_dailyElementsMap.find(field(row, "id"));
        if (el == m_dailyElementsMap.end()) continue;
        if (auto r = el->second.lock()) r->setDailyTime(count->second);
    }
    stableOrder(m_dailyElements, &activeDialog::dailyCompare);
    showElemets(m_dailyElements);
}

int activeDialog::dailyCompare(const ActivityElement& a, const ActivityElement& b) {
    // The higher state comes first: states 1 and 2 give 1 here, which puts the row in state 2
    // ahead.
    if (a.state() < b.state()) return 1;
    if (a.state() == b.state()) return 0;
    return -1;
}

void activeDialog::initTime() {
    // Cleared before the check for ids, so an empty list leaves an empty page and not the rows of
    // the last list.
    clearElements(m_timeElements);
    m_timeElementsMap.clear();
    auto sheet = getTouchSheet(kTimeSheet);
    if (m_sTimeOpenData.empty() || !sheet) return;
    sheet->setCross(false);
    auto tpl = getPanel(kRowTemplate);
    for (const auto& id : m_sTimeOpenData) {
        const rt::Value row = mydb_gamecfg::mydb_time_activity_get(intOf(id));
        if (!row.isObject()) continue;
        auto el = ActivityElement::make(tpl, ActivityElement::TYPE_TIME);
        el->setTblData(row);
        sheet->addChild(el);
        m_timeElements.push_back(el);
        m_timeElementsMap[field(row, "id")] = el;
    }
    showTimeElements();
}

void activeDialog::showTimeElements() {
    if (m_timeElements.empty()) return;
    // One moment is fixed for the whole sort. If each comparison read the clock itself, a minute
    // passing halfway could make two comparisons disagree, and the sort needs a consistent order.
    // It is reset afterwards, so a later comparison does not use an old time.
    m_nCompareDate = rt::Date();
    // Every row is first set to over, then the ids in the state data are set to open. An activity
    // that dropped out of that data therefore falls back without a message of its own.
    for (const auto& el : m_timeElements) el->setState(ActivityElement::STATE_OVER, m_nCompareDate);
    for (const auto& id : m_sTimeStateData) {
        if (id.empty()) continue;
        const auto el = m_timeElementsMap.find(id);
        if (el == m_timeElementsMap.end()) continue;
        if (auto r = el->second.lock()) r->setState(ActivityElement::STATE_OPEN);
    }
    stableOrder(m_timeElements, [this](const ActivityElement& a, const ActivityElement& b) { return timeCompare(a, b); });
    showElemets(m_timeElements);
    m_nCompareDate.reset();
}

int activeDialog::timeCompare(const ActivityElement& a, const ActivityElement& b) const {
    if (a.state() < b.state()) return 1;
    if (a.state() > b.state()) return -1;
    const rt::Date now = m_nCompareDate ? *m_nCompareDate : rt::Date();
    const int clock = clockOf(now);
    // The key: (day, minutes), or none for a row without a start or whose period has not begun.
    const auto key = [&](const ActivityElement& r) -> std::optional<std::pair<int, int>> {
        // A row that is over is placed by its next start. With the clock at 13:00 (780), a next
        // start at 14:00 gives (0, 840) and one at 10:00 gives (1, 600), so the start still to
        // come today sorts before the one that has passed.
        if (r.state() == ActivityElement::STATE_OVER) {
            const std::string next = r.getTimeNext(now);
            if (next.empty()) return std::nullopt;
            const int m = ActivityElement::clockMinutes(next);
            return std::make_pair(m >= clock ? 0 : 1, m);
        }
        // Rows in other states use their start as it is, always on day 0, because an open row's
        // start may lie behind the clock without meaning tomorrow.
        const auto start = r.getTimeStart(now);
        if (!start || start->empty()) return std::nullopt;
        return std::make_pair(0, ActivityElement::clockMinutes(*start));
    };
    const auto ka = key(a), kb = key(b);
    // Two rows without a key are equal too and keep their order; one without a key goes after one
    // that has it.
    if (ka == kb) return 0;
    if (!kb) return -1;
    if (!ka) return 1;
    return *ka < *kb ? -1 : 1;
}

void activeDialog::showTimeRedTip() {
    if (auto dot = getPanel(kTimeDot)) dot->setVisible(isShowTimeRedTip());
}

void activeDialog::showElemets(const std::vector<std::shared_ptr<ActivityElement>>& elements) {
    for (size_t i = 0; i < elements.size(); ++i) {
        const auto& el = elements[i];
        const int column = static_cast<int>(i % 2), line = static_cast<int>(i / 2);
        el->setPosition(static_cast<int>(column * (el->width() + ELEMENT_HGAP) + ELEMENT_MARGIN),
                        static_cast<int>(line * (el->height() + ELEMENT_VGAP) + ELEMENT_MARGIN));
    }
}

void activeDialog::clearElements(std::vector<std::shared_ptr<ActivityElement>>& elements) {
    // Rows of a window being disposed go with their sheet; others leave it first.
    const bool detach = !disposing_;
    for (const auto& el : elements) {
        // The false leaves the disposal to the next line, so the row is disposed once.
        if (detach) el->removeFromParent(false);
        el->dispose();
    }
    elements.clear();
}

void activeDialog::clearDaily() {
    m_dailyElementsMap.clear();
    clearElements(m_dailyElements);
}

void activeDialog::clearTime() {
    m_timeElementsMap.clear();
    clearElements(m_timeElements);
    m_nCompareDate.reset();
}

// ---- the reward bars ----

activeDialog::AwardFamily activeDialog::liveness() {
    // The data and cells must be references to the window's own members: the family is a temporary
    // passed by value, and showAwards and clearAwardCells change both through it.
    return {m_livenessData, m_livenessCells, m_cLivenessBar, m_cLivenessLabel, kLivenessArea, true};
}

activeDialog::AwardFamily activeDialog::recAwards() {
    return {m_recAwardData, m_recAwardCells, m_cRecAwardBar, m_cRecAwardLabel, kRecAwardArea, false};
}

int activeDialog::getAwardBegin(const std::vector<std::string>& lst) {
    // Index of the first award definition in a reply, or at least the reply's length if it has
    // none. A reply holds the value at 1, the maximum at 2, "<id>=<state>" fields from 3 up to
    // this index, then "<id>-<threshold>-..." fields.
    return static_cast<int>(starling::utils::awardBegin(lst));
}

void activeDialog::showAwards(AwardFamily f, const std::vector<std::string>& res) {
    // Replies before the layout is ready have no bar to show on.
    if (!f.bar || !f.label || isDisposed()) return;
    const int begin = getAwardBegin(res);
    if (begin < static_cast<int>(res.size())) setAwardsData(f, res, begin);
    // A reply without definitions can still fill a new window, because the stored ones outlive it;
    // the cells are then built from those.
    if (f.cells.empty()) initAwards(f, res);
    // Set after the cells are built, since initAwards puts the bar back to 0.
    f.bar->setValue(intOf(fieldAt(res, 1)));
    // The figures are read back from the bar and not from the reply, so label and bar agree.
    const std::string figures = rt::numberToString(f.bar->value()) + "/" + rt::numberToString(f.bar->maxValue());
    if (f.label->text() != figures) f.label->setText(figures);
    // Last, because states are written onto cells, which must exist by now.
    setAwardStates(f, res, begin);
}

void activeDialog::setAwardsData(AwardFamily f, const std::vector<std::string>& res, int begin) {
    std::vector<std::vector<std::string>> data;
    for (size_t i = static_cast<size_t>(begin); i < res.size(); ++i) data.push_back(rt::split(res[i], "-"));
    // The window asks again when it is ready, when a count changes and at the day's refresh, and
    // each answer repeats the definitions: the same awards on the same maximum keep their cells,
    // so a finger already down on one still claims it when it lets go.
    if (!f.cells.empty() && data == f.data && f.bar->maxValue() == intOf(fieldAt(res, 2))) return;
    f.data = std::move(data);
    initAwards(f, res);
}

void activeDialog::initAwards(AwardFamily f, const std::vector<std::string>& res) {
    // The maximum has to be in place before initAwardCells, which divides the bar's width by it to
    // place the cells.
    f.bar->setMaxValue(intOf(fieldAt(res, 2)));
    f.bar->setValue(0);
    initAwardCells(f);
}

void activeDialog::initAwardCells(AwardFamily f) {
    clearAwardCells(f);
    if (f.data.empty()) return;
    // Each cell is centred on its threshold's point along the bar. With a width of 400 and a
    // maximum of 200, a threshold of 50 lies at 400 / 200 * 50 = 100; half of CELL_WIDTH is taken
    // off and the bar's own x added.
    const double w = f.bar->width(), m = f.bar->maxValue();
    // Without a maximum no threshold has a place; the definitions wait for a reply with one.
    if (!(m > 0)) return;
    auto area = getPanel(f.area);
    auto tpl = getPanel(kCellTemplate);
    if (!area) return;
    const size_t n = std::min(f.data.size(), kMaxCells);
    if (f.data.size() > n) rt::trace("[activeDialog] reward cells past", kMaxCells, "dropped:", f.data.size() - n);
    for (size_t i = 0; i < n; ++i) {
        const auto& d = f.data[i];
        std::shared_ptr<AwardBarCell> cell;
        // The family picks the cell class; from here on both kinds are handled through
        // AwardBarCell.
        if (f.liveness)
            cell = LivenessCell::make(tpl);
        else
            cell = RecAwardCell::make(tpl);
        cell->setInfo(d);
        // A threshold far past the maximum places its cell far off the bar, at most at the int's end.
        const double x = w / m * intOf(fieldAt(d, 1)) - CELL_WIDTH / 2 + f.bar->x();
        cell->setPosition(starling::utils::clampToInt32(rt::toInt64Saturated(x)), CELL_Y);
        area->addChild(cell);
        // A second definition of one award replaces the first one's cell.
        auto& slot = f.cells[fieldAt(d, 0)];
        // Looking up a new id creates an empty slot, so a filled one means this id already placed
        // a cell in the area during this loop.
        if (slot) {
            slot->removeFromParent(false);
            slot->dispose();
        }
        slot = cell;
    }
}

void activeDialog::setAwardStates(AwardFamily f, const std::vector<std::string>& res, int awardBegin) {
    // States begin at index 3, so a definition index below 4 leaves no room for any.
    if (awardBegin < 4) return;
    for (size_t i = 3; i < static_cast<size_t>(awardBegin) && i < res.size(); ++i) {
        // "<id>=<state>", the state up to a further "=".
        const std::string_view state = res[i];
        const size_t eq = state.find('=');
        if (eq == std::string_view::npos) continue;
        // Looked up by a view of the reply's text, without making a string, which needs a map
        // whose comparison accepts views. A state for an id without a cell is skipped.
        const auto cell = f.cells.find(state.substr(0, eq));
        if (cell == f.cells.end()) continue;
        const size_t end = state.find('=', eq + 1);
        cell->second->setState(rt::parseIntLenient(state.substr(eq + 1, end == std::string_view::npos ? end : end - eq - 1)));
    }
}

void activeDialog::clearAwardCells(AwardFamily f) {
    // Cells of a window being disposed go with their area; others leave it first.
    for (const auto& [id, cell] : f.cells) {
        if (!disposing_) cell->removeFromParent(false);
        cell->dispose();
    }
    f.cells.clear();
}

// The methods from here to clearRecAwards only choose the family; the work is in the shared
// functions above, so a change there affects both bars.
void activeDialog::showLiveness(const std::vector<std::string>& res) { showAwards(liveness(), res); }
void activeDialog::setLivenessData(const std::vector<std::string>& res, int begin) { setAwardsData(liveness(), res, begin); }
void activeDialog::initLiveness(const std::vector<std::string>& res) { initAwards(liveness(), res); }
void activeDialog::initLivenessCells() { initAwardCells(liveness()); }
void activeDialog::setLivenessStates(const std::vector<std::string>& res, int awardBegin) {
    setAwardStates(liveness(), res, awardBegin);
}
void activeDialog::clearLivenessCells() { clearAwardCells(liveness()); }
void activeDialog::clearLiveness() { clearLivenessCells(); }

void activeDialog::showRecAwards(const std::vector<std::string>& res) { showAwards(recAwards(), res); }
void activeDialog::setRecAwardsData(const std::vector<std::string>& res, int begin) {
    setAwardsData(recAwards(), res, begin);
}
void activeDialog::initRecAwards(const std::vector<std::string>& res) { initAwards(recAwards(), res); }
void activeDialog::initRecAwardCells() { initAwardCells(recAwards()); }
void activeDialog::setRecAwardStates(const std::vector<std::string>& res, int awardBegin) {
    setAwardStates(recAwards(), res, awardBegin);
}
void activeDialog::clearRecAwardCells() { clearAwardCells(recAwards()); }
void activeDialog::clearRecAwards() { clearRecAwardCells(); }

// ---- the recycle page ----

void activeDialog::initRecycle() {
    // The rows come from a fixed table and are built once, so a repeated call neither doubles them
    // nor asks the server again.
    if (!m_recycleItems.empty()) return;
    auto sheet = getTouchSheet(kRecycleSheet);
    auto tpl = getPanel(kRecycleTemplate);
    if (!sheet) return;
    sheet->setCross(false);
    if (const auto& rows = mydb_gamecfg::mydb_recycle_activity_Array) {
        int i = 0;
        for (const auto& row : *rows) {
            if (!row) continue;
            auto el = RecycleActElement::make(tpl);
            el->setInfo(rt::Value(row));
            el->setPosition(RECYCLE_LEFT, i * (RECYCLE_HEIGHT + RECYCLE_VERTICAL) + RECYCLE_TOP);
            sheet->addChild(el);
            m_recycleItems.push_back(el);
            // Counts only rows that were made, so an empty table entry leaves no gap in the
            // column.
            ++i;
        }
    }
    showRecElements();
    // Sent once the rows stand; its answer fills the recycle reward bar through showRecAwards.
    send("meirihuishou", "activeDialog`2,0");
}

void activeDialog::showRecElements() {
    for (const auto& el : m_recycleItems) el->showState();
}

void activeDialog::clearRecycleElments() {
    for (const auto& el : m_recycleItems) {
        if (!disposing_) el->removeFromParent(false);
        el->dispose();
    }
    m_recycleItems.clear();
}

void activeDialog::clearRecycle() {
    clearRecycleElments();
    if (m_cRecycleBgImage) {
        m_cRecycleBgImage->dispose();
        m_cRecycleBgImage.reset();
    }
}

namespace {

// The role's liveness, awards and daily records.
[[maybe_unused]] const bool kJoined = component::SessionScope::join(
    component::Lifetime::Session, "ui::active::activeDialog data", [] {
        // Only static reply data is dropped here; rows and cells belong to the window and go with
        // it. A new static field filled from replies needs its line here too, or one role's
        // records would still be there for the next. The done flag goes back to false, the same
        // answer checkDailyDown gives for empty counts.
        activeDialog::m_livenessData.clear();
        activeDialog::m_recAwardData.clear();
        activeDialog::m_sDailyData.clear();
        activeDialog::m_bDailyIsDown = false;
        activeDialog::m_sTimeStateData.clear();
        activeDialog::m_sTimeOpenData.clear();
    });

}  // namespace

}  // namespace ui::active
