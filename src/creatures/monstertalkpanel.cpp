/*
 * Shows a creature's line of speech for a limited time and then enforces a pause. Starting a
 * bubble fills the label, registers the closing timer and enters the creature in a shared table.
 * Closing or clearing undoes the timer and the entry, and only closing hides the panel.
 */
#include "creatures/monstertalkpanel.h"

#include "Kelb_Main.h"
#include "rt/Clock.h"
#include "starling/core/Starling.h"
#include "starling/utils/AssetManager.h"

namespace creatures {

monstertalkpanel::monstertalkpanel(int interval) : m_nInterval(interval) {
    setWidth(118);
    setHeight(84);
    m_cLabel->setWidth(117);
    m_cLabel->setHeight(84);
    m_cLabel->setWordWrap(true);
    m_cLabel->setTextColor(0xFFFFFF);
    addChild(m_Image);
    addChild(m_cLabel);
    m_Image->setTexture(starling::utils::AssetManager::getme()->getTextureInAtlas("creature_atlas", "select_talknpc"));
    setVisible(false);
}

void monstertalkpanel::starttalk(const std::string& talkstr, int monID) {
    m_cLabel->setText(talkstr);
    m_nMonsterID = monID;
    if (auto* s = starling::core::Starling::current(); s && s->stageTimerService())
        s->addStageEnterFrameListener(rt::fn(this, &monstertalkpanel::onClose), kShownMs, -1);
    Kelb_Main::m_TalkmonsterArr()->put(rt::Value(monID), rt::Value(monID));
    m_nTimeCount = rt::getTimer();
    setVisible(true);
}

void monstertalkpanel::onClose(const std::shared_ptr<starling::core::StageTimerData>&) {
    stopTimer();
    m_nTimeCount = rt::getTimer();
    Kelb_Main::m_TalkmonsterArr()->remove(rt::Value(m_nMonsterID));
    setVisible(false);
}

// Despite its name, true means the interval has passed. With an interval of 8000, a bubble started
// at 0 closes at 5000, which restarts the count, so the answer turns true at 13000.
bool monstertalkpanel::isRunning() const { return rt::msSince(m_nTimeCount) >= m_nInterval; }

void monstertalkpanel::Clear() {
    stopTimer();
    Kelb_Main::m_TalkmonsterArr()->remove(rt::Value(m_nMonsterID));
}

void monstertalkpanel::stopTimer() {
    // The listener is identified by the same object and method that starttalk registered.
    if (auto* s = starling::core::Starling::current(); s && s->stageTimerService())
        s->removeStageEnterFrameListener(rt::fn(this, &monstertalkpanel::onClose));
}

}  // namespace creatures
