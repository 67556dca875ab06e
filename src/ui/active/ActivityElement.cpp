/*
 * Builds and runs one row of the activity list, and holds the static functions that turn a table
 * record into travel or an opened window. make copies the template and binds the controls,
 * setTblData fills in the record, and setDailyTime or setState then decides between join button
 * and status text. The record in m_data is read again for each decision, so it has to be set
 * before the state. Clicks go two ways: onJoin enters the activity, while onElement opens the
 * detail window for the rest of the row.
 */
#include "ui/active/ActivityElement.h"

#include <algorithm>

#include "Game.h"
#include "component/K3Button.h"
#include "component/K3Label.h"
#include "creatures/MainPlayer.h"
#include "rt/Convert.h"
#include "rt/Error.h"
#include "rt/Log.h"
#include "rt/Text.h"
#include "starling/events/Event.h"
#include "starling/utils/BdfManager.h"
#include "starling/utils/ReplyFields.h"
#include "ui/active/ActivityDetailDialog.h"
#include "ui/active/activeDialog.h"
#include "ui/alertdialogmanager.h"
#include "ui/bossChallenge/bossChallengeDialog.h"
#include "ui/control.h"
#include "ui/item/itembox.h"
#include "ui/lua/LuaScript.h"

namespace ui::active {

using component::K3Button;
using component::K3Label;
using starling::utils::BdfManager;

namespace {

constexpr const char* kLayout = "activeDialog";

std::string systemText(int n) { return BdfManager::globalText("system", n); }

int intOf(const std::string& s) { return starling::utils::ReplyFields::read32(s, starling::utils::ReplyFields::Rule::Lenient); }

int clockOf(const rt::Date& d) { return d.hours() * 60 + d.minutes(); }

// Finds a control of the row by id and type, or throws. The message tells a control of another
// kind from one that is absent, which getTyped alone cannot do.
template <class T>
std::shared_ptr<T> needIn(const component::K3Panel& row, int id, const char* kind) {
    auto c = row.getTyped<T>(id);
    if (!c)
        throw rt::Error(std::string("layout \"") + kLayout + "\": the activity row's control " + std::to_string(id) +
                        (row.getComponent(id) ? " is not a " : " is missing, a ") + kind + " is needed");
    return c;
}

std::shared_ptr<K3Label> uiLabel(const component::K3Panel& row, int id) {
    auto l = needIn<K3Label>(row, id, "label");
    l->setAutoSize("horizontal");
    l->setHAlign("left");
    return l;
}

void alertFailure() { alertdialogmanager::setAlertDialog(nullptr, systemText(213)); }

}  // namespace

// A value that is not a record, a missing field and a null field all read as "", so callers need a
// single empty() test for all of them.
std::string ActivityElement::field(const rt::Value& row, const char* name) {
    if (!row.isObject()) return "";
    const rt::Value v = row.get(name);
    return v.isNullish() ? std::string() : v.toString();
}

// "9:30" gives 9 * 60 + 30 = 570, and "9" without minutes gives 540.
int ActivityElement::clockMinutes(const std::string& hm) {
    const auto parts = rt::split(hm, ":");
    return intOf(parts[0]) * 60 + (parts.size() > 1 ? intOf(parts[1]) : 0);
}

std::shared_ptr<ActivityElement> ActivityElement::make(const std::shared_ptr<component::K3Component>& panel, int type) {
    auto row = std::make_shared<ActivityElement>();
    row->build(panel, type);
    return row;
}

void ActivityElement::build(const std::shared_ptr<component::K3Component>& panel, int type) {
    if (!panel) throw rt::Error(std::string("layout \"") + kLayout + "\": the activity row's template is missing");
    // The copy comes first, because the lookups below search this row and not the template.
    clone(panel);
    setVisible(true);
    m_nType = type;
    m_cNameLabel = uiLabel(*this, kName);
    m_cTimeLabel = uiLabel(*this, kTime);
    m_cLivenessLabel = uiLabel(*this, kLiveness);
    m_cInvalidLabel = uiLabel(*this, kStatus);
    needIn<component::K3Panel>(*this, kIconHolder, "panel");
    m_cJoinBtn = needIn<K3Button>(*this, kJoin, "button");
    m_cJoinBtn->addActionListener(rt::fn(this, &ActivityElement::onJoin));
    // Hidden until setState finds the row open.
    m_cJoinBtn->setVisible(false);
    m_cJoinBtn->setFgImage("active_join", "1,21");
    addEventListener(starling::events::Event::TRIGGERED, rt::fn(this, &ActivityElement::onElement));
}

void ActivityElement::setTblData(const rt::Value& obj) {
    if (!obj.isObject()) return;
    m_data = obj;
    const std::string icon = field(obj, "icon");
    if (!icon.empty()) {
        // The box is made once and reused when the row gets another record.
        if (!m_cItem) m_cItem = std::make_shared<ui::item::itembox>();
        m_cItem->setItemIdandCount(intOf(icon), 1, 0, 0, 0);
        m_cItem->setHideEffect(true);
        m_cItem->isShowTip = false;
        getPanel(kIconHolder)->addChild(m_cItem);
    }
    m_cNameLabel->setText(field(obj, "name"));
    m_cLivenessLabel->setText(field(obj, "liveness"));
    if (m_nType == TYPE_TIME) {
        m_cTimeLabel->setText(systemText(10));
        m_startTimes.clear();
        const std::string starts = field(obj, "startTime");
        if (!starts.empty()) m_startTimes = rt::split(starts, "#");
        // getTimeNext and getTimeStart walk this list and rely on ascending clock times. Sorting
        // the texts themselves would put "10:00" before "9:30". Equal times keep their order from
        // the table.
        std::stable_sort(m_startTimes.begin(), m_startTimes.end(),
                         [](const std::string& a, const std::string& b) { return clockMinutes(a) < clockMinutes(b); });
    }
}

void ActivityElement::setDailyTime(const std::string& nowTime) {
    const std::string time = field(m_data, "time");
    // Without a count or a limit the row counts as over, and the time label keeps its text.
    if (nowTime.empty() || time.empty()) {
        setState(STATE_OVER);
        return;
    }
    const int total = intOf(time);
    const int done = intOf(nowTime);
    // Widened before subtracting, so that a negative count cannot overflow int. With a limit of 5,
    // 2 done shows "3/5" and is open, 5 done shows "0/5" and is over, and 7 done also shows 0
    // rather than a negative number.
    const long long left = static_cast<long long>(total) - done;
    m_cTimeLabel->setText(std::to_string(left < 1 ? 0 : left) + "/" + time);
    setState(done < total ? STATE_OPEN : STATE_OVER);
}

std::string ActivityElement::dailyTime() const {
    // Read back from the label, so the detail window shows the same text as the row.
    return m_nType == TYPE_DAILY && m_cTimeLabel ? m_cTimeLabel->text() : std::string();
}

// Turns an open state into STATE_LEVEL when the player falls short; otherwise it leaves the state
// alone. It writes m_nState directly, because setState calls it and goes on to draw whatever state
// results. An empty or "0" level means no limit, and a limit type other than "1" or "2" restricts
// nobody.
void ActivityElement::checkLevel() {
    const std::string level = field(m_data, "level");
    if (level.empty() || level == "0") return;
    std::string limitType = field(m_data, "limitType");
    if (limitType.empty()) limitType = "1";
    const auto& me = Game::mainPlayer();
    // With no player present, all levels read as 0.
    const int myLevel = me ? me->m_nLevel() : 0;
    if (limitType == "1") {
        if (myLevel >= intOf(level)) return;
        // VIP players get a second, separate threshold. With level 50 and vipLevel 30, a level 40
        // player is refused without VIP but let in with it, and a level 20 VIP is still refused.
        // An empty or "0" vipLevel lets every VIP in.
        if ((me ? me->m_nVipLevel() : 0) < 1) {
            m_nState = STATE_LEVEL;
            return;
        }
        const std::string vip = field(m_data, "vipLevel");
        if (vip.empty() || vip == "0") return;
        if (myLevel < intOf(vip)) m_nState = STATE_LEVEL;
    } else if (limitType == "2") {
        if ((me ? me->ZSlevel() : 0) < intOf(level)) m_nState = STATE_LEVEL;
    }
}

// Sets the state and redraws the right end of the row. Both controls are hidden first, so at most
// one is shown afterwards whatever the row showed before. The state kept can differ from the one
// passed, since checkLevel may lower an open row. A timed row that is over needs curDate for its
// text to be chosen.
void ActivityElement::setState(int theState, const std::optional<rt::Date>& curDate) {
    m_nState = theState;
    if (m_nState == STATE_OPEN) checkLevel();
    m_cJoinBtn->setVisible(false);
    m_cInvalidLabel->setVisible(false);
    m_cInvalidLabel->setTextColor(kGrey);
    if (m_nState == STATE_OPEN) {
        // An open activity with enterType "0" has no way in through enterActivity, so it gets a
        // green text in place of the button.
        if (field(m_data, "enterType") == "0") {
            m_cInvalidLabel->setVisible(true);
            m_cInvalidLabel->setText(systemText(14));
            m_cInvalidLabel->setTextColor(kGreen);
        } else {
            m_cJoinBtn->setVisible(true);
        }
    } else if (m_nState == STATE_LEVEL) {
        m_cInvalidLabel->setVisible(true);
        m_cInvalidLabel->setTextColor(kRed);
        const std::string limitType = field(m_data, "limitType");
        if (limitType.empty() || limitType == "1")
            m_cInvalidLabel->setText(systemText(15) + field(m_data, "level") + systemText(11));
        else if (limitType == "2")
            m_cInvalidLabel->setText(systemText(16) + field(m_data, "level") + systemText(11));
    } else if (m_nState == STATE_OVER) {
        m_cInvalidLabel->setVisible(true);
        m_cInvalidLabel->setTextColor(kRed);
        if (m_nType != TYPE_TIME) {
            m_cInvalidLabel->setText(systemText(13));
        } else if (curDate) {
            const std::string next = getTimeNext(*curDate);
            // getTimeNext wraps round to the first start, so the result has to be checked against
            // the clock. With starts 9:00 and 20:00, at 12:00 it gives 20:00, which is shown in
            // grey. At 21:00 it gives 9:00, already past, so the other text is shown in red. A
            // start at this very minute does not count as coming either.
            if (!next.empty() && clockMinutes(next) > clockOf(*curDate)) {
                m_cInvalidLabel->setText(next + systemText(11));
                m_cInvalidLabel->setTextColor(kGrey);
            } else {
                m_cInvalidLabel->setText(systemText(12));
            }
        }
    } else {
        // An unknown state shows neither control.
        return;
    }
    // Placed last, because the position depends on the width of the text just set.
    placeStatus();
}

void ActivityElement::placeStatus() {
    // A hidden status is placed when a state shows it again.
    auto* holder = m_cInvalidLabel->parent();
    if (!holder || !m_cInvalidLabel->visible()) return;
    const double parentWidth = holder == this ? width() : holder->width();
    // Aligns the text's right edge: in a parent 600 wide, a text 90 wide stands at 600 - 90 - 10 =
    // 500.
    m_cInvalidLabel->setX(parentWidth - m_cInvalidLabel->gettextBounds().width - INVALID_RIGHT);
}

std::string ActivityElement::getTimeNext(const rt::Date& curDate) const {
    if (m_nType != TYPE_TIME || m_startTimes.empty()) return "";
    const int now = clockOf(curDate);
    for (const auto& s : m_startTimes)
        if (clockMinutes(s) >= now) return s;
    // No start is left today, so the earliest one stands for tomorrow.
    return m_startTimes.front();
}

std::optional<std::string> ActivityElement::getTimeStart(const rt::Date& curDate) const {
    if (m_nType != TYPE_TIME || m_startTimes.empty() || m_nState == STATE_OVER) return std::string();
    const int now = clockOf(curDate);
    std::optional<std::string> found;
    // The list ascends, so the last match is the latest start already reached. With starts 9:00
    // and 20:00, 12:00 finds 9:00, while 8:00 finds none.
    for (const auto& s : m_startTimes)
        if (clockMinutes(s) <= now) found = s;
    return found;
}

void ActivityElement::setcellbtnrecid(int rid) { m_cJoinBtn->setRecordID(rid); }

void ActivityElement::onJoin(rt::Event&) {
    // A copy: entering closes the window, which disposes this row.
    const rt::Value data = m_data;
    enterActivity(data);
}

void ActivityElement::onElement(rt::Event& e) {
    try {
        auto target = e.targetAs<starling::display::DisplayObject>();
        // Climbs from the object touched up to this row, so a touch on something nested inside the
        // icon holder or the button is recognised too.
        for (auto* o = target.get(); o && o != this; o = o->parent()) {
            const auto* c = dynamic_cast<const component::K3Component*>(o);
            // The icon shows its own item; the join button enters the activity.
            if (c && (c->ID() == kIconHolder || c == m_cJoinBtn.get())) return;
        }
        auto detail = ActivityDetailDialog::getme();
        detail->setVisible(true);
        detail->setActivity(std::static_pointer_cast<ActivityElement>(shared_from_this()));
    } catch (const std::exception& ex) {
        rt::logLine(rt::LogLevel::Trace, std::string("activity row: the detail window failed: ") + ex.what());
        alertFailure();
    }
}

// The record's enterType picks the way in: "1" reads npclocal as a location, "2" reads the same
// field as a window name. An empty type or "0" returns early and leaves the activity window open;
// otherwise that window is closed afterwards if it exists.
void ActivityElement::enterActivity(const rt::Value& tbl) {
    if (!tbl.isObject()) return;
    const std::string enterType = field(tbl, "enterType");
    if (enterType.empty() || enterType == "0") return;
    if (enterType == "1")
        enterNpcMap(field(tbl, "npclocal"));
    else if (enterType == "2")
        enterDialog(field(tbl, "npclocal"));
    if (auto w = activeDialog::instance()) control::getme()->ClosethisDialog(w);
}

std::optional<std::string> ActivityElement::npcCommand(const std::string& npclocal) {
    if (npclocal.empty()) return std::nullopt;
    const auto f = rt::split(npclocal, "#");
    if (f.size() != 4) return std::nullopt;
    // "1001#0#50#35" becomes "findpoint`1001`50`35", and "1001#27#50#35" becomes
    // "findnpc`27`50`35", which leaves the map out.
    return intOf(f[1]) < 1 ? "findpoint`" + f[0] + "`" + f[2] + "`" + f[3] : "findnpc`" + f[1] + "`" + f[2] + "`" + f[3];
}

void ActivityElement::enterNpcMap(const std::string& npclocal) {
    if (const auto command = npcCommand(npclocal)) ui::lua::LuaScript::excuteScript(*command, false);
}

void ActivityElement::enterDialog(const std::string& dialogName) {
    if (dialogName.empty()) return;
    try {
        // The background panel goes up before the window opens, so the handler below has to take
        // it down again when opening throws.
        control::getme()->setBGpanelVisible(true, 1);
        if (dialogName == "bossChallengeDialog") bossChallenge::bossChallengeDialog::intoPrivate();
    } catch (const std::exception& ex) {
        rt::logLine(rt::LogLevel::Trace, std::string("activity row: the window \"") + dialogName + "\" failed: " + ex.what());
        alertFailure();
        control::getme()->setBGpanelVisible(false, 1);
    }
}

void ActivityElement::dispose() {
    if (isDisposed()) return;
    m_data = rt::Value();
    m_startTimes.clear();
    if (m_cItem) {
        // The icon box is disposed while the row is still intact, before the base class tears down
        // the panel.
        m_cItem->dispose();
        m_cItem.reset();
    }
    K3Panel::dispose();
}

}  // namespace ui::active
