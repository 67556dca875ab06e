/*
 * Drives a waiting-time display from a stage frame listener and a clock. start registers the step
 * and starts the clock, onEnterFrame writes the label and keeps the window on top, and stop,
 * dispose or the time limit take the step off again. m_bIsMatching is separate from the listener:
 * reaching MAX_TIME ends the counting but leaves the flag set, so Close still refuses until stop
 * is called.
 */
#include "ui/sbk/KfyzMatching.h"

#include <cmath>

#include "Kelb_Main.h"
#include "component/K3Label.h"
#include "rt/Clock.h"
#include "rt/Function.h"
#include "starling/core/Starling.h"
#include "starling/utils/TimeText.h"

namespace ui::sbk {

void KfyzMatching::LoadokInit() {
    SingletonDialog::LoadokInit();
    setTouchable(false);
    initNativeLabels({kWaitLabel, kTimeLabel, kReadyLabel});
    m_timeLabel = getLabel(kTimeLabel);
}

void KfyzMatching::start() {
    // A restart takes the old step off first, so one listener is registered and the clock begins
    // again.
    if (m_bIsMatching) removeEnterFrame();
    m_bIsMatching = true;
    m_clock.start(0);
    if (auto* s = starling::core::Starling::current())
        s->addStageEnterFrameListener(rt::fn(this, &KfyzMatching::onEnterFrame), 0, -1);
}

void KfyzMatching::stop() {
    if (m_bIsMatching) removeEnterFrame();
    m_bIsMatching = false;
}

void KfyzMatching::ready() {
    if (auto l = getLabel(kWaitLabel)) l->setVisible(false);
    if (auto l = getLabel(kTimeLabel)) l->setVisible(false);
    if (auto l = getLabel(kReadyLabel)) l->setVisible(true);
}

void KfyzMatching::removeEnterFrame() {
    // Built anew from the same object and method, this has to compare equal to the function start
    // registered.
    const rt::Function step = rt::fn(this, &KfyzMatching::onEnterFrame);
    if (auto* s = starling::core::Starling::current(); s && s->hasStageEnterFrameListener(step))
        s->removeStageEnterFrameListener(step);
    m_clock.stop();
}

void KfyzMatching::onEnterFrame() {
    const int64_t elapsed = m_clock.elapsedSeconds();
    if (elapsed > MAX_TIME) {
        removeEnterFrame();
    } else if (m_timeLabel) {
        m_timeLabel->setText(formatTime(static_cast<double>(elapsed)));
    }
    auto* p = parent();
    // Adding a child again moves it to the end of the list, which is the top. The index check
    // skips this on frames where it is already last.
    if (p && p->getChildIndex(this) != p->numChildren() - 1) p->addChild(sharedAs<KfyzMatching>());
}

std::string KfyzMatching::formatTime(double time) {
    using starling::utils::TimeText;
    // The remainder drops full hours: 3675 seconds become 75, shown as 01:15.
    return TimeText::minutesClock(TimeText::wholeSeconds(time) % 3600);
}

void KfyzMatching::Close() {
    if (m_bIsMatching && Kelb_Main::g_gameProc != Kelb_Main::PROG_LOGIN) return;
    SingletonDialog::Close();
}

void KfyzMatching::dispose() {
    if (isDisposed()) return;
    // The step is bound to this window, so it leaves the stage before the base class tears the
    // window down.
    removeEnterFrame();
    SingletonDialog::dispose();
}

}  // namespace ui::sbk
