/*
 * Runs the gain effect as a chain of timers and frame handlers. showfly shows the digits and sets
 * a timer; flystart then moves the ball while __onFlyime changes its picture; flystop turns it
 * into the burst and hands over to __onMoveTime, which fills the HUD's bar; __onBoomTime plays the
 * burst and closes the window. m_strUrl, nCount and m_nMaxindex say which picture series runs and
 * how far it is. Levels must be queued with setUpExp before the ball lands, as flystop prepares
 * the queue at that moment.
 */
#include "ui/expaddedialog.h"

#include <cmath>
#include <cstdint>

#include "Kelb_Main.h"
#include "rt/Convert.h"
#include "rt/Text.h"
#include "rt/TimerQueue.h"
#include "rt/Value.h"
#include "starling/display/Image.h"
#include "starling/events/Event.h"
#include "starling/utils/AssetManager.h"
#include "ui/control.h"

namespace ui {

namespace {

constexpr int kGlowMs = 2000;
constexpr int kFlyMs = 500;
constexpr int kBoomStepMs = 100;
constexpr int kDigitStep = 24;
using starling::events::Event;

double numberOf(const std::string& s) { return rt::Value(s).toNumber(); }

}  // namespace

expaddedialog::expaddedialog() : SingletonDialog("expadd", kFromLayout) {}

void expaddedialog::LoadokInit() {
    SingletonDialog::LoadokInit();
    m_cNumberpanel = getPanel(2);
    m_cAnimation = getAnimation(1);
    if (m_cAnimation) {
        m_cAnimation->playOnce(true);
        m_cAnimation->setUseNativeStageEnterFrame(true);
    }
    if (m_cNumberpanel) m_cNumberpanel->addChild(m_cFightNumber);
}

// Zeroed handles mean that no timer is pending; __onMoveTime relies on this before it starts the
// burst timer.
void expaddedialog::stopSteps() {
    removeEventListener(Event::ENTER_FRAME, rt::fn(this, &expaddedialog::__onFlyime));
    removeEventListener(Event::ENTER_FRAME, rt::fn(this, &expaddedialog::__onMoveTime));
    if (timeouthandle) rt::clearTimeout(timeouthandle);
    if (nboomtimeouthandle) rt::clearTimeout(nboomtimeouthandle);
    timeouthandle = 0;
    nboomtimeouthandle = 0;
}

void expaddedialog::centre() {
    setPosition(Kelb_Main::StageWidth / 2.0 - width() / 2, Kelb_Main::StageHeight / 2.0 - height() / 2);
}

// Converted to int because __onFlyime compares it with the ball's position cut to whole pixels; a
// tip at 400 gives 329.5 before the conversion.
int expaddedialog::flyX() const { return rt::Value(m_nDesX - 70.5).toInt(); }

void expaddedialog::showfly(int num) {
    if (isDisposed()) return;
    if (num > 0) {
        // A restart first drops the steps still under way, so that old timers and frame handlers
        // do not run beside the new ones.
        stopSteps();
        setFightImage(num);
    }
    if (!visible()) setVisible(true);
    if (m_cAnimation) {
        m_cAnimation->setVisible(true);
        m_cAnimation->start();
    }
    if (m_cNumberpanel) m_cNumberpanel->setVisible(true);
    m_boRunning = true;
    const auto tip = rt::split(control::getme()->getExpstageXY(), ",");
    m_nDesX = tip.size() > 0 ? rt::parseIntLenient(tip[0], 10) : 0;
    m_nDesY = tip.size() > 1 ? rt::parseIntLenient(tip[1], 10) : 0;
    setBgImage("expad_bg", "1");
    setScale(1);
    centre();
    // The timeout binds the window weakly: a closed window starts nothing.
    std::weak_ptr<expaddedialog> self = std::static_pointer_cast<expaddedialog>(shared_from_this());
    timeouthandle = rt::setTimeout([self] {
        if (auto d = self.lock(); d && !d->isDisposed()) d->__onStartTime();
    }, kGlowMs);
}

void expaddedialog::setUpExp(double value, double maxvalue) {
    updataArr.push_back(rt::Value(value).toString() + "," + rt::Value(maxvalue).toString());
}

void expaddedialog::getExpValue(double value) {
    nowexpValue = value;
    const auto hud = control::getme();
    originalValue = hud->getExpValue();
    originalMaxValue = hud->getExpMaxValue();
    // The step grows with the gain so that a large one does not take long: 1700 / 500 gives 3 and
    // a step of 300, while 400 gives 0 and falls back to 100.
    const int64_t per = rt::toInt32(value / 500);
    addValue = per > 0 ? static_cast<int>(100 * per) : 100;
}

void expaddedialog::setFightImage(int number) {
    // The sprite is reused between gains, so the old digits go first. For 125 the images stand at
    // 0, 24 and 48; centring comes last because it needs the finished width.
    m_cFightNumber->removeChildren(0, -1, true);
    const std::string digits = std::to_string(number);
    const auto assets = starling::utils::AssetManager::getme();
    for (size_t i = 0; i < digits.size(); ++i) {
        auto image = std::make_shared<starling::display::Image>(
            assets->getTextureInAtlas("ui_control", std::string("expad_num_") + digits[i] + "_1"));
        image->setX(static_cast<double>(kDigitStep * static_cast<int>(i)));
        m_cFightNumber->addChild(image);
    }
    if (m_cNumberpanel) m_cFightNumber->setX(m_cNumberpanel->width() / 2 - m_cFightNumber->width() / 2);
    m_cFightNumber->setY(2);
}

void expaddedialog::__onStartTime() {
    timeouthandle = 0;
    flystart();
}

void expaddedialog::flystart() {
    if (m_cAnimation) m_cAnimation->setVisible(false);
    if (m_cNumberpanel) m_cNumberpanel->setVisible(false);
    setScale(1);
    nCount = 1;
    m_nMaxindex = 9;
    m_strUrl = "expad_ballfly_";
    setBgImage(m_strUrl + "1", "1");
    centre();
    addEventListener(Event::ENTER_FRAME, rt::fn(this, &expaddedialog::__onFlyime));
    // The flight also ends in the move's completion, so that the effect cannot stay running.
    moveto(flyX(), flyY(), kFlyMs, rt::fn(this, [this](rt::Value) {
        if (m_strUrl == "expad_ballfly_") flystop();
    }));
}

void expaddedialog::__onFlyime() {
    // The index wraps before it grows: with m_nMaxindex 9 the pictures run from 2 to 10, then
    // start at 2 again.
    if (nCount > m_nMaxindex) nCount = 1;
    ++nCount;
    setBgImage(m_strUrl + std::to_string(nCount), "1");
    if (static_cast<int>(x()) == flyX() && static_cast<int>(y()) == flyY()) flystop();
}

void expaddedialog::flystop() {
    removeEventListener(Event::ENTER_FRAME, rt::fn(this, &expaddedialog::__onFlyime));
    if (m_strUrl == "expad_ballboom_") return;  // arrived once already
    m_nMaxindex = 6;
    nCount = 1;
    m_strUrl = "expad_ballboom_";
    setBgImage(m_strUrl + "1", "1");
    setPosition(m_nDesX - 102, m_nDesY - 96);
    lastexp.clear();
    // With levels queued, the first fill covers what the bar lacks to its maximum, and the last
    // queued state is kept as the final one. With none, the fill uses the values getExpValue last
    // prepared.
    if (!updataArr.empty()) {
        const auto hud = control::getme();
        getExpValue(hud->getExpMaxValue() - hud->getExpValue());
        m_nIsUpdata = true;
        lastexp = updataArr.back();
    }
    addEventListener(Event::ENTER_FRAME, rt::fn(this, &expaddedialog::__onMoveTime));
}

bool expaddedialog::showBarAt(const std::string& state, bool fromZero) {
    const auto parts = rt::split(state, ",");
    if (parts.size() < 2) return false;
    control::getme()->setMyExpbar(fromZero ? 0 : numberOf(parts[0]), numberOf(parts[1]));
    return true;
}

void expaddedialog::__onMoveTime() {
    const auto hud = control::getme();
    const auto tip = rt::split(hud->getExpstageXY(), ",");
    // The tip is read again on each frame, so the burst follows the bar as it fills.
    setX(static_cast<double>((tip.empty() ? 0 : int64_t{rt::parseIntLenient(tip[0], 10)}) - 102));
    if (!updataArr.empty() && m_nIsUpdata) {
        hud->setMyExpbar(originalValue, originalMaxValue);
        nowexpValue -= addValue;
        originalValue += addValue;
        if (nowexpValue <= 0) {
            // The level on show is full, so its entry leaves the queue. If others remain, the bar
            // moves to the next one and a new fill is prepared.
            updataArr.erase(updataArr.begin());
            if (!updataArr.empty()) {
                const auto parts = rt::split(updataArr.front(), ",");
                const double v = parts.size() > 0 ? numberOf(parts[0]) : 0;
                const double m = parts.size() > 1 ? numberOf(parts[1]) : 0;
                hud->setMyExpbar(v >= m ? 0 : v, m);
                const double max = rt::toInt32(hud->getExpMaxValue());
                const double d = max - rt::toInt32(hud->getExpValue());
                getExpValue(d <= 0 ? max : d);
            } else {
                const auto parts = rt::split(lastexp, ",");
                // The last level fills from 0 up to its value, so "300,5000" prepares a gain of
                // 300. The bar must be set before getExpValue, which takes its start from the HUD.
                hud->setMyExpbar(0, parts.size() > 1 ? numberOf(parts[1]) : 0);
                getExpValue(parts.size() > 0 ? numberOf(parts[0]) : 0);
                m_nIsUpdata = false;
            }
        }
    } else {
        hud->setMyExpbar(originalValue, originalMaxValue);
        if (nowexpValue > 0) {
            originalValue += addValue;
        } else {
            // Whole steps can overshoot, so the bar ends on the exact queued state when there is
            // one.
            if (!showBarAt(lastexp, false)) hud->setMyExpbar(originalValue, originalMaxValue);
            m_nIsUpdata = false;
            originalValue += addValue;
        }
    }
    // The fill ends when the gain is used up and no level is waiting. The handle check keeps a
    // second burst timer from starting.
    if (nowexpValue <= 0 && updataArr.empty() && !m_nIsUpdata) {
        removeEventListener(Event::ENTER_FRAME, rt::fn(this, &expaddedialog::__onMoveTime));
        std::weak_ptr<expaddedialog> self = std::static_pointer_cast<expaddedialog>(shared_from_this());
        if (!nboomtimeouthandle)
            nboomtimeouthandle = rt::setTimeout([self] {
                if (auto d = self.lock(); d && !d->isDisposed()) d->__onBoomTime();
            }, kBoomStepMs);
    }
    nowexpValue -= addValue;
}

void expaddedialog::__onBoomTime() {
    // Pictures 1 to 6 follow at 100 ms each; the next call finds nCount at 7 and closes the
    // window, about 700 ms after the bar is full.
    if (nCount <= m_nMaxindex) {
        setBgImage(m_strUrl + std::to_string(nCount), "1");
        ++nCount;
        std::weak_ptr<expaddedialog> self = std::static_pointer_cast<expaddedialog>(shared_from_this());
        nboomtimeouthandle = rt::setTimeout([self] {
            if (auto d = self.lock(); d && !d->isDisposed()) d->__onBoomTime();
        }, kBoomStepMs);
        return;
    }
    nboomtimeouthandle = 0;
    m_boRunning = false;
    setVisible(false);
    // The close disposes the window once and frees its slot for the next effect.
    const auto me = std::static_pointer_cast<expaddedialog>(shared_from_this());
    // The local handle keeps this object alive until the call returns.
    control::getme()->ClosethisDialog(me);
}

void expaddedialog::dispose() {
    if (isDisposed()) return;
    // The steps stop before anything is torn down. Both static flags below outlive the window, so
    // they have to be reset here.
    stopSteps();
    control::m_boExpbloodpause = false;
    m_nIsUpdata = false;
    m_boRunning = false;
    m_cFightNumber->removeChildren(0, -1, true);
    m_cFightNumber->removeFromParent();
    SingletonDialog::dispose();
}

}  // namespace ui
