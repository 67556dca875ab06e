// The HUD's display of what was just gained: the floating gold and experience numbers, the item
// log and the rolling labels.
#include <cmath>

#include "StructDefines/stHealthChange.h"
#include "rt/Clock.h"
#include "rt/Convert.h"
#include "rt/Value.h"
#include "starling/core/Starling.h"
#include "starling/utils/getNumberTextures.h"
#include "ui/control.h"

namespace ui {

namespace {

constexpr int kGainsPanel = 136;
constexpr int kGainX = 580;
constexpr int kGainRise = 7;
constexpr int kLogPanel = 265;
constexpr int kLogLabel = 266;
constexpr size_t kLogLines = 3;
constexpr int kLogStepMs = 1000;

}  // namespace

// A gain goes into two bounded lists: m_GainsQueued keeps its type and value, m_GoldandExpArray
// the drawn number that UpdateExpChange puts on screen.
void control::GoldandExpShowChange(int nType, int value) {
    if (value == 0) return;
    if (m_GainsQueued.size() >= kMaxGains) m_GainsQueued.pop_front();
    m_GainsQueued.push_back(Gain{nType, value});
    auto gain = std::make_shared<StructDefines::stHealthChange>();
    gain->setHealth(starling::utils::getNumberTextures("+" + std::to_string(value), false, "main_huang_hpnumber_add",
                                                       nullptr, nType));
    const int now = rt::getTimer();
    // The sum is made in 64 bits and then brought back to 32, since plain int addition could
    // overflow near the top of the timer's range.
    nGoldtIME = rt::timerSpan(nGoldtIME, now) < kGainShownMs ? rt::toInt32(int64_t{now} + kGainShownMs) : now;
    gain->settime(static_cast<uint32_t>(nGoldtIME));
    if (!gain->health()) return;
    if (m_GoldandExpArray.size() >= kMaxGains) {
        // The oldest waiting one goes; the one on screen finishes.
        const auto& first = m_GoldandExpArray.front();
        const bool shown = first->health() && first->health()->parent();
        // UpdateExpChange shows only the front entry, so if that is on screen, index 1 goes. If it
        // is still waiting, or is the sole entry, index 0 goes.
        const auto drop = m_GoldandExpArray.begin() + (shown && m_GoldandExpArray.size() > 1 ? 1 : 0);
        (*drop)->dispose();
        m_GoldandExpArray.erase(drop);
    }
    m_GoldandExpArray.push_back(std::move(gain));
}

void control::UpdateExpChange() {
    if (m_GoldandExpArray.empty()) return;
    // A copy of the pointer, so the gain and its number outlive pop_front and can still fade out.
    const auto gain = m_GoldandExpArray.front();
    const auto& number = gain->health();
    if (!number) return;
    const int now = rt::getTimer();
    if (!number->parent()) {
        const auto panel = getPanel(kGainsPanel);
        if (!panel) return;
        number->setPosition(kGainX, 0);
        panel->addChild(number);
        // The time on screen counts from here, so waiting in the queue does not shorten it.
        gain->settime(static_cast<uint32_t>(now));
        return;
    }
    // The rise goes by calls, not by time: y runs 0, -7, -14.
    number->setY(number->y() - kGainRise);
    if (rt::timerSpan(static_cast<int32_t>(gain->HealthChangeTime), now) >= kGainShownMs) {
        // Popped before the fade starts, so the next call can already put up the following number.
        m_GoldandExpArray.pop_front();
        gain->startfadeout();
    }
}

// ---- the item log ----

namespace {

std::string logText(const std::vector<std::string>& lines) {
    std::string text;
    for (const auto& l : lines) text += l + "\r";
    return text;
}

}  // namespace

void control::setGoldandExpTip(const std::string& text) {
    if (text.empty()) return;
    itemlogs.push_back("获得" + text);
    while (itemlogs.size() > kLogLines) itemlogs.erase(itemlogs.begin());
    startGoldExp();
    if (auto label = getLabel(kLogLabel)) label->setHtmlText(logText(itemlogs));
}

void control::startGoldExp() {
    if (auto panel = getPanel(kLogPanel); panel && !panel->visible()) panel->setVisible(true);
    if (auto* s = starling::core::Starling::current())
        s->addStageEnterFrameListener(rt::fn(this, &control::__onGoldExpTime), kLogStepMs, -1);
}

// Each step drops the oldest line. With no new items, three lines are gone after three steps, and
// the fourth finds the log empty and hides the panel.
void control::__onGoldExpTime() {
    if (itemlogs.empty()) {
        stopGoldExp();
        return;
    }
    itemlogs.erase(itemlogs.begin());
    if (auto label = getLabel(kLogLabel)) label->setHtmlText(logText(itemlogs));
}

void control::stopGoldExp() {
    if (auto panel = getPanel(kLogPanel); panel && panel->visible()) panel->setVisible(false);
    if (auto* s = starling::core::Starling::current()) s->removeStageEnterFrameListener(rt::fn(this, &control::__onGoldExpTime));
}

// Writes to the label at `index`, then rolls all labels. An index out of range skips the text, but
// the labels still move.
void control::MoveGoldExp(int index, const std::string& str) {
    if (index >= 0 && static_cast<size_t>(index) < m_cGoldExpLabelArr.size())
        if (const auto& label = m_cGoldExpLabelArr[static_cast<size_t>(index)]) {
            label->setHtmlText(str);
            label->setTextColor(0x00FF00);
        }
    for (const auto& label : m_cGoldExpLabelArr) {
        if (!label) continue;
        label->setX(0);
        // Starting at 90, a label goes to 60, 30, 0 and -30, and the fifth call brings it back to
        // 90.
        label->setY(label->y() <= -30 ? 90 : rt::Value(label->y() - 30).toInt());
    }
}

}  // namespace ui
