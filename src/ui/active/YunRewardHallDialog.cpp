/*
 * Runs a window with a list of entries and the pages they open, driven by server answers.
 * OnScriptMsg splits an answer into fields and hands them to a page or to the list. The list
 * answer rebuilds the entries through initCells, which passes the chosen one to onCell; that shows
 * the entry's panel and builds its page, which sends its own request and is drawn when the answer
 * arrives. Award lists sit in static maps that outlast the window, while cells, item frames and
 * pictures belong to the window and go in dispose, or earlier when their page is cleared.
 */
#include "ui/active/YunRewardHallDialog.h"

#include <algorithm>
#include <cmath>

#include "component/K3Button.h"
#include "component/K3Label.h"
#include "component/K3Panel.h"
#include "component/K3TouchSheet.h"
#include "component/SessionScope.h"
#include "mydb_gamecfg.h"
#include "rt/Convert.h"
#include "rt/Log.h"
#include "rt/Text.h"
#include "starling/display/Image.h"
#include "starling/utils/AwardFields.h"
#include "starling/utils/BdfManager.h"
#include "starling/utils/ReplyFields.h"
#include "starling/utils/TimeText.h"
#include "starling/utils/PictureLoad.h"
#include "ui/active/YunCalendarCell.h"
#include "ui/active/YunRewardHallCell.h"
#include "ui/active/YunRewardHallLoginCell.h"
#include "ui/control.h"
#include "ui/item/itembox.h"
#include "ui/item/itemboxContainerPanel.h"
#include "ui/lua/LuaScript.h"
#include "ui/tipmsg/setServerGlobalStringMsg.h"

