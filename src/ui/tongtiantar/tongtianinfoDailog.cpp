/*
 * Follows a tower run from the floor states passed to setInfo and brings it to its end. Each state
 * is kept in cur_info and restarts the count-down, which onupdata draws on the stage timer. Button
 * 13, the time running out and the cleared last floor all lead to askReward, which freezes the
 * state in m_exitInfo and sends the request; m_bAsking keeps these three from asking twice. Reply
 * 1 then opens the reward window from the frozen state, and reply 2 leaves the tower and closes
 * both windows.
 */
#include "ui/tongtiantar/tongtianinfoDailog.h"

#include <exception>

#include "component/FoldPanel.h"
#include "component/K3Button.h"
#include "component/K3Label.h"
#include "component/K3Panel.h"
#include "rt/Clock.h"
#include "rt/Convert.h"
#include "rt/Event.h"
#include "rt/Text.h"
#include "rt/TimerQueue.h"
#include "starling/core/Starling.h"
#include "starling/events/Event.h"
#include "starling/utils/BdfManager.h"
#include "starling/utils/K3Filter.h"
#include "starling/utils/ReplyFields.h"
#include "starling/utils/TimeText.h"
#include "starling/utils/sprintf.h"
#include "ui/alertdialogmanager.h"
#include "ui/control.h"
#include "ui/lua/LuaScript.h"
#include "ui/tongtiantar/TongGetDialog.h"

