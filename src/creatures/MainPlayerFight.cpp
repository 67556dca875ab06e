// The own character's hits and spells: their delays, the warrior's choice among its prepared hit
// skills, and the two attack branches of the motion gate.
#include "creatures/MainPlayer.h"
#include "rt/Clock.h"
#include "starling/utils/BaseFunctions.h"
#include "ui/control.h"
#include "ui/setting/MsgDef/stUserSettingsEndecoder.h"

namespace creatures {

namespace {

using E = enumCreature;

// The shortest time between two hits and between two spells, in ms.
constexpr int kHitDelayMs = 950;
constexpr int kMagicDelayMs = 800;
// The plain hit, and the warrior's skill that may be cast while a motion runs.
// The warrior's prepared hit skills, as buffs of the same id.
constexpr int kHitSkill1001 = 1001;
constexpr int kHalfmoon = 1003;
constexpr int kHitSkill1004 = 1004;
constexpr int kHitSkill1005 = 1005;

}  // namespace

bool MainPlayer::CheckHitDelayTime() const { return rt::msSince(m_nStartHitTime) >= kHitDelayMs; }

bool MainPlayer::CheckMagicDelayTime() const { return rt::msSince(m_nStartMagicTime) >= kMagicDelayMs; }

void MainPlayer::showAutoFight() const {
    const auto hud = ui::control::instance();
    if (hud && !hud->getAutoAtt() && (m_boAutoAttack() || m_boAutoHoot())) hud->StartautoRoad(1, "");
}

void MainPlayer::chooseHitSkill() {
    auto has = [&](int id) { return m_BuffMap->containsKey(rt::Value(id)); };
    int next = kPlainHit;
    for (const int id : {kHitSkill1005, kHitSkill1004, kHalfmoon, kHitSkill1001}) {
        if (has(id)) {
            next = id;
            break;
        }
    }
    m_nNextHitEffectID = next;
    m_nNowHitEffectID = next;
    if (ui::setting::MsgDef::stUserSettingsEndecoder::settinginfo()->boAutoHalfmoon() && has(kHalfmoon) &&
        GetHalfmoonTargetsCount(1) > 1) {
        m_nNowHitEffectID = kHalfmoon;
    } else if (has(kHitSkill1001)) {
        m_nNowHitEffectID = kHitSkill1001;
    }
    if (has(kHitSkill1004)) m_nNowHitEffectID = kHitSkill1004;
    // 1001 reaches a target two cells away along a line.
    if (const auto t = m_pHitTarget(); t && has(kHitSkill1001) && isonline(m_nMapX, m_nMapY, t->m_nMapX, t->m_nMapY, 2) &&
                                       TargetIsInRange(t, 2) && !TargetIsInRange(t, 1)) {
        m_nNowHitEffectID = kHitSkill1001;
    }
    if (has(kHitSkill1005)) m_nNowHitEffectID = kHitSkill1005;
    m_nNextHitEffectID = 0;
}

bool MainPlayer::startHit(const std::shared_ptr<BaseCreature>& target) {
    showAutoFight();
    m_boCanRun = false;
    if (!CheckHitDelayTime() || m_boLock) return true;
    m_nStartHitTime = rt::getTimer();
    chooseHitSkill();
    if (target)
        set_m_nDir(starling::utils::BaseFunctions::CalcTitleDir(m_nMapX, m_nMapY, target->m_nNewMapX(),
                                                                target->m_nNewMapY()));
    sendfight(m_nNowHitEffectID, target, false, m_nNowHitEffectID);
    m_boLock = true;
    LoadMagicEffect(m_nNowHitEffectID);
    SetMotionFrame(E::STATE_FIGHT);
    m_nNowHitEffectID = kPlainHit;
    return true;
}

bool MainPlayer::startSpell(int nSkillId, const std::shared_ptr<BaseCreature>& target) {
    // The gate let a locked character through only for the warrior's lock-free spell.
    if (!CheckMagicDelayTime()) return false;
    showAutoFight();
    m_nStartMagicTime = rt::getTimer();
    sendfight(nSkillId, target, true, 0);
    // These two only prepare the next hit.
    if (nSkillId == kHitSkill1004 || nSkillId == kHitSkill1005) return true;
    m_boLock = true;
    LoadMagicEffect(nSkillId);
    SetMotionFrame(E::STATE_MAGIC);
    return true;
}

}  // namespace creatures
