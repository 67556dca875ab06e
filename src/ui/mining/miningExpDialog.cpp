/*
 * Fills a timed bar on stage ticks and sends one report when a run stops. startColl registers
 * onTimeColl, empties the bar and sets m_boIsRuning; onTimeColl raises the bar until it is full
 * and then calls stopColl, which removes the tick before it reports and hides. Name and progress
 * are also kept in m_strName and m_nProgress, so they can be set before the layout exists, and
 * LoadokInit copies them into the controls.
 */
#include "ui/mining/miningExpDialog.h"

#include "Game.h"
#include "component/K3Label.h"
#include "component/K3ProgressBar.h"
#include "creatures/MainPlayer.h"
#include "starling/core/Starling.h"
#include "starling/utils/K3Filter.h"
#include "ui/lua/LuaScript.h"

namespace ui::mining {

miningExpDialog::miningExpDialog() : SingletonDialog("miningexp", kFromLayout) {}

void miningExpDialog::LoadokInit() {
    K3Dialog::LoadokInit();
    m_cProgressbar = requireControl<component::K3ProgressBar>(2, "progress bar");
    m_cProgressbar->setMaxValue(kMax);
    m_cProgressbar->setValue(m_nProgress);
    m_cNamelabel = requireControl<component::K3Label>(3, "label");
    m_cNamelabel->setNativeFilter(starling::utils::K3Filter::nameNativeFilterArr());
    if (!m_strName.empty()) m_cNamelabel->setText(m_strName);
}

void miningExpDialog::setName(const std::string& text) {
    m_strName = text;
    if (m_cNamelabel) m_cNamelabel->setText(text);
}

void miningExpDialog::setProgressbar(int value) {
    m_nProgress = value;
    if (m_cProgressbar) m_cProgressbar->setValue(value);
}

int miningExpDialog::progress() const { return m_cProgressbar ? static_cast<int>(m_cProgressbar->value()) : m_nProgress; }

void miningExpDialog::startColl() {
    if (auto* s = starling::core::Starling::current(); s && s->stageTimerService())
        s->addStageEnterFrameListener(rt::fn(this, &miningExpDialog::onTimeColl), kTickMs, -1);
    if (m_cProgressbar) m_cProgressbar->setMaxValue(kMax);
    setProgressbar(0);
    if (!visible()) setVisible(true);
    m_boIsRuning = true;
}

// The check comes before the step, so the full bar stays up for one tick: from 0, a hundred ticks
// of 30 reach 3000 and the next one stops it.
void miningExpDialog::onTimeColl() {
    if (progress() >= kMax) {
        stopColl();
        return;
    }
    setProgressbar(progress() + kStep);
}

void miningExpDialog::removeTick() {
    if (auto* s = starling::core::Starling::current(); s && s->stageTimerService())
        s->removeStageEnterFrameListener(rt::fn(this, &miningExpDialog::onTimeColl));
}

void miningExpDialog::stopColl() {
    removeTick();
    if (m_boIsRuning) {
        const auto& mp = Game::mainPlayer();
        if (const auto target = mp ? mp->m_pHitTarget() : nullptr)
            lua::LuaScript::sendLuaPack(kReport, target->szTmpID(), 1, false, false);
    }
    if (visible()) setVisible(false);
    m_boIsRuning = false;
}

void miningExpDialog::dispose() {
    if (isDisposed()) return;
    // Cleared before the player's gathering flag is reset below, so a stopColl that follows from
    // that reset finds no running bar and sends no report.
    m_boIsRuning = false;
    removeTick();
    SingletonDialog::dispose();
    if (const auto& p = Game::_mainPlayer()) p->set_m_boIsColl(false);
}

}  // namespace ui::mining