namespace ui::active {

using component::K3Component;
using component::K3Panel;
using starling::utils::BdfManager;
using starling::utils::PictureLoad;

namespace {

// Child ids of the window's layout, passed to getComponent, getButton and getTouchSheet, so they
// have to agree with the layout. The constants ending in Kind further down are something else:
// they are compared with the "id" of a table row.
constexpr int kEntryTemplate = 83;
constexpr int kList = 130;
constexpr int kItemFrame = 23;
// The login page.
constexpr int kLoginCells = 16;
constexpr int kLoginPicture = 17;
constexpr int kLoginAwards = 22;
constexpr int kLoginClaim = 24;
constexpr int kLoginCellTemplate = 25;
constexpr int kLoginKind = 3;
constexpr int kOnLineKind = 2;
constexpr int kWelfareKind = 4;
constexpr int kOutLineExpKind = 5;
constexpr int kActivationKeyKind = 6;
constexpr int kLoginGap = 6;
// The sign-in page.
constexpr int kSignInKind = 1;
constexpr int kSignInButton = 47;
constexpr int kSignInClaim = 48;
constexpr int kCalendar = 57;
constexpr int kCalendarCellTemplate = 49;
constexpr int kMonthDigits = 63;
constexpr int kCountDigits = 62;
constexpr int kSignInAwards = 45;
constexpr int kSignInAwardGap = 16;
constexpr int kCalendarX = 9;
constexpr int kCalendarY = 105;
constexpr int kDigitGap = 27;
constexpr const char* kDigits = "rewardHall_signIn_num";

constexpr const char* kRedTipRoute = "YunRewardHallDialog`12,1";

int toInt(const std::string& text) { return starling::utils::ReplyFields::read32(text, starling::utils::ReplyFields::Rule::Leading); }

// Answers can be shorter than a page expects: an index past the end reads as an empty string
// instead of reaching beyond the vector.
std::string field(const std::vector<std::string>& f, size_t i) { return i < f.size() ? f[i] : std::string(); }

void send(const std::string& function, const std::string& args = "") { lua::LuaScript::sendLuaPack(function, args); }

// The page kind of a table row (0 without one).
int kindOf(const rt::Value& row) {
    if (!row.isObject()) return 0;
    return toInt(row.asObject()->get("id").toString());
}

}  // namespace

void YunRewardHallDialog::LoadokInit() {
    SingletonDialog::LoadokInit();
    needSpaceClose = true;
    if (const auto list = getTouchSheet(kList)) list->setCross(false);
}

void YunRewardHallDialog::dispose() {
    if (isDisposed()) return;
    clearCells();
    clearSignIn();
    clearOnLine();
    clearLogin();
    clearWelfare();
    clearOutLineExp();
    clearActivationKey();
    removeAllJpgOps();
    // The pages are cleared before this loop because clearItems takes the frames of the cells it
    // disposes out of m_itemFrames. The loop disposes whatever frames are still in the map.
    for (const auto& [cell, frame] : m_itemFrames) frame->dispose();
    m_itemFrames.clear();
    SingletonDialog::dispose();
}

// Reads the first argument alone, as "<command>+<field>+...". The handlers get the split fields
// with the command still at index 0, so their own data starts at index 1. Command numbers are not
// page kinds: command 4 fills the login page, whose kind is 3.
void YunRewardHallDialog::OnScriptMsg(const std::vector<std::string>& args) {
    if (args.empty()) return;
    const std::vector<std::string> fields = rt::split(args[0], "+");
    if (fields.empty()) return;
    switch (toInt(fields[0])) {
    case 1:
        setSignInData(fields);
        break;
    case 2:
        showSingInTip();
        showSignIn(fields);
        break;
    case 3:
        showOnLine(fields);
        break;
    case 4:
        showLogin(fields);
        break;
    case 5:
        showWelfare(fields);
        break;
    case 11:
        setOpenCells(fields);
        break;
    case 12:
        showRedTip(fields);
        break;
    default:
        // No command of the hall.
        break;
    }
}

void YunRewardHallDialog::onClose() {
    control::getme()->ClosethisDialog(std::static_pointer_cast<component::K3Dialog>(sharedAs<YunRewardHallDialog>()));
    // Sent after the close, which works because send is a free function that touches no member of
    // the window.
    send("shifouyoujianglingqu", "control`21,1");
}

// ---- the frame ----

void YunRewardHallDialog::showRedTip(const std::vector<std::string>& fields) {
    if (m_cells.empty()) return;
    // The answer is taken as the full picture: dots it doesn't mention must go dark, so they are
    // hidden before the loop lights some again.
    hideRedTip();
    for (size_t i = 1; i < fields.size(); ++i) {
        const size_t eq = fields[i].find('=');
        const std::string award = fields[i].substr(0, eq);
        const rt::Value row = mydb_gamecfg::mydb_rewardHall_getByAwardId(toInt(award));
        if (!row.isObject()) continue;
        if (eq != std::string::npos && fields[i].substr(eq + 1) == "0") continue;
        const auto it = m_cells.find(toInt(row.asObject()->get("serId").toString()));
        if (it != m_cells.end()) it->second->showTip(true);
    }
}

void YunRewardHallDialog::hideRedTip() {
    for (const auto& [key, cell] : m_cells) cell->showTip(false);
}

// Asks the server again for the data of the open page; the answer comes back through OnScriptMsg
// and redraws it. The literals 1 to 4 equal the Kind constants from sign-in to welfare. The
// remaining kinds send nothing here.
void YunRewardHallDialog::refreshCurAct() {
    if (!m_cCurCell) return;
    switch (m_cCurCell->getIndex()) {
    case 1:
        send("QianDao_QianDaoData");
        send("QianDao_DaKai");
        break;
    case 2:
        send("zaixiangjiangli_minbandakai,0");
        break;
    case 3:
        send("leijidenglu_minbandakai,0");
        break;
    case 4:
        send("kqqd_zhizunhaoli_sys", "YunRewardHallDialog`5,0");
        break;
    default:
        break;
    }
}

void YunRewardHallDialog::setOpenCells(const std::vector<std::string>& fields) {
    s_openCells.clear();
    for (size_t i = 1; i < fields.size(); ++i) s_openCells.push_back(toInt(fields[i]));
    // The sort is by page kind, not by key. Being stable, it keeps the server's order among keys
    // whose rows have the same kind.
    std::stable_sort(s_openCells.begin(), s_openCells.end(), compareId);
    initCells();
}

// Keys without a table row sort behind those with one. Two such keys compare as equal, since the
// first test already returns false; that keeps the ordering strict, as std::stable_sort requires.
bool YunRewardHallDialog::compareId(int a, int b) {
    const rt::Value ra = mydb_gamecfg::mydb_rewardHall_getBySerId(a);
    const rt::Value rb = mydb_gamecfg::mydb_rewardHall_getBySerId(b);
    if (!ra.isObject()) return false;
    if (!rb.isObject()) return true;
    return kindOf(ra) < kindOf(rb);
}

// Rebuilds the entries from s_openCells and selects one of them. An empty key list returns at once
// and leaves the present entries and page standing.
void YunRewardHallDialog::initCells() {
    if (s_openCells.empty()) return;
    int keep = -1;
    if (m_cCurCell) {
        // The key has to be read before resetCurCell drops the pointer. It is the key that
        // survives the rebuild, not the cell: the new cell for it is another object, so onCell
        // below does not take it for the current one and shows its page again.
        keep = m_cCurCell->getSerKey();
        resetCurCell();
    }
    clearCells();
    const auto tpl = getComponent(kEntryTemplate);
    const auto list = getTouchSheet(kList);
    for (size_t i = 0; i < s_openCells.size(); ++i) {
        const int key = s_openCells[i];
        const rt::Value row = mydb_gamecfg::mydb_rewardHall_getBySerId(key);
        if (!row.isObject() || !tpl) continue;
        auto cell = std::make_shared<YunRewardHallCell>(tpl);
        cell->setInfo(row, rt::fn(this, [this](const std::shared_ptr<YunRewardHallCell>& c) { onCell(c); }));
        cell->setX(0);
        // The position follows the index in s_openCells, not the number of cells made. If the
        // second of three keys has no row, the third entry still stands at 2 * ROW_HEIGHT.
        cell->setY(static_cast<double>(i) * ROW_HEIGHT);
        if (list) list->addChild(cell);
        // A repeated key replaces the first one's entry.
        auto& slot = m_cells[key];
        if (slot) {
            slot->removeFromParent(false);
            slot->dispose();
        }
        slot = cell;
    }
    std::shared_ptr<YunRewardHallCell> chosen;
    // The entry open before the rebuild wins if its key is still listed, so a new list from the
    // server does not throw the player back to the first page.
    if (keep != -1 && m_cells.contains(keep)) {
        chosen = m_cells.at(keep);
    } else if (const auto first = m_cells.find(s_openCells.front()); first != m_cells.end()) {
        chosen = first->second;
    } else {
        // The first key has no row: the first entry there is.
        for (const int key : s_openCells)
            if (const auto it = m_cells.find(key); it != m_cells.end()) {
                chosen = it->second;
                break;
            }
    }
    if (chosen) onCell(chosen);
    // Has to follow the rebuild, because it decides by m_cells which kinds still have an entry.
    removeUnusedActs();
    // The new cells start with their dots hidden, so the dots must be asked for again.
    sendRedTipRequest();
}

void YunRewardHallDialog::clearCells() {
    for (const auto& [key, cell] : m_cells) cell->dispose();
    m_cells.clear();
}

void YunRewardHallDialog::onCell(const std::shared_ptr<YunRewardHallCell>& cell) {
    if (!cell) return;
    cell->setIsSelected(true);
    // The current entry is marked selected once more, but its page is neither rebuilt nor
    // requested again.
    if (cell == m_cCurCell) return;
    // The old panel is hidden before the new one is shown. The other way round, two entries
    // sharing a panel id would end with that panel hidden.
    resetCurCell();
    m_cCurCell = cell;
    showPagePanel(cell->getPanelId(), true);
    switch (cell->getIndex()) {
    case kSignInKind:
        initSignIn();
        break;
    case kOnLineKind:
        initOnLine();
        break;
    case kLoginKind:
        initLogin();
        break;
    case kWelfareKind:
        initWelfare();
        break;
    case kOutLineExpKind:
        initOutLineExp();
        break;
    case kActivationKeyKind:
        initActivationKey();
        break;
    default:
        break;
    }
}

void YunRewardHallDialog::resetCurCell() {
    if (!m_cCurCell) return;
    m_cCurCell->setIsSelected(false);
    showPagePanel(m_cCurCell->getPanelId(), false);
    m_cCurCell.reset();
}

// Frees the pages whose kind has lost its entries. It walks the whole table rather than the open
// keys, since a kind that is no longer open could not be found from those.
void YunRewardHallDialog::removeUnusedActs() {
    const auto& rows = mydb_gamecfg::mydb_rewardHall_serId_map;
    if (!rows) return;
    // A kind is cleared only when none of its rows has an entry: two rows of one kind with one
    // of them open keep the page.
    std::map<int, bool> open;
    rows->eachValue([&](const rt::Value& row) {
        if (!row.isObject()) return;
        const int kind = kindOf(row);
        const bool listed = m_cells.contains(toInt(row.asObject()->get("serId").toString()));
        // Collects per kind whether some row is listed. With rows 7 and 8 of one kind and 8 alone
        // in m_cells, the first gives false and the second true, so the kind stays open in
        // whichever order they come.
        open[kind] = open[kind] || listed;
    });
    for (const auto& [kind, listed] : open)
        if (!listed) removeUnusedActByKey(kind);
}

void YunRewardHallDialog::removeUnusedActByKey(int kind) {
    if (kind == kSignInKind) clearSignIn();
    if (kind == kOnLineKind) clearOnLine();
    if (kind == kLoginKind) clearLogin();
    if (kind == kWelfareKind) clearWelfare();
    if (kind == kOutLineExpKind) clearOutLineExp();
    if (kind == kActivationKeyKind) clearActivationKey();
    // Pictures are booked under the page kind, as onLoginCell does with kLoginKind, so the same
    // number releases them.
    removeJpgOpsByKey(kind);
}

void YunRewardHallDialog::showPagePanel(int panelId, bool show) {
    if (const auto panel = getComponent(panelId)) panel->setVisible(show);
}

void YunRewardHallDialog::sendRedTipRequest() { send("shifouyoujianglingqu", kRedTipRoute); }

// ---- the sign-in page ----

void YunRewardHallDialog::initSignIn() {
    // Existing calendar cells mean the page is built. Coming back to it then adds no listeners and
    // sends no request.
    if (!m_calendarCells.empty()) return;
    if (const auto b = getButton(kSignInButton)) b->addActionListener(rt::fn(this, &YunRewardHallDialog::onSignIn));
    if (const auto b = getButton(kSignInClaim)) b->addActionListener(rt::fn(this, &YunRewardHallDialog::onGetSignInAward));
    initCalendarCells();
    initAwardTabs();
    // Requested after the cells are made, because showCalendar draws nothing without them. The
    // first answer carries the signed days and the second paints them, so the days are asked for
    // first.
    send("QianDao_QianDaoData");
    send("QianDao_DaKai");
}

void YunRewardHallDialog::initCalendarCells() {
    const auto tpl = getComponent(kCalendarCellTemplate);
    const auto parent = getComponent(kCalendar);
    for (int r = 0; r < MAX_ROW; ++r) {
        auto& row = m_calendarCells.emplace_back();
        for (int c = 0; c < MAX_COL; ++c) {
            auto cell = std::make_shared<YunCalendarCell>(tpl);
            cell->setX(kCalendarX + (CALENDAR_CELL_WIDTH + HORIZONTAL_GAP) * c);
            cell->setY(kCalendarY + (CALENDAR_CELL_HEIGTH + VERTICAL_GAP) * r);
            row[static_cast<size_t>(c)] = cell;
            if (parent) parent->addChild(cell);
        }
    }
}

void YunRewardHallDialog::initAwardTabs() {
    // TAB_DAYNUM maps a tab's button id to its day count, both as text; DAYNUM_TAB is searched the
    // other way, from day count to button id.
    for (const auto& [id, days] : TAB_DAYNUM)
        if (const auto tab = getButton(toInt(id))) tab->addActionListener(rt::fn(this, &YunRewardHallDialog::onAwardTab));
}

// Takes the page back to its unbuilt state. Emptying m_calendarCells is what lets initSignIn build
// it again, and the award items are disposed together with their frames.
void YunRewardHallDialog::clearSignIn() {
    m_signInData.clear();
    m_signInAwardsState.clear();
    for (const auto& row : m_calendarCells)
        for (const auto& cell : row) {
            cell->removeFromParent(false);
            cell->dispose();
        }
    m_calendarCells.clear();
    m_dayCells = noDayCells();
    clearItems(m_signInAwardItems, true);
    // A page built again draws its month and its first due tab from the next answer.
    m_dDate.reset();
    if (m_cCurAwardTab) m_cCurAwardTab->setSelected(false);
    m_cCurAwardTab.reset();
}

// Stores the signed days as text and draws nothing; showHaveSignIn reads them when the page is
// painted. An empty first field means that no day is signed. The same test covers an answer
// without fields, so begin() + 1 below is within the vector.
void YunRewardHallDialog::setSignInData(const std::vector<std::string>& fields) {
    m_signInData.clear();
    if (field(fields, 1).empty()) return;
    m_signInData.assign(fields.begin() + 1, fields.end());
}

// onSignIn raises the flag and the next page answer uses it up here. The tip therefore follows a
// press of the button and not an answer that merely opens or refreshes the page.
void YunRewardHallDialog::showSingInTip() {
    if (!m_bHaveSignin) return;
    m_bHaveSignin = false;
    tipmsg::setServerGlobalStringMsg(BdfManager::globalText("system", 23), 6,
                                     std::static_pointer_cast<component::K3Dialog>(sharedAs<YunRewardHallDialog>()));
    sendRedTipRequest();
}

// Field layout: 1 to 3 are year, month and day, 4 the number shown in the count digits, 5 the flag
// of the sign-in button, from 6 the tab states, and from begin on the award lists. An answer
// without award lists keeps those stored before.
void YunRewardHallDialog::showSignIn(const std::vector<std::string>& fields) {
    const double year = rt::stringToNumber(field(fields, 1));
    const double month = rt::stringToNumber(field(fields, 2));
    const double day = rt::stringToNumber(field(fields, 3));
    // A date that is no calendar day leaves the month and its marks as they are.
    if (calendarDay(year, month, day)) {
        // showCalendar comes first: it sets m_dDate and m_dayCells, through which showHaveSignIn
        // finds the cell of a signed day.
        showCalendar(year, month, day);
        showHaveSignIn();
    }
    const int begin = getAwardBegin(fields);
    // The lists are stored before the tabs are handled, because showAwardTabs presses a tab and
    // onAwardTab then shows the awards from s_signInAwardsData.
    if (begin < static_cast<int>(fields.size())) setSignInAwardsData(fields, begin);
    showAwardTabs(fields, begin);
    setTexNumber(field(fields, 4), getComponent(kCountDigits), kDigits, kDigitGap);
    setSignInState(toInt(field(fields, 5)));
}

int YunRewardHallDialog::monthLength(double year, int month) {
    static constexpr int kLengths[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12) return 0;
    // Gregorian leap rule: 2024 and 2000 have 29 days in February, 1900 has 28. The year stays a
    // double, hence fmod.
    const bool leap = (std::fmod(year, 4) == 0 && std::fmod(year, 100) != 0) || std::fmod(year, 400) == 0;
    return month == 2 && leap ? 29 : kLengths[month - 1];
}

// Checks the three numbers and turns them into a date at midnight UTC. Fractions, NaN and days
// beyond the month's end, such as 30 February, give nullopt.
std::optional<rt::Date> YunRewardHallDialog::calendarDay(double year, double month, double day) {
    if (!std::isfinite(year) || year != std::floor(year) || std::fabs(year) > 300000) return std::nullopt;
    if (!(month >= 1 && month <= 12) || month != std::floor(month)) return std::nullopt;
    // The month was checked just above, so the cast is within range. The negated comparison also
    // turns NaN away, which a plain "day < 1" would let pass.
    if (!(day >= 1 && day <= monthLength(year, static_cast<int>(month))) || day != std::floor(day)) return std::nullopt;
    // Days since 1970-01-01 of the proleptic civil calendar: no zone, no clock.
    const auto y0 = static_cast<long long>(year) - (month <= 2 ? 1 : 0);
    // The year starts in March here, which puts the leap day at its end, so January and February
    // count to the year before. An era is 400 years or 146097 days; subtracting 399 from a
    // negative year makes the division round down, so yoe stays within 0 to 399.
    const long long era = (y0 >= 0 ? y0 : y0 - 399) / 400;
    const long long yoe = y0 - era * 400;
    const long long m = static_cast<long long>(month);
    const long long doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + static_cast<long long>(day) - 1;
    const long long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // 719468 is the number of days from 1 March of year 0 to 1 January 1970. That date itself
    // gives y0 1969, era 4, yoe 369, doy 306 and doe 135080, and 4 * 146097 + 135080 - 719468 = 0.
    const long long days = era * 146097 + doe - 719468;
    rt::Date date(static_cast<double>(days) * 86400000.0);
    if (!date.valid()) return std::nullopt;
    return date;
}

namespace {

// The row of a day of the month from its weekday: the week of the 1st is row 0 unless the 1st
// is a Sunday or a Monday, when row 0 shows the month before.
int rowOf(int day, int weekday) {
    // Works out l / 7 rounded up, also for negative l. A 15th on weekday 3 gives l = 13 and row 2;
    // the 1st of that month has weekday 3 too, gives l = -1 and lands in row 0. A 1st on weekday 0
    // gives l = 2 and row 1.
    const int l = day - weekday + 1;
    const int q = l >= 0 ? l / 7 : -((-l + 6) / 7);
    return l % 7 == 0 ? l / 7 : q + 1;
}

}  // namespace

void YunRewardHallDialog::showCalendar(double year, double month, double day) {
    if (m_calendarCells.empty()) return;
    const auto date = calendarDay(year, month, day);
    if (!date) return;
    // The same day again changes no cell, so the grid and m_dayCells stay valid as they are. The
    // parts are compared in UTC because calendarDay builds the date without a time zone.
    if (m_dDate && m_dDate->fullYearUTC() == date->fullYearUTC() && m_dDate->monthUTC() == date->monthUTC() &&
        m_dDate->dateUTC() == date->dateUTC())
        return;
    m_dDate = date;
    const int w = date->dayUTC();
    const int m = static_cast<int>(month);
    const int d = static_cast<int>(day);
    setTexNumber((m < 10 ? "0" : "") + std::to_string(m), getComponent(kMonthDigits), kDigits, kDigitGap);
    const int len = monthLength(year, m);
    // The month before January is December with 31 days; monthLength would return 0 for month 0.
    const int prevLen = m == 1 ? 31 : monthLength(year, m - 1);
    const int todayRow = rowOf(d, w);
    m_dayCells = noDayCells();
    for (int r = 0; r < MAX_ROW; ++r)
        for (int c = 0; c < MAX_COL; ++c) {
            // Each cell takes its state from showHaveSignIn, which follows.
            const auto& cell = m_calendarCells[static_cast<size_t>(r)][static_cast<size_t>(c)];
            // Counts from today's cell: seven days per row, one per column. With d = 15, w = 3 and
            // todayRow = 2, row 0 gives -2, -1, 0, 1 and so on: with a previous month of 31 days
            // the first three become 29, 30 and 31, and column 3 is the 1st. At the other end, 33
            // in a month of 31 days is shown as 2.
            const int n = d + 7 * (r - todayRow) + c - w;
            if (n <= 0)
                cell->setDay(prevLen + n, YunCalendarCell::TYPE_PREV);
            else if (n > len)
                cell->setDay(n - len, YunCalendarCell::TYPE_NEXT);
            else {
                cell->setDay(n, YunCalendarCell::TYPE_CUR);
                // Remembers where each day of the month went, as row * MAX_COL + column. Days of
                // the neighbouring months are left out, so a signed 30 can't mark the 30th of the
                // month before.
                m_dayCells[static_cast<size_t>(n)] = r * MAX_COL + c;
            }
            cell->showToday(r == todayRow && c == w);
        }
}

void YunRewardHallDialog::showHaveSignIn() {
    // Each cell takes its final state once, so that a day signed before keeps its look untouched.
    std::array<bool, MAX_ROW * MAX_COL> signedCells{};
    // Signed days arrive as text. Those that dayCell can't place in the month shown are skipped,
    // and a repeated day sets the same mark twice.
    for (const auto& d : m_signInData)
        if (const int at = dayCell(rt::stringToNumber(d)); at >= 0) signedCells[static_cast<size_t>(at)] = true;
    for (size_t r = 0; r < m_calendarCells.size(); ++r)
        for (size_t c = 0; c < MAX_COL; ++c)
            m_calendarCells[r][c]->state(signedCells[r * MAX_COL + c] ? YunCalendarCell::STATE_HAVE
                                                                      : YunCalendarCell::STATE_NOT);
}

void YunRewardHallDialog::clearDateState() {
    for (const auto& row : m_calendarCells)
        for (const auto& cell : row) cell->state(YunCalendarCell::STATE_NOT);
}

void YunRewardHallDialog::setDateState(int state, double day) {
    if (const auto cell = getDateCell(day)) cell->state(state);
}

// Gives the flat cell index of a day in the month shown, or -1 when there is no calendar, no such
// day or no whole number. The upper check keeps the index within the rows actually built.
int YunRewardHallDialog::dayCell(double day) const {
    if (!m_dDate || m_calendarCells.empty()) return -1;
    if (!(day >= 1 && day < static_cast<double>(m_dayCells.size())) || day != std::floor(day)) return -1;
    const int at = m_dayCells[static_cast<size_t>(day)];
    return at >= 0 && at < static_cast<int>(m_calendarCells.size()) * MAX_COL ? at : -1;
}

std::shared_ptr<YunCalendarCell> YunRewardHallDialog::getDateCell(double day) const {
    const int at = dayCell(day);
    if (at < 0) return nullptr;
    // Undoes row * MAX_COL + column: with seven columns, index 17 is row 2, column 3.
    return m_calendarCells[static_cast<size_t>(at / MAX_COL)][static_cast<size_t>(at % MAX_COL)];
}

// Replaces the stored lists, keyed by day count. "5=101=20=1-102=3=0" becomes key "5" with
// "101=20=1" and "102=3=0", so the first award ends up in the same form as the others and
// showItems can read them alike. A day count sent twice keeps the later list.
void YunRewardHallDialog::setSignInAwardsData(const std::vector<std::string>& fields, int begin) {
    s_signInAwardsData.clear();
    for (size_t i = static_cast<size_t>(begin); i < fields.size(); ++i) {
        std::vector<std::string> parts = rt::split(fields[i], "-");
        if (parts.empty()) continue;
        // "<days>=<id>=<count>=<bind>": the day count, then the first award.
        const std::vector<std::string> head = rt::split(parts[0], "=");
        parts[0] = field(head, 1) + "=" + field(head, 2) + "=" + field(head, 3);
        s_signInAwardsData[field(head, 0)] = std::move(parts);
    }
}

// Reads the "<days>=<state>" fields between the fixed ones and the award lists, then presses the
// tab to show. The states must be in m_signInAwardsState before that press, since onAwardTab takes
// the look of the claim button from them.
void YunRewardHallDialog::showAwardTabs(const std::vector<std::string>& fields, int begin) {
    m_signInAwardsState.clear();
    const std::string selected = m_cCurAwardTab ? TAB_DAYNUM.contains(std::to_string(m_cCurAwardTab->ID()))
                                                      ? TAB_DAYNUM.at(std::to_string(m_cCurAwardTab->ID()))
                                                      : std::string()
                                                : std::string();
    std::string candidate;
    for (int i = 6; i < begin && i < static_cast<int>(fields.size()); ++i) {
        const size_t eq = fields[static_cast<size_t>(i)].find('=');
        const std::string days = fields[static_cast<size_t>(i)].substr(0, eq);
        const std::string state = eq == std::string::npos ? std::string() : fields[static_cast<size_t>(i)].substr(eq + 1);
        m_signInAwardsState[days] = state;
        if (toInt(state) != SIGNIN_AWARD_STATE_CAN) continue;
        const bool eligible = !m_cCurAwardTab || rt::stringToNumber(selected) <= rt::stringToNumber(days);
        // Looks for the smallest claimable day count that is not below the selected one. With 5
        // selected and 2 and 10 claimable, 10 is chosen; with 5 claimable as well, 5 stays.
        // Without a selected tab the smallest claimable count wins. The counts are compared as
        // numbers, because as text "10" would come before "2".
        if (eligible && (candidate.empty() || rt::stringToNumber(days) < rt::stringToNumber(candidate))) candidate = days;
    }
    // Nothing claimable at or after the selected tab: that tab is pressed again, which still
    // refreshes its claim button.
    if (candidate.empty()) candidate = m_cCurAwardTab ? selected : "2";
    // A day count without a tab presses nothing.
    const auto tab = DAYNUM_TAB.find(candidate);
    if (tab == DAYNUM_TAB.end()) return;
    if (const auto button = getButton(toInt(tab->second))) button->onClick();
}

void YunRewardHallDialog::onAwardTab(rt::Event& e) {
    const auto tab = e.targetAs<component::K3Button>();
    if (!tab) return;
    tab->setSelected(true);
    const auto days = TAB_DAYNUM.find(std::to_string(tab->ID()));
    const std::string dayCount = days == TAB_DAYNUM.end() ? std::string() : days->second;
    const auto state = m_signInAwardsState.find(dayCount);
    // The claim button is brought up to date before the check for the same tab. After a claim the
    // same tab is pressed again with a new state, and returning earlier would leave the button as
    // it was.
    setSignInGotBtnState(state == m_signInAwardsState.end() ? 0 : toInt(state->second));
    if (tab == m_cCurAwardTab) return;
    if (m_cCurAwardTab) m_cCurAwardTab->setSelected(false);
    m_cCurAwardTab = tab;
    showSignInAwards(dayCount);
}

void YunRewardHallDialog::showSignInAwards(const std::string& dayCount) {
    // With no lists stored at all the row on show is left alone, unlike a single day count missing
    // from the lists, which empties it.
    if (s_signInAwardsData.empty()) return;
    const auto it = s_signInAwardsData.find(dayCount);
    // A day count without an award list shows an empty row.
    static const std::vector<std::string> none;
    if (const auto container = getComponent(kSignInAwards))
        showItems(it == s_signInAwardsData.end() ? none : it->second, container, m_signInAwardItems, kSignInAwardGap);
}

void YunRewardHallDialog::setSignInGotBtnState(int state) {
    const auto btn = getButton(kSignInClaim);
    if (!btn) return;
    const bool can = state == SIGNIN_AWARD_STATE_CAN;
    btn->setTouchable(can);
    // The same look again rebuilds nothing.
    const char* const look = can ? "rewardHall_btn2" : "rewardHall_btnGray2";
    if (btn->m_BgName != look || btn->m_BgStar != "1") btn->setBgImage(look, "1", false);
    const std::string text = BdfManager::globalText("btnText", state == SIGNIN_AWARD_STATE_GOT ? 1 : 12);
    if (btn->text() != text) btn->setText(text);
    btn->setTextColor(can ? COLOR_CAN : COLOR_CANT);
}

// Flag 0 means that signing in is possible; other values turn the button grey and untouchable.
void YunRewardHallDialog::setSignInState(int flag) {
    const auto btn = getButton(kSignInButton);
    if (!btn) return;
    const bool enabled = flag == 0;
    // The look changes only with the state: at first the layout's look stays.
    if (enabled == btn->touchable()) return;
    btn->setTouchable(enabled);
    btn->setBgImage(enabled ? "rewardHall_btn2" : "rewardHall_btnGray2", "1", false);
    btn->setText(BdfManager::globalText("btnText", enabled ? 13 : 14));
    btn->setTextColor(enabled ? COLOR_CAN : COLOR_CANT);
}

void YunRewardHallDialog::onSignIn(rt::Event&) {
    // Noted before sending, so that the answer finds the flag and showSingInTip gives its tip.
    m_bHaveSignin = true;
    send("QianDao_ZengJia");
}

void YunRewardHallDialog::onGetSignInAward(rt::Event&) {
    if (!m_cCurAwardTab) return;
    const auto days = TAB_DAYNUM.find(std::to_string(m_cCurAwardTab->ID()));
    if (days == TAB_DAYNUM.end()) return;
    send("qiandaolingqu," + days->second);
    // A claim can change which entries still have something to collect, so the dots are asked for
    // again.
    sendRedTipRequest();
}

// ---- the login page ----

void YunRewardHallDialog::initLogin() {
    // The cells mark the page as built, as on the sign-in page. The picture is added empty here
    // and filled by onLoginCell once a day is chosen.
    if (!m_loginCells.empty()) return;
    m_cLoginBg = std::make_shared<starling::display::Image>();
    if (const auto holder = getComponent(kLoginPicture)) holder->addChild(m_cLoginBg);
    if (const auto claim = getButton(kLoginClaim)) claim->addActionListener(rt::fn(this, &YunRewardHallDialog::onGetLoginAward));
    initLoginCells();
    send("leijidenglu_minbandakai,0");
}

void YunRewardHallDialog::initLoginCells() {
    const auto tpl = getComponent(kLoginCellTemplate);
    const auto parent = getComponent(kLoginCells);
    // Without the template or the parent no cells are made, and showLogin then stores the award
    // lists but draws nothing.
    if (!tpl || !parent) return;
    for (int d = 1; d <= MAX_LOGIN; ++d) {
        auto cell = std::make_shared<YunRewardHallLoginCell>(tpl);
        cell->setX(LOGIN_CELL_WIDTH * (d - 1) + LOGIN_CELL_BEGIN_X);
        cell->setY(0);
        cell->setOnTouch(rt::fn(this, [this](const std::shared_ptr<YunRewardHallLoginCell>& c) { onLoginCell(c); }));
        // Days count from 1, while m_loginCells counts from 0: day 3 is element 2. The index the
        // cell reports is used as this day throughout the page.
        cell->setInfo(d);
        parent->addChild(cell);
        m_loginCells.push_back(cell);
    }
}

void YunRewardHallDialog::clearLogin() {
    for (const auto& cell : m_loginCells) {
        cell->removeFromParent(false);
        cell->dispose();
    }
    m_loginCells.clear();
    // The selected day went with its cell.
    m_cCruLoginCell.reset();
    // The picture is dropped with the page; onLoginCell tests the pointer before loading, and
    // initLogin makes a new one.
    if (m_cLoginBg) {
        m_cLoginBg->removeFromParent(false);
        m_cLoginBg->dispose();
        m_cLoginBg.reset();
    }
    clearItems(m_loginItems, true);
}

void YunRewardHallDialog::showLogin(const std::vector<std::string>& data) {
    const int begin = getAwardBegin(data);
    if (begin < static_cast<int>(data.size())) setLoginAwardsData(data, begin);
    // A page not built yet has no cells to show: only the award lists change.
    if (m_loginCells.empty()) return;
    showLoginCells(data, begin);
}

// Replaces the stored lists, keyed by the day as text. "3-101=20=1-102=3" becomes key "3" with
// "101=20=1" and "102=3". Unlike the sign-in lists, the day is a piece of its own, so it is simply
// taken off the front.
void YunRewardHallDialog::setLoginAwardsData(const std::vector<std::string>& data, int begin) {
    s_loginAwardsData.clear();
    for (size_t i = static_cast<size_t>(begin); i < data.size(); ++i) {
        std::vector<std::string> pieces = rt::split(data[i], "-");
        if (pieces.empty()) continue;
        const std::string day = pieces.front();
        pieces.erase(pieces.begin());
        s_loginAwardsData[day] = std::move(pieces);
    }
}

// States start at field 2, so field i belongs to element i - 2 and day i - 1: field 4 is the state
// of day 3. Updates the cells and then selects a day.
void YunRewardHallDialog::showLoginCells(const std::vector<std::string>& data, int begin) {
    int chosen = -1;
    // Seven states at most: states past the seventh day have no cell.
    for (int i = 2; i < begin && i - 2 < static_cast<int>(m_loginCells.size()); ++i) {
        const int st = toInt(data[static_cast<size_t>(i)]);
        m_loginCells[static_cast<size_t>(i - 2)]->setState(st);
        // The first claimable day not before the selected one is taken: with day 3 selected and
        // days 2 and 5 claimable, day 5 opens. After a claim the selection thus moves forward, not
        // back.
        if (chosen == -1 && st == YunRewardHallLoginCell::STATE_CAN &&
            (!m_cCruLoginCell || m_cCruLoginCell->getIndex() <= i - 1))
            chosen = i - 1;
    }
    if (chosen == -1)
        chosen = m_cCruLoginCell ? m_cCruLoginCell->getIndex() : std::clamp(toInt(field(data, 1)), 1, MAX_LOGIN);
    if (chosen >= 1 && chosen <= static_cast<int>(m_loginCells.size())) onLoginCell(m_loginCells[static_cast<size_t>(chosen - 1)]);
}

void YunRewardHallDialog::onLoginCell(const std::shared_ptr<YunRewardHallLoginCell>& cell) {
    if (!cell) return;
    cell->setIsSelected(true);
    // Runs even when the cell is already selected, because showLoginCells comes through here after
    // each state update and the claim button must follow the new state.
    setLoginGotBtnState(cell->state());
    if (cell == m_cCruLoginCell) return;
    if (m_cCruLoginCell) m_cCruLoginCell->setIsSelected(false);
    m_cCruLoginCell = cell;
    // Booked under kLoginKind, so that removeUnusedActByKey can release the day pictures together
    // with the page.
    if (m_cLoginBg) loadJpgOp(m_cLoginBg, "loginBg_" + std::to_string(cell->getIndex()), kLoginKind, kPictureFolder);
    showLoginAwards(cell->getIndex());
}

void YunRewardHallDialog::showLoginAwards(int day) {
    const auto it = s_loginAwardsData.find(std::to_string(day));
    // A day without an award list shows an empty row.
    static const std::vector<std::string> none;
    if (const auto container = getComponent(kLoginAwards))
        showItems(it == s_loginAwardsData.end() ? none : it->second, container, m_loginItems, kLoginGap);
}

void YunRewardHallDialog::setLoginGotBtnState(int state) {
    const auto btn = getButton(kLoginClaim);
    if (!btn) return;
    const bool can = state == YunRewardHallLoginCell::STATE_CAN;
    btn->setTouchable(can);
    btn->setBgImage(can ? "rewardHall_btn1" : "rewardHall_btnGray1", "1", false);
    btn->setText(BdfManager::globalText("btnText", state == YunRewardHallLoginCell::STATE_GOT ? 1 : 12));
    btn->setTextColor(can ? 0xFFFFCC : 0x999999);
}

void YunRewardHallDialog::onGetLoginAward(rt::Event&) {
    if (!m_cCruLoginCell) return;
    // The selected day goes into the argument, where opening the page sends 0.
    send("leijidenglu_minbandakai," + std::to_string(m_cCruLoginCell->getIndex()));
    sendRedTipRequest();
}

// ---- shared by the pages ----

void YunRewardHallDialog::showItems(const std::vector<std::string>& list, const std::shared_ptr<K3Component>& container,
                                    Cells& cells, int gap) {
    if (!container) return;
    // The frames and the cells stay for the next list: what is shown again stays where it is
    // (putting a cell or a frame in again would hand the atlas down its tree once more), what is
    // not is only taken off.
    growPool(list, cells);
    // Collects the frames that belong in the container. They are compared with its present
    // children at the end, so a frame that stays is not taken out and put back.
    std::vector<std::shared_ptr<K3Panel>> shown;
    shown.reserve(cells.size());
    for (size_t i = 0; i < cells.size(); ++i) {
        // Goes over the whole pool, not just the list, so that cells left from a longer list are
        // taken off as well.
        const auto& cell = cells[i];
        const std::string_view award = i < list.size() ? std::string_view(list[i]) : std::string_view();
        const size_t first = award.find('=');
        const auto frame = frameOf(cell);
        if (first == std::string_view::npos) {
            // An empty slot, or a cell of the pool beyond the list.
            cell->removeFromParent(false);
            continue;
        }
        // "<id>=<count>[=<bind>]": the fields read in place.
        const size_t second = award.find('=', first + 1);
        // For "101=20=1" first is 3 and second is 6, which gives count "20" and bind "1". With
        // "101=20" there is no second "=", so the count runs to the end and bind is empty. A
        // further "=" would end bind.
        const std::string_view count = award.substr(first + 1, second == std::string_view::npos ? std::string_view::npos : second - first - 1);
        const std::string_view bind =
            second == std::string_view::npos ? std::string_view() : award.substr(second + 1, award.find('=', second + 1) - second - 1);
        cell->setItemIdandCount(rt::parseIntLenient(award.substr(0, first), 10), rt::parseIntLenient(count, 10), 0, 0,
                                rt::parseIntLenient(bind, 10));
        if (cell->parent() != frame.get()) frame->addChild(cell);
        // The place follows the index in the list, so an empty slot leaves its gap: the item at
        // index 2 stands two steps to the right whether or not index 1 holds one.
        if (const double x = static_cast<double>(gap + item::itembox::ITEM_WIDTH) * static_cast<double>(i); frame->x() != x)
            frame->setX(x);
        shown.push_back(frame);
    }
    // Backwards, since a removal shifts the children behind it and would make a forward loop skip
    // one. The children are detached without being disposed, because the pool and m_itemFrames go
    // on using them.
    for (int i = container->numChildren() - 1; i >= 0; --i)
        if (const auto child = container->getChildAt(i).get();
            std::none_of(shown.begin(), shown.end(), [&](const auto& f) { return f.get() == child; }))
            container->removeChildAt(i, false);
    for (const auto& frame : shown)
        if (frame->parent() != container.get()) container->addChild(frame);
}

// The pool grows to the length of the list and does not shrink here; showItems deals with the
// surplus.
void YunRewardHallDialog::growPool(const std::vector<std::string>& list, Cells& cells) {
    while (cells.size() < list.size()) {
        auto cell = std::make_shared<item::itembox>(item::itemboxContainerPanel::TYPE_RAPE);
        cell->isShowOpera = false;
        cells.push_back(cell);
    }
}

// Makes the frame of a cell on first demand and returns the same one afterwards. The map is keyed
// by the cell's address, so an entry must not outlive its cell: a later cell at that address would
// inherit the old frame.
std::shared_ptr<K3Panel> YunRewardHallDialog::frameOf(const std::shared_ptr<item::itembox>& cell) {
    auto& frame = m_itemFrames[cell.get()];
    if (!frame) {
        frame = std::make_shared<K3Panel>();
        if (const auto tpl = getComponent(kItemFrame)) frame->clone(tpl);
        frame->setY(0);
    }
    return frame;
}

void YunRewardHallDialog::initItems(const std::vector<std::string>& list, Cells& cells) {
    clearItems(cells, false);
    growPool(list, cells);
}

// With dispose false the cells come off their frames and remain in the pool for reuse. With
// dispose true the cells and their frames are disposed and the pool is emptied.
void YunRewardHallDialog::clearItems(Cells& cells, bool dispose) {
    for (const auto& c : cells) {
        c->removeFromParent(false);
        if (!dispose) continue;
        c->dispose();
        if (const auto it = m_itemFrames.find(c.get()); it != m_itemFrames.end()) {
            it->second->removeFromParent(false);
            it->second->dispose();
            // Erased along with the cell, which keeps stale addresses out of the map and spares
            // dispose from handling this frame again.
            m_itemFrames.erase(it);
        }
    }
    if (dispose) cells.clear();
}

// Both pages read the result as the index of the first award list. An index at or past the end of
// the fields means that the answer has none.
int YunRewardHallDialog::getAwardBegin(const std::vector<std::string>& fields) {
    return static_cast<int>(starling::utils::awardBegin(fields));
}

void YunRewardHallDialog::setTexNumber(const std::string& digits, const std::shared_ptr<K3Component>& container,
                                       const std::string& prefix, int gap) {
    if (!container) return;
    // The digit panels shown stay and are relabelled only where their digit changed; the
    // panels left over go.
    int used = 0;
    for (size_t i = 0; i < digits.size(); ++i) {
        const char c = digits[i];
        // Only the digits have pictures; any other character keeps its place.
        if (c < '0' || c > '9') continue;
        // A child that is no K3Panel also yields null here. A new panel is then inserted in front
        // of it, and the old child moves back to where the last loop removes it.
        auto digit = used < container->numChildren() ? std::dynamic_pointer_cast<K3Panel>(container->getChildAt(used)) : nullptr;
        if (!digit) {
            digit = std::make_shared<K3Panel>();
            container->addChildAt(digit, used);
        }
        const std::string name = prefix + c;
        if (digit->m_BgName != name || digit->m_BgStar != "1") digit->setBgImage(name, "1", false);
        // The place comes from the position in the text, not from the number of panels: with gap
        // 27, "1-2" puts its digits at 0 and 54, and "07" at 0 and 27.
        digit->setX(static_cast<double>(gap) * static_cast<double>(i));
        ++used;
    }
    while (container->numChildren() > used) container->removeChildAt(used, true);
}

std::string YunRewardHallDialog::formatTime(double seconds) {
    using starling::utils::TimeText;
    // Written as a negation so that NaN gives an empty text too, as zero and negative times do.
    if (!(seconds > 0)) return {};
    // Server text may carry any number: past about 285 million years the hours stop growing.
    const std::string h = BdfManager::globalText("system", 27), m = BdfManager::globalText("system", 26),
                      s = BdfManager::globalText("system", 25);
    // The cap of 9.0e15 lies just below 2^53, up to which a double still holds whole seconds
    // exactly.
    return TimeText::units(TimeText::wholeSeconds(std::fmin(seconds, 9.0e15)), {h, m, s}, TimeText::Drop::Zeros);
}

void YunRewardHallDialog::loadJpgOp(const std::shared_ptr<starling::display::Image>& image, const std::string& name,
                                    int key, const std::string& folder) {
    if (!image) return;
    // Booked for the page until it or the window goes; a picture arriving after that is released.
    // The page's image may have gone meanwhile (the page cleared): the picture is only recorded,
    // and goes with the page's other pictures.
    PictureLoad::load(*this, m_loadedOps, key, name, folder, {PictureLoad::into(image), PictureLoad::Fit::Picture});
}

void YunRewardHallDialog::removeAllJpgOps() { PictureLoad::releaseAll(*this, m_loadedOps); }

void YunRewardHallDialog::removeJpgOpsByKey(int key) { PictureLoad::release(*this, m_loadedOps, key); }

namespace {

// The role's offline experience, online, login and sign-in awards: they outlive the window, not
// the role.
[[maybe_unused]] const bool kJoined = component::SessionScope::join(
    component::Lifetime::Session, "ui::active::YunRewardHallDialog data", [] {
        // The four maps are static, so they can be emptied with no window open. Without this the
        // next role could be shown the lists of the one before until its own answers arrive.
        YunRewardHallDialog::s_outLineExpSerData.clear();
        YunRewardHallDialog::s_onLineAwardsData.clear();
        YunRewardHallDialog::s_loginAwardsData.clear();
        YunRewardHallDialog::s_signInAwardsData.clear();
    });

}  // namespace

}  // namespace ui::active
