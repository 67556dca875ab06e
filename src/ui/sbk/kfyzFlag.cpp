#include "ui/sbk/kfyzFlag.h"

#include "Game.h"
#include "component/K3Label.h"
#include "component/K3ProgressBar.h"
#include "component/SessionScope.h"
#include "creatures/MainPlayer.h"
#include "rt/Convert.h"
#include "rt/Text.h"
#include "rt/TimerQueue.h"
#include "starling/core/Starling.h"
#include "starling/utils/BdfManager.h"
#include "starling/utils/K3Filter.h"
#include "starling/utils/ReplyFields.h"
#include "ui/lua/LuaScript.h"

namespace ui::sbk {

kfyzFlag::kfyzFlag() : SingletonDialog("miningexp", kFromLayout) {}

void kfyzFlag::setNpc(const std::shared_ptr<creatures::BaseCreature>& npc) {
    m_cNpc = npc;
    m_nNpcType = npc ? npc->m_dwCretTypeId() : 0;
}

void kfyzFlag::LoadokInit() {
    K3Dialog::LoadokInit();
    m_cProgressbar = requireControl<component::K3ProgressBar>(2, "progress bar");
    m_cProgressbar->setMaxValue(TIME_MAX);
    m_cProgressbar->setValue(0);
    const auto caption = requireControl<component::K3Label>(3, "label");
    caption->setNativeFilter(starling::utils::K3Filter::nameNativeFilterArr());
    caption->setText(starling::utils::BdfManager::globalText("kfsbk", kCaptionText));
}

void kfyzFlag::start() {
    if (m_nNpcType == 0) {
        Close();
        return;
    }
    if (visible()) return;
    lua::LuaScript::sendLuaPack(kCall, "kfyzFlag`1," + std::to_string(m_nNpcType) + ",0", 1, false, false);
}

void kfyzFlag::OnScriptMsg(const std::vector<std::string>& arr) {
    if (arr.empty()) return;
    const std::vector<std::string> f = rt::split(arr[0], "+");
    if (starling::utils::ReplyFields::read(starling::utils::ReplyFields::at(f, 0), starling::utils::ReplyFields::Rule::Leading) != 1) return;
    showPro(rt::toInt32(starling::utils::ReplyFields::read(starling::utils::ReplyFields::at(f, 1), starling::utils::ReplyFields::Rule::Leading).value_or(STATE_CANT)));
}

void kfyzFlag::showPro(int state) {
    if (state != STATE_CAN) {
        Close();
        return;
    }
    whenLaidOut([this] {
        if (m_bRunning || visible()) return;
        setVisible(true);
        m_cProgressbar->setMaxValue(TIME_MAX);
        setValue(0);
        if (const auto& mp = Game::mainPlayer()) {
            m_iStartX = mp->m_nNewMapX();
            m_iStartY = mp->m_nNewMapY();
        }
        if (auto* s = starling::core::Starling::current(); s && s->stageTimerService())
            s->addStageEnterFrameListener(rt::fn(this, &kfyzFlag::onEnterFrame), 0, -1);
        m_nTimer = rt::setTimeout(rt::fn(this, &kfyzFlag::onTimeFull), TIME_MAX);
        m_bRunning = true;
    });
}

void kfyzFlag::setValue(double v) {
    m_dValue = v;
    if (m_cProgressbar) m_cProgressbar->setValue(v);
}

void kfyzFlag::onTimeFull() {
    m_nTimer = 0;
    if (!isDisposed()) setValue(TIME_MAX);
}

void kfyzFlag::onEnterFrame() {
    if (!m_bRunning || !m_cProgressbar) return;
    // (Counted apart from the bar, which rounds each value it shows.)
    if (m_dValue >= TIME_MAX) {
        m_bRunning = false;
        lua::LuaScript::sendLuaPack(kCall, "kfyzFlag," + std::to_string(m_nNpcType) + ",1", 1, false, false);
        Close();
        return;
    }
    setValue(m_dValue + kStep);
    const auto& mp = Game::mainPlayer();
    if (mp && (mp->m_nNewMapX() != m_iStartX || mp->m_nNewMapY() != m_iStartY)) Close();
}

void kfyzFlag::dispose() {
    if (isDisposed()) return;
    m_bRunning = false;
    if (auto* s = starling::core::Starling::current(); s && s->stageTimerService())
        s->removeStageEnterFrameListener(rt::fn(this, &kfyzFlag::onEnterFrame));
    if (m_nTimer) rt::clearTimeout(m_nTimer);
    m_nTimer = 0;
    m_cNpc.reset();
    m_nNpcType = 0;
    SingletonDialog::dispose();
}

namespace {

// The flag NPC stands on the battle's map.
[[maybe_unused]] const bool kJoined = component::SessionScope::join(
    component::Lifetime::Map, "ui::sbk::kfyzFlag npc", [] {
        kfyzFlag::m_cNpc.reset();
        kfyzFlag::m_nNpcType = 0;
    });

}  // namespace

}  // namespace ui::sbk
