/*
 * Shows the state of the battle from two sources: the server's replies, which set scores, kills
 * and the result directly, and the stage's frame tick, which writes the count-down and starts
 * waiting achievements. An achievement goes from the queue through a slide, a badge pop and a
 * stay, and m_bIsShowing holds the next one back until onBannerDone clears it. Both timer ids are
 * kept so that dispose can cancel steps still to come.
 */
#include "ui/sbk/KfyzFighting.h"

#include <algorithm>
#include <cmath>

#include "Game.h"
#include "component/K3Animation.h"
#include "component/K3Label.h"
#include "component/K3Panel.h"
#include "creatures/MainPlayer.h"
#include "rt/Clock.h"
#include "rt/Convert.h"
#include "rt/Error.h"
#include "rt/Function.h"
#include "rt/Log.h"
#include "rt/Text.h"
#include "rt/TimerQueue.h"
#include "starling/core/Starling.h"
#include "starling/utils/BdfManager.h"
#include "starling/utils/ReplyFields.h"
#include "starling/utils/TimeText.h"
#include "starling/utils/sprintf.h"

namespace ui::sbk {

namespace {


// The field as a whole number: 0 when it is no number.
int fieldInt(const std::vector<std::string>& f, size_t i) { return starling::utils::ReplyFields::read32(starling::utils::ReplyFields::at(f, i)); }

std::string kfsbk(int id) { return starling::utils::BdfManager::globalText("kfsbk", id); }

}  // namespace

// The base call comes first, since the controls are looked up in the layout. The frame listener is
// added here and has to be taken off again in dispose.
void KfyzFighting::LoadokInit() {
    SingletonDialog::LoadokInit();
    setTouchable(false);
    if (auto* s = starling::core::Starling::current(); s && s->stageTimerService())
        s->addStageEnterFrameListener(rt::fn(this, &KfyzFighting::onEnterFrame), 0, -1);
    m_cTimeLabel = getLabel(21);
    m_cSuccessAni = getAnimation(5);
    m_cFailAni = getAnimation(4);
    // Both wait for the result: the layout's build starts every animation.
    for (const auto& ani : {m_cSuccessAni, m_cFailAni}) {
        if (!ani) continue;
        ani->playOnce(true);
        ani->stop();
        ani->setVisible(false);
    }
    startCountDown();
    initNativeLabels({9, 12, 14, 16, 18, 19, 20, 21});
}

// A second call starts the ten minutes over. The flag makes onEnterFrame write the time label, and
// it is cleared there when the time is up.
void KfyzFighting::startCountDown() {
    m_residueTime = kCountDownSeconds;
    m_countDown.start(kCountDownSeconds);
    m_bCountDown = true;
}

// Label 14 and bar 13 belong to camp 1, label 18 and bar 17 to camp 2, whichever camp the reply
// names first. Both "64+1=30+2=50+200" and "64+2=50+1=30+200" give 30 and 50. If the first camp is
// neither 1 nor 2, both texts stay empty and both bars are drawn as 0.
void KfyzFighting::setScore(const std::vector<std::string>& res) {
    // Read before the bars are set, because setProBar divides by it.
    m_scoreMax = fieldInt(res, 3);
    const auto& mp = Game::mainPlayer();
    // Without a main player the camp is 0, so both captions show text 25.
    const int camp = mp ? mp->getGuildWarID() : 0;
    if (auto l = getLabel(12)) l->setText(kfsbk(camp == 1 ? 24 : 25));
    if (auto l = getLabel(16)) l->setText(kfsbk(camp == 2 ? 24 : 25));
    const std::vector<std::string> first = rt::split(starling::utils::ReplyFields::at(res, 1), "=");
    const std::vector<std::string> second = rt::split(starling::utils::ReplyFields::at(res, 2), "=");
    std::string a, b;
    const std::string firstCamp = starling::utils::ReplyFields::at(first, 0);
    if (firstCamp == "1") {
        a = starling::utils::ReplyFields::at(first, 1);
        b = starling::utils::ReplyFields::at(second, 1);
    } else if (firstCamp == "2") {
        a = starling::utils::ReplyFields::at(second, 1);
        b = starling::utils::ReplyFields::at(first, 1);
    }
    if (auto l = getLabel(14)) l->setText(a);
    if (auto l = getLabel(18)) l->setText(b);
    setProBar(getPanel(13), rt::toInt32(rt::stringToNumber(a)));
    setProBar(getPanel(17), rt::toInt32(rt::stringToNumber(b)));
    if (auto l = getLabel(19)) {
        // The format comes from the text table and may not suit the value. The error is caught
        // here, so a broken format costs only this label, after the scores and bars have been set.
        try {
            l->setText(starling::utils::sprintf(kfsbk(23), starling::utils::ReplyFields::at(res, 3)));
        } catch (const rt::Error& e) {
            rt::trace("battle board: the winning score's format is broken:", e.what());
            l->setText("");
        }
    }
}

void KfyzFighting::setProBar(const std::shared_ptr<component::K3Panel>& bar, int score) {
    if (!bar) return;
    // No winning score: nothing to fill.
    const double share = m_scoreMax > 0 ? std::clamp(static_cast<double>(score) / m_scoreMax, 0.0, 1.0) : 0.0;
    // Clips the bar instead of scaling it, so its image is not squeezed: 50 of 200 shows the left
    // quarter, and 250 of 200 the whole bar.
    bar->setClipRect(starling::geom::Rectangle(0, 0, bar->width() * share, bar->height()));
}

// Rebuilds the digits on each reply. For "125" they stand at x 0, 34 and 68, the holder becomes
// 102 wide and moves to x 12, which keeps its right edge at 114. An empty count leaves no digits
// and puts the holder at 114.
void KfyzFighting::setKill(const std::vector<std::string>& res) {
    const auto holder = getPanel(7);
    if (!holder) return;
    const std::string text = starling::utils::ReplyFields::at(res, 1).substr(0, kMaxKillDigits);
    holder->removeChildren(0, -1, true);
    int i = 0;
    for (const char c : text) {
        auto digit = std::make_shared<component::K3Panel>();
        holder->addChild(digit);  // takes the board's atlas
        // A character without an image draws nothing and keeps its place.
        digit->setBgImage("kfyzfight_num_" + std::string(1, c), "1", false);
        digit->setX(i * NUM_WITH);
        ++i;
    }
    holder->setWidth(static_cast<double>(text.size()) * NUM_WITH);
    holder->setX(kKillRight - holder->width());
}

void KfyzFighting::addKillAch(const std::vector<std::string>& res) {
    // The banner on show has already left the queue, so the limit counts only those behind it.
    if (m_skillAchs.size() >= kMaxWaitingAchs) {
        rt::trace("battle board: too many achievements waiting, one dropped");
        return;
    }
    m_skillAchs.push_back(res);
}

void KfyzFighting::showOver(const std::vector<std::string>& res) {
    const auto& ani = starling::utils::ReplyFields::at(res, 1) == "1" ? m_cSuccessAni : m_cFailAni;
    if (ani) ani->start();
}

void KfyzFighting::onEnterFrame() {
    if (isDisposed()) return;
    if (m_bCountDown) {
        const int64_t rest = m_countDown.left();
        if (rest > 0) {
            if (m_cTimeLabel) m_cTimeLabel->setText(formatTime(static_cast<double>(rest)));
        } else {
            if (m_cTimeLabel) m_cTimeLabel->setText("00:00:00");
            // Cleared once the zero time is written, so later frames leave the label alone.
            m_bCountDown = false;
            m_countDown.stop();
        }
    }
    if (!m_skillAchs.empty() && !m_bIsShowing) showKillAch();
}

// Needs m_bIsShowing to be false, which onEnterFrame checks. The flag is set before anything else,
// so the following frames start no second banner over this one.
void KfyzFighting::showKillAch() {
    if (m_skillAchs.empty()) return;
    m_bIsShowing = true;
    const std::vector<std::string> ach = std::move(m_skillAchs.front());
    m_skillAchs.pop_front();
    if (auto l = getLabel(9)) l->setText(starling::utils::ReplyFields::at(ach, 2));
    if (auto badge = getPanel(8)) {
        badge->setScale(0.5);
        badge->setBgImage("kfyzfight_kill" + starling::utils::ReplyFields::at(ach, 1), "1", false);
    }
    const auto banner = getPanel(23);
    if (!banner) {
        // With no banner there is no slide to end the step, so it is ended here; otherwise the
        // flag would stay set and the queue would stop.
        onBannerDone();
        return;
    }
    // Starts with its right edge at the board's x 0: a banner 300 wide slides from -300 to 150.
    banner->setX(-banner->width());
    banner->setVisible(true);
    banner->moveto(kBannerX, static_cast<int>(banner->y()), kSlideMs, rt::fn(this, &KfyzFighting::onBannerIn));
}

// Runs when the slide ends. The badge grows from 0.5 to 1.2 and settles at 1 after 60 ms, while
// the banner stays 1060 ms; with the slide of 250 ms, one achievement takes about 1310 ms.
void KfyzFighting::onBannerIn() {
    if (isDisposed()) return;
    if (auto badge = getPanel(8)) badge->setScale(1.2);
    m_popTimer = rt::setTimeout(rt::fn(this, &KfyzFighting::onBadgeBack), kPopMs);
    m_stayTimer = rt::setTimeout(rt::fn(this, &KfyzFighting::onBannerDone), kStayMs);
}

void KfyzFighting::onBadgeBack() {
    // The timer has fired, so its id is dropped and dispose will not clear a spent one.
    m_popTimer = 0;
    if (isDisposed()) return;
    if (auto badge = getPanel(8)) badge->setScale(1);
}

void KfyzFighting::onBannerDone() {
    m_stayTimer = 0;
    if (isDisposed()) return;
    if (auto banner = getPanel(23)) banner->setVisible(false);
    m_bIsShowing = false;
}

std::string KfyzFighting::formatTime(double time) {
    return starling::utils::TimeText::clock(starling::utils::TimeText::wholeSeconds(time));
}

void KfyzFighting::dispose() {
    if (isDisposed()) return;
    // Built anew from the same object and method as in LoadokInit; finding and removing the
    // listener depends on the two comparing equal.
    const rt::Function step = rt::fn(this, &KfyzFighting::onEnterFrame);
    if (auto* s = starling::core::Starling::current(); s && s->hasStageEnterFrameListener(step))
        s->removeStageEnterFrameListener(step);
    if (m_popTimer) rt::clearTimeout(m_popTimer);
    if (m_stayTimer) rt::clearTimeout(m_stayTimer);
    m_popTimer = m_stayTimer = 0;
    if (auto holder = getPanel(7)) holder->removeChildren(0, -1, true);
    SingletonDialog::dispose();
}

}  // namespace ui::sbk