namespace ui::tongtiantar {

namespace {

constexpr int kContent = 1;
constexpr int kToggle = 2;
constexpr int kValueLabel = 6;
constexpr int kClockLabel = 12;
constexpr int kEndButton = 13;
constexpr int kLastFloorTip = 14;
constexpr int kClearedTip = 15;
constexpr int kStartTip = 16;
constexpr int kFoldedTab = 18;
constexpr int kToggleRef = 22;
constexpr int kCountLabel = 28;
constexpr int kFloorLabel = 29;
// Both fold() and folded() in onmove take this one description, so the slide and the question
// whether it is out go by the same controls.
constexpr auto kFold =
    component::FoldLook::tab(kContent, kToggle, kFoldedTab, kToggleRef, tongtianinfoDailog::kFoldMs, "tarinfo_rBtn", "tarinfo_lBtn");

void send(const std::string& function, const std::string& args) {
    lua::LuaScript::sendLuaPack(function, args, 1, false, false);
}

using starling::utils::ReplyFields;
using Rule = ReplyFields::Rule;

// Floor states and replies may carry fewer fields than expected; a missing field reads as "".
std::string at(const std::vector<std::string>& a, size_t i) { return i < a.size() ? a[i] : std::string(); }


}  // namespace

tongtianinfoDailog::tongtianinfoDailog() : SingletonDialog("ui_tontiantainfo", kFromLayout) {}

void tongtianinfoDailog::LoadokInit() {
    K3Dialog::LoadokInit();
    cur_starttime = -1;
    const auto end = requireControl<component::K3Button>(kEndButton, "button");
    end->addActionListener(rt::fn(this, &tongtianinfoDailog::onClick), 0);
    end->setTextFieldXY(0, 2);
    end->readjustSize(true);
    end->setFontnativeFilters(starling::utils::K3Filter::showBtnFilterArr());
    requireControl<component::K3Button>(kToggle, "button")->addActionListener(rt::fn(this, &tongtianinfoDailog::onClick), 0);
    requireControl<component::K3Panel>(kFoldedTab, "panel")
        ->addEventListener(starling::events::Event::TRIGGERED, rt::fn(this, &tongtianinfoDailog::onFoldTap));
    for (int id : {kContent, kLastFloorTip, kClearedTip, kStartTip, kToggleRef}) (void)requireControl<component::K3Panel>(id, "panel");
    // Registered once per load and run on every turn of the timer service. Until setInfo starts
    // m_countdown, onupdata returns at once. stopCountDown takes the listener off again.
    if (auto* s = starling::core::Starling::current(); s && s->stageTimerService())
        s->addStageEnterFrameListener(rt::fn(this, &tongtianinfoDailog::onupdata), 0, -1);
    const auto clock = requireControl<component::K3Label>(kClockLabel, "label");
    clock->setHVAlign("topleft");
    clock->setAutoSize("horizontal");
    for (int id : {kValueLabel, kCountLabel, kFloorLabel}) (void)requireControl<component::K3Label>(id, "label");
    initNativeLabels({4, 6, 11, 12, 29, 8, 28, 26, 27});
}

void tongtianinfoDailog::setInfo(const std::vector<std::string>& arr) {
    // Kept whole, because askReward copies it when the run ends and both the floor count and the
    // window type are worked out from that copy.
    cur_info = arr;
    // A field that can't be read as a number counts as 0 seconds.
    const int64_t seconds = ReplyFields::read(at(arr, 2), Rule::Leading).value_or(0);
    cur_starttime = static_cast<double>(seconds);
    m_countdown.start(seconds);
    const std::string remaining = at(arr, 3), starting = at(arr, 4), floor = at(arr, 5);
    // A panel closed meanwhile has no controls left: it shows nothing.
    const auto label = [this](int id, const std::string& text) {
        if (const auto l = getLabel(id)) l->setText(text);
    };
    const auto tip = [this](int id, bool on) {
        if (const auto p = getPanel(id)) p->setVisible(on);
    };
    label(kFloorLabel, starling::utils::BdfManager::globalText("tier", rt::parseIntLenient(floor, 10)));
    // Fields are compared as text here and below. This branch returns early, so labels 28 and 6
    // keep what the previous state gave them.
    if (floor == "10" && remaining == "0") {
        // The last floor is cleared: its tip, and the reward asked for 2 s later.
        tip(kLastFloorTip, true);
        tip(kClearedTip, false);
        tip(kStartTip, false);
        if (!m_bAsking) {
            // Set when the request is scheduled, not when it is sent. During the 2 s wait neither
            // button 13 nor the count-down nor a repeated floor state can start a second request.
            m_bAsking = true;
            askTimer_ = rt::setTimeout(rt::fn(this, [this] {
                                           // The timer has fired, so its id is dropped and dispose
                                           // has nothing left to clear.
                                           askTimer_ = 0;
                                           // Called directly, since m_bAsking is already true and
                                           // onClickcanceltt would return without sending.
                                           askReward();
                                       }),
                                       kLastFloorAskMs);
        }
        return;
    }
    // Floor 1 with nothing beaten yet, such as 20 remaining of 20, is taken as the start of the
    // run.
    if (floor == "1" && remaining == starting) {
        tip(kLastFloorTip, false);
        tip(kClearedTip, false);
        tip(kStartTip, true);
        hideTipLater(kStartTip);
    }
    // A floor is cleared when none remain of a starting count above nothing: 0 of 20 shows the
    // tip, while 0 of 0 doesn't, as that floor had nothing to clear.
    if (floor != "10" && remaining == "0" && starting != "0") {
        tip(kLastFloorTip, false);
        tip(kClearedTip, true);
        tip(kStartTip, false);
        hideTipLater(kClearedTip);
    }
    // The value is what follows the first "=": "x=5" shows "5", and a field without "=" shows an
    // empty label.
    const std::vector<std::string> pair = rt::split(at(arr, 6), "=");
    label(kCountLabel, at(pair, 1));
    label(kValueLabel, starling::utils::sprintf(starling::utils::BdfManager::globalText("system", 245), rt::Value(at(arr, 7))));
}

void tongtianinfoDailog::hideTipLater(int panel) {
    // Bound weakly: a panel closed in the meantime hides nothing.
    rt::setTimeout(rt::fn(this, [this, panel] {
                       if (const auto p = getPanel(panel)) p->setVisible(false);
                   }),
                   kTipMs);
}

std::string tongtianinfoDailog::clockText(int seconds) { return starling::utils::TimeText::minutesClock(seconds); }

void tongtianinfoDailog::onupdata() {
    // Nothing counts before the first floor state.
    if (!m_countdown.running()) return;
    const int64_t s = m_countdown.left();
    const auto clock = getLabel(kClockLabel);
    if (s < 1) {
        // Stopped before anything else, so that a later turn can't end the same run again. The
        // time-out flag is set before the request because showLevelTip picks the window type from
        // it. If a request is already pending, the flag still applies to its answer.
        stopCountDown();
        if (clock) clock->setText("00:00");
        m_bIsTimeOut = true;
        onClickcanceltt();
        return;
    }
    // Drawn again only when the second changes.
    const std::string text = clockText(starling::utils::clampToInt32(s));
    if (clock && clock->text() != text) clock->setText(text);
}

void tongtianinfoDailog::stopCountDown() {
    m_countdown.stop();
    // Names the same object and method as the registration in LoadokInit, which is how the
    // listener is found. A second call, as when leave is followed by dispose, finds nothing more
    // to remove.
    if (auto* s = starling::core::Starling::current(); s && s->stageTimerService())
        s->removeStageEnterFrameListener(rt::fn(this, &tongtianinfoDailog::onupdata));
}

void tongtianinfoDailog::onClickcanceltt() {
    // One request per run end, until the server answers it.
    if (m_bAsking) return;
    m_bAsking = true;
    askReward();
}

void tongtianinfoDailog::askReward() {
    // Frozen at the moment of asking: a floor state arriving before the answer changes cur_info
    // but not the result shown.
    setExitInfo();
    send("wujingchiyan_huoqujiangli", "tongtianinfoDailog`1");
}

void tongtianinfoDailog::setExitInfo() { m_exitInfo = cur_info; }

int tongtianinfoDailog::getCurNumber() const {
    const int64_t floor = ReplyFields::read(at(m_exitInfo, 5), Rule::Leading).value_or(0);
    // The current floor counts once nothing remains on it. Floor 5 with 3 remaining gives 4, floor
    // 5 with 0 remaining gives 5, and floor 1 unfinished gives 0. setExitInfo must have run
    // before.
    return starling::utils::clampToInt32(floor - (at(m_exitInfo, 3) == "0" ? 0 : 1));
}

void tongtianinfoDailog::showLevelTip(const std::vector<std::string>& res) {
    int type = TongGetDialog::TYPE_EXIT;
    // The time-out is tested first and so wins even when the last floor was cleared. Without
    // either, the run counts as ended early.
    if (m_bIsTimeOut) {
        type = TongGetDialog::TYPE_TIME;
    } else if (at(m_exitInfo, 5) == "10" && at(m_exitInfo, 3) == "0") {
        type = TongGetDialog::TYPE_NORMAL;
    }
    // If the reward window throws while it is opened or filled, an alert with a system text takes
    // its place and the reply handling goes on.
    try {
        const auto w = TongGetDialog::getme();
        w->setVisible(true);
        w->setInfo(std::to_string(getCurNumber()), at(res, 1), type);
    } catch (const std::exception&) {
        alertdialogmanager::setAlertDialog(nullptr, starling::utils::BdfManager::globalText("system", 213), "", {}, "", {}, 1, 0,
                                           "", true);
    }
}

void tongtianinfoDailog::leave() {
    send("wujingchiyan_likaifuben", "");
    const auto hud = control::getme();
    hud->special_mapUI_Fun(rt::Value(nullptr));
    stopCountDown();
    // Holds a reference to this panel across its own closing, so the object outlives the rest of
    // the function.
    const auto self = sharedAs<component::K3Dialog>();
    hud->ClosethisDialog(self);
    // Asked through instance(), which may be null when no reward window is open.
    if (const auto reward = TongGetDialog::instance()) hud->ClosethisDialog(reward);
}

void tongtianinfoDailog::onClick(rt::Event& e) {
    const auto b = e.currentTargetAs<component::K3Button>();
    if (!b) return;
    if (b->ID() == kEndButton) onClickcanceltt();
    if (b->ID() == kToggle) onmove();
}

void tongtianinfoDailog::onFoldTap(rt::Event&) { onmove(); }

void tongtianinfoDailog::onmove() {
    if (!isDisposed()) component::fold(*this, kFold, rt::fn(this, [this] { m_bShow = !component::folded(*this, kFold); }));
}

void tongtianinfoDailog::OnScriptMsg(const std::vector<std::string>& arr) {
    const std::vector<std::string> f = rt::split(at(arr, 0), "+");
    switch (rt::parseIntLenient(at(f, 0), 10)) {
    case 1:
        // The answer ends the pending state, so a new request is possible from here on.
        m_bAsking = false;
        showLevelTip(f);
        break;
    case 2:
        leave();
        break;
    default:
        break;
    }
}

void tongtianinfoDailog::dispose() {
    if (isDisposed()) return;
    // Closed by any means: the count-down and a scheduled reward request stop with it.
    stopCountDown();
    // An id of 0 means that no request is scheduled. Without this a panel closed within the 2 s
    // would still have its timer queued.
    if (askTimer_ != 0) rt::clearTimeout(askTimer_);
    askTimer_ = 0;
    SingletonDialog::dispose();
}

}  // namespace ui::tongtiantar
