/*
 * Shows the map-loading screen: a progress bar, its percentage, a random tip and a running
 * character that moves with the bar. startloading resets the bar and shows the screen, setValue
 * turns progress into a percentage, and stoploading fills the bar, hides the screen and stops the
 * character. The character's atlas may arrive after the screen is up, so its animation starts
 * either at once or from the progress callback. A stage timer then advances the frames through
 * step.
 */
#include "ui/login/loadmap.h"

#include <exception>

#include "Game.h"
#include "component/K3Label.h"
#include "component/K3Panel.h"
#include "component/K3ProgressBar.h"
#include "rt/Log.h"
#include "rt/Random.h"
#include "starling/core/StageTimerData.h"
#include "starling/core/Starling.h"
#include "starling/display/Image.h"
#include "starling/utils/AssetManager.h"
#include "starling/utils/BdfManager.h"
#include "starling/utils/K3Filter.h"
#include "starling/utils/SystemUtil.h"

namespace ui::login {

using starling::utils::AssetManager;

namespace {

constexpr int kBar = 2;
constexpr int kPercentLabel = 3;
constexpr int kRunnerPanel = 4;
constexpr int kTipLabel = 5;
constexpr int kTips = 20;
constexpr const char* kAtlas = "ui_control_addtex";

}  // namespace

loadmap::loadmap() : SingletonDialog("loginmap", kFromLayout) {}

void loadmap::LoadokInit() {
    SingletonDialog::LoadokInit();
    m_cProgressbar = getProgressbar(kBar);
    m_cTextLabel = getLabel(kPercentLabel);
    m_cAnimationPanel = getPanel(kRunnerPanel);
    _tipsStr = getLabel(kTipLabel);
    // All four controls are required here, so the rest of the setup can use them without further
    // tests.
    if (!m_cProgressbar || !m_cTextLabel || !m_cAnimationPanel || !_tipsStr) rt::throwNullReference();
    m_cAnimationPanel->needSetSuperAltes = false;
    loadTexture();
    const starling::utils::K3Filter::FilterList glow{starling::utils::K3Filter::nameNativeFilter()};
    m_cTextLabel->setNativeFilter(glow);
    _tipsStr->setNativeFilter(glow);
    // The draw is cut to a whole number, giving ids 0 to 19: 0.99 * 20 is 19.8 and picks tip 19.
    m_tip = starling::utils::BdfManager::globalText("maploadtips", static_cast<int>(rt::mathRandom() * kTips));
    _tipsStr->setHtmlText(m_tip);
    m_cTextLabel->setHtmlText("");
    _value = 0;
    _maxValue = 100;
}

void loadmap::startloading() {
    m_loading = true;
    // Tries the atlas again, as the attempt in LoadokInit may have failed or the atlas may have
    // been removed since.
    loadTexture();
    setVisible(true);
    if (m_cProgressbar) {
        m_cProgressbar->setValue(0);
        m_cProgressbar->setMaxValue(100);
    }
    startWeaponAni(m_cAnimationPanel);
}

void loadmap::stoploading() {
    setValue(m_cProgressbar ? static_cast<int>(m_cProgressbar->maxValue()) : _maxValue);
    // Hiding also resets the progress to 0, so the full bar has to be set before this call and not
    // after it.
    setVisible(false);
    if (auto game = Game::getme()) game->clearBackGround();
    stopWeaponAni();
    m_loading = false;
}

void loadmap::setMaxValue(int n) {
    _maxValue = n;
    if (m_cProgressbar) m_cProgressbar->setMaxValue(n);
    setValue(_value);
}

void loadmap::setValue(int n, const std::string& str) {
    // The cast to double matters: 30 of 120 gives 25, where whole-number division would give 0. A
    // maximum of 0 counts as no progress and avoids dividing by zero.
    _value = _maxValue == 0 ? 0 : static_cast<int>(static_cast<double>(n) / _maxValue * 100);
    // Caps the percentage, so progress beyond the maximum still reads 100%.
    if (_value > 99) _value = 100;
    if (m_cProgressbar) m_cProgressbar->setValue(_value);
    // A given text replaces the standing head text for this one label; the next call without a
    // text uses _headstr again.
    m_label = (str.empty() ? _headstr : str) + std::to_string(_value) + "%";
    if (m_cTextLabel) m_cTextLabel->setHtmlText(m_label);
    // The place is taken from the bar after its new value is set, so the character keeps up with
    // it. A bar at x 100 with a position width of 300 puts the panel at 240.
    if (m_cAnimationPanel && m_cProgressbar)
        m_cAnimationPanel->setX(m_cProgressbar->x() + m_cProgressbar->getPositionWidth() - 160);
}

void loadmap::setVisible(bool b) {
    SingletonDialog::setVisible(b);
    if (b) return;
    // The head text is cleared before setValue(0) builds the label, so the hidden screen is left
    // with "0%" and no old heading shows up next time.
    _headstr.clear();
    setValue(0);
}

// ---- the running character ----

void loadmap::loadTexture() {
    if (!m_cAnimationPanel) return;
    auto assets = AssetManager::getme();
    // With the atlas in memory the character starts at once; otherwise onTextureProgress starts it
    // when the queue is done.
    if (assets->getTextureAtlas(kAtlas)) {
        m_cAnimationPanel->setAtlas(kAtlas);
        startWeaponAni(m_cAnimationPanel);
        return;
    }
    assets->enqueue("assets/" + starling::utils::SystemUtil::platDir() + "/textures/" + kAtlas + ".vmpk");
    try {
        assets->loadQueue(rt::fn(this, &loadmap::onTextureProgress));
    } catch (const std::exception& e) {
        // No display to load on: the character stays away.
        assets->purgeQueue();
        rt::trace("[loadmap] running character not loaded:", e.what());
    }
}

void loadmap::onTextureProgress(double ratio) {
    if (ratio < 1 || !m_cAnimationPanel) return;
    // A finished queue does not prove that this atlas arrived, so it is looked up before the panel
    // is switched to it.
    if (!AssetManager::getme()->getTextureAtlas(kAtlas)) return;
    m_cAnimationPanel->setAtlas(kAtlas);
    startWeaponAni(m_cAnimationPanel);
}

void loadmap::startWeaponAni(const std::shared_ptr<component::K3Panel>& p) {
    weaponInterval = 1;
    // The stage timer keeps one registration of the step, so a second start keeps one beat.
    if (auto* s = starling::core::Starling::current())
        s->addStageEnterFrameListener(rt::fn(this, &loadmap::step), kStepMs, -1);
    if (!p) return;
    // The image is created once and kept in the panel's data, so later starts reuse it.
    if (p->data.isNullish()) p->data = rt::Value(std::make_shared<starling::display::Image>());
    if (m_cAnimationPanel) m_cAnimationPanel->data = p->data;
}

void loadmap::step(const std::shared_ptr<starling::core::StageTimerData>&) {
    // The timer repeats without an end of its own, so a step may come when the panel is already
    // disposed.
    if (!m_cAnimationPanel || m_cAnimationPanel->isDisposed()) return;
    // The wrap is tested before the frame is drawn, so the frames run from 1 through FRAME_MAX and
    // then start again at 1.
    if (weaponInterval > FRAME_MAX) weaponInterval = 1;
    m_cAnimationPanel->setBgImage("char_loding_" + std::to_string(weaponInterval), "1");
    ++weaponInterval;
}

void loadmap::stopWeaponAni() {
    if (auto* s = starling::core::Starling::current()) s->removeStageEnterFrameListener(rt::fn(this, &loadmap::step));
    weaponInterval = 1;
}

}  // namespace ui::login
