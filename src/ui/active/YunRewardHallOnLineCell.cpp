/*
 * Switches an award cell between waiting, claimable and claimed, and turns taps and elapsed time
 * into server requests. setState drives the whole look and, for a waiting award, starts the
 * count-down, whose frame callback writes the remaining time until it reaches zero. Both the start
 * of the count-down and its end go through ask(), which holds the request gap. Stopping the
 * count-down is shared by setState, shwoCountDown, the end of the count and dispose, so at most
 * one runs per cell.
 */
#include "ui/active/YunRewardHallOnLineCell.h"

#include <cmath>
#include <cstdio>

#include "component/K3Animation.h"
#include "component/K3Label.h"
#include "rt/Clock.h"
#include "starling/core/Starling.h"
#include "starling/core/StageTimerData.h"
#include "starling/utils/K3Filter.h"
#include "starling/utils/TimeText.h"
#include "ui/lua/LuaScript.h"

namespace ui::active {

namespace {

constexpr int kNotGotPanel = 89;
constexpr int kStateIcon = 90;
constexpr int kTimeLabel = 91;
constexpr int kGotPanel = 116;
constexpr int kAnimation = 129;

constexpr const char* kDataCall = "zaixiangjiangli_minbandakai,0";
constexpr const char* kRedTipCall = "shifouyoujianglingqu";
constexpr const char* kRedTipRoute = "YunRewardHallDialog`12,1";

}  // namespace

YunRewardHallOnLineCell::YunRewardHallOnLineCell(const std::shared_ptr<component::K3Component>& tpl) {
    if (tpl) clone(tpl);
    setTouchable(false);
    addEventListener("triggered", rt::fn(this, &YunRewardHallOnLineCell::onTriggered));
    m_cStateIcon = getPanel(kStateIcon);
    if (m_cStateIcon) m_cStateIcon->setVisible(false);
    m_cCanGotAni = getAnimation(kAnimation);
    if (m_cCanGotAni) {
        m_cCanGotAni->setVisible(false);
        m_cCanGotAni->setTouchable(false);
        // Moved to the bottom of the child order so that the animation plays behind the cell's
        // other parts.
        setChildIndex(m_cCanGotAni, 0);
    }
    m_cTimeLabel = getLabel(kTimeLabel);
    if (m_cTimeLabel) {
        m_cTimeLabel->setVisible(false);
        m_cTimeLabel->setNativeFilter({starling::utils::K3Filter::nameNativeFilter()});
    }
    if (const auto got = getComponent(kGotPanel)) got->setVisible(false);
}

void YunRewardHallOnLineCell::dispose() {
    if (isDisposed()) return;
    removeEvent();
    K3Panel::dispose();
}

void YunRewardHallOnLineCell::setIndex(int index) {
    // Zero is ignored and keeps the earlier index, which is -1 until a real one arrives;
    // onTriggered refuses to claim while it is -1.
    if (index != 0) m_iIndex = index;
}

void YunRewardHallOnLineCell::setState(int state, double residue, int64_t begin) {
    // Ends the count-down of the previous state first, since only STATE_CANT starts a new one
    // below.
    removeEvent();
    setBgImage(state == STATE_GOT ? "rewardHall_onLine_awardGrayBg" : "rewardHall_onLine_awardBg", "1", false);
    const auto got = getComponent(kGotPanel);
    if (got) got->setVisible(state == STATE_GOT);
    // The opposite of the claimed panel. If the template has no claimed panel, this one stays
    // visible even in STATE_GOT.
    if (const auto notGot = getComponent(kNotGotPanel)) notGot->setVisible(!(got && got->visible()));
    if (m_cStateIcon) {
        m_cStateIcon->setVisible(state != STATE_CANT);
        if (state != STATE_CANT)
            m_cStateIcon->setBgImage(state == STATE_GOT ? "rewardHall_onLine_got" : "rewardHall_onLine_canGet", "1", false);
    }
    if (m_cTimeLabel) m_cTimeLabel->setVisible(state == STATE_CANT);
    m_iState = state;
    if (state == STATE_CANT) shwoCountDown(residue, begin);
    setTouchable(state == STATE_CAN);
    if (m_cCanGotAni) {
        m_cCanGotAni->setVisible(state == STATE_CAN);
        if (state == STATE_CAN) {
            // A repeated STATE_CAN leaves a running animation alone instead of starting it over.
            if (!m_cCanGotAni->running()) m_cCanGotAni->start();
        } else {
            m_cCanGotAni->stop();
        }
    }
}

void YunRewardHallOnLineCell::shwoCountDown(double residue, int64_t begin) {
    removeEvent();
    // No award time known: nothing to count down to, and nothing to ask for.
    if (std::isnan(residue)) {
        if (m_cTimeLabel) m_cTimeLabel->setText("");
        return;
    }
    // Due already: asked now, or once a second has passed since the last request.
    if (residue <= 0 && ask()) return;
    // A residue of zero or less gets here only when ask() refused. The count-down then starts at
    // zero, and onEnterFrame tries ask() again on each frame until the gap has passed.
    m_residueTime = residue > 0 ? residue : 0;
    m_countDown.startAt(starling::utils::TimeText::wholeSeconds(m_residueTime), begin);
    // Only positive values are compared with it, so -1 makes the first frame write the label.
    shownLeft_ = -1;
    m_countDown.tickEachFrame(tick());
}

void YunRewardHallOnLineCell::onEnterFrame(const std::shared_ptr<starling::core::StageTimerData>&) {
    if (isDisposed()) return;
    const int64_t left = m_countDown.left();
    if (left > 0) {
        if (left != shownLeft_ && m_cTimeLabel) m_cTimeLabel->setText(formatTime(static_cast<double>(left)));
        shownLeft_ = left;
        return;
    }
    // Ended: the request waits while the cell asked less than a second ago.
    if (ask()) removeEvent();
}

void YunRewardHallOnLineCell::removeEvent() {
    m_residueTime = 0;
    m_countDown.stop();
}

bool YunRewardHallOnLineCell::countingDown() const { return m_countDown.ticking(); }

std::string YunRewardHallOnLineCell::formatTime(double seconds) {
    return starling::utils::TimeText::clock(starling::utils::TimeText::wholeSeconds(seconds));
}

void YunRewardHallOnLineCell::onTriggered(rt::Event&) {
    // The state is tested here too, so an event that arrives in another state sends no claim.
    if (m_iState != STATE_CAN || m_iIndex == -1) return;
    lua::LuaScript::sendLuaPack("zaixiangjiangli_minbandakai," + std::to_string(m_iIndex), "");
    lua::LuaScript::sendLuaPack(kRedTipCall, kRedTipRoute);
}

bool YunRewardHallOnLineCell::ask() {
    const int64_t now = rt::nowMs64();
    // asked_ lets the first request through whatever the clock says. After a request at 5000 ms,
    // one at 5600 is refused and one at 6000 passes; a refusal leaves lastAskMs_ as it was, so
    // retries do not extend the wait.
    if (asked_ && now - lastAskMs_ < kAskGapMs) return false;
    asked_ = true;
    lastAskMs_ = now;
    lua::LuaScript::sendLuaPack(kDataCall, "");
    lua::LuaScript::sendLuaPack(kRedTipCall, kRedTipRoute);
    return true;
}

rt::Function YunRewardHallOnLineCell::tick() { return rt::fn(this, &YunRewardHallOnLineCell::onEnterFrame); }

}  // namespace ui::active
