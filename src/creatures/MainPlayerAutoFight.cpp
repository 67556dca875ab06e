// The automatic fight's switches and target rules: the HUD's auto-fight button (auto-hunt), the
// search for the nearest monster, the hunting-ground request, the battle button's swipe to the
// next target and the PK-mode rule for attacking another player.
#include <algorithm>
#include <cstdint>

#include "CreatureManager.h"
#include "creatures/MainPlayer.h"
#include "creatures/enumCreature.h"
#include "rt/Clock.h"
#include "ui/control.h"
#include "ui/lua/LuaScript.h"

namespace creatures {

namespace {

constexpr int kAutoAttackRange = 64;
constexpr int kSelectRange = 1000;

bool gatheringQuest() {
    const auto hud = ui::control::instance();
    return hud && hud->getYLCJquest();
}

// One scan: a gathering point in front no longer hides the monsters behind it.
std::shared_ptr<BaseCreature> nearestTarget(int range, bool gathering) {
    return gathering ? CreatureManager::GetNearByTarget(range) : CreatureManager::GetNearByTargetNoColl(range);
}

}  // namespace

std::shared_ptr<BaseCreature> MainPlayer::huntTarget(int range) { return nearestTarget(range, gatheringQuest()); }

void MainPlayer::SetAutoAttack(int range) {
    set_m_boAutoHoot(!m_boAutoHoot());
    ClickSTOP();
    const auto hud = ui::control::instance();
    if (!m_boAutoHoot()) {
        set_m_pHitTarget(nullptr);
        if (hud && (hud->getAutoRoad() || hud->getAutoAtt())) hud->StopautoRoad();
        return;
    }
    if (hud && !hud->getAutoRoad()) hud->StartautoRoad(1, "", 0);
    const bool gathering = gatheringQuest();
    if (range >= 2) {
        // A target already chosen stays, and so does auto-hunt.
        if (m_pHitTarget()) return;
        const auto t = nearestTarget(range, gathering);
        set_m_pHitTarget(t);
        if (t) {
            set_m_boAutoAttack(true);
            // The search widens the bound by one from 2: a target first inside the last bound
            // ends it as a failed one would, with auto-hunt set from m_bgJBOOLEAN below.
            const int dx = t->m_nNewMapX() - m_nNewMapX(), dy = t->m_nNewMapY() - m_nNewMapY();
            const int64_t d = int64_t{dx} * dx + int64_t{dy} * dy;
            if (std::max<int64_t>(2, d + 1) < range) return;
        }
    }
    if (!m_pHitTarget()) {
        Ineedguaji();
        set_m_boAutoAttack(true);
    }
    set_m_boAutoHoot(m_bgJBOOLEAN);
}

std::shared_ptr<BaseCreature> MainPlayer::getAutoAttactRange(int range) {
    if (!m_boAutoHoot()) return nullptr;
    const bool gathering = gatheringQuest();
    // Neither fought nor gathered: kept, it would hold the hunt for good.
    if (const auto t = m_pHitTarget(); t && t->isCollection() && !gathering) set_m_pHitTarget(nullptr);
    if (range >= 2) {
        if (auto t = m_pHitTarget()) {
            set_m_boAutoAttack(true);
            return t;
        }
        const auto t = nearestTarget(range, gathering);
        set_m_pHitTarget(t);
        if (t) {
            set_m_boAutoAttack(true);
            return t;
        }
    }
    if (!m_pHitTarget()) {
        Ineedguaji();
        set_m_boAutoAttack(true);
    }
    set_m_boAutoHoot(m_bgJBOOLEAN);
    return m_pHitTarget();
}

void MainPlayer::stopSutoAttack(bool /*isNoClearTarget*/) {
    set_m_boAutoHoot(false);
    set_m_pHitTarget(nullptr);
    const auto hud = ui::control::instance();
    if (hud && (hud->getAutoRoad() || hud->getAutoAtt())) hud->StopautoRoad();
}

void MainPlayer::AutoAttack() {
    if (m_pHitTarget()) return;
    const auto shown = ui::control::Target();
    set_m_pHitTarget(shown && !shown->isDead() ? shown : huntTarget(kAutoAttackRange));
}

void MainPlayer::Ineedguaji() {
    const int now = rt::getTimer();
    if (rt::timerSpan(m_nGuajiTime, now) <= kHuntRequestMs) return;
    ui::lua::LuaScript::sendLuaPack("GuaJi_ZhaoGuai", "", 1, false, false);
    if (const auto hud = ui::control::instance()) hud->luaAutoRoadfly = true;
    m_boAutoRoad = true;
    m_nGuajiTime = now;
    m_bgJBOOLEAN = true;
}

void MainPlayer::setAutoSelectTarget(int type) {
    const auto old = m_pHitTarget();
    set_m_pHitTarget(nullptr);
    const bool players = type == 1;
    if (players) ui::control::setTarget(nullptr);
    const int kind = players ? enumCreature::TYPE_PLAYER : enumCreature::TYPE_MONSTER;
    // One scan without the previous target: widening the bound from 2 would find that one again
    // at every bound and never move on.
    set_m_pHitTarget(CreatureManager::GetNearByTargetWhere(kSelectRange, players, 2, [&](const BaseCreature& c) {
        return c.nType() == kind && &c != old.get();
    }));
}

bool MainPlayer::isCantAtt() const {
    const auto t = m_pHitTarget();
    if (!t || !t->isPlayer()) return true;
    if (m_nPKModel == enumCreature::PKMODEL_GUILDMODE && m_nGuildID != 0 && t->getGuildID() == m_nGuildID)
        return false;
    if (m_nPKModel == enumCreature::PKMODEL_TEAMMODE && t->getGroupID() != 0 && t->getGroupID() == m_nGroupID)
        return false;
    if (m_nPKModel == enumCreature::PKMODEL_GUILDWARMODE && t->getGuildWarID() == m_nGuildWarID) return false;
    if (m_nPKModel == enumCreature::PKMODEL_PEACEMODE) return false;
    return true;
}

}  // namespace creatures
