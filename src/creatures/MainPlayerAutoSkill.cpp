// The own character's auto-play step, second half, once no path point is left to walk to: the
// target, the gathering for the travel quest, the job's choice of hit, line skill, spell,
// summon, poison or heal (or a step towards the target), and the auto-fight indicator.
#include <cstdint>
#include <cstdlib>

#include "CreatureManager.h"
#include "creatures/Monster.h"
#include "creatures/MainPlayer.h"
#include "gamemap.h"
#include "rt/Clock.h"
#include "starling/utils/BaseFunctions.h"
#include "starling/utils/HashMap.h"
#include "ui/character/characterDialog.h"
#include "ui/control.h"
#include "ui/lua/LuaScript.h"
#include "ui/randomStar/randomStarDialog.h"
#include "ui/setting/MsgDef/stUserSettingsEndecoder.h"
#include "ui/skill/StructDef/stSkillLvl.h"

namespace creatures {

namespace {

using E = enumCreature;
using starling::utils::BaseFunctions;
using ui::skill::StructDef::stSkillLvl;

constexpr int kLineHit = 1001;      // the next hit reaches two cells along a line
constexpr int kLongLineHit = 1005;  // the next hit reaches up to four cells along a line
constexpr int kAreaSpell = 2007;
constexpr int kPoison = 3001;
// The poison branch of fightTarget asks for this skill to be off cooldown, while the cast itself
// goes out as kPoison.
constexpr int kPoisonPartner = 3002;
constexpr int kHeal = 3004;
constexpr int kSummon = 3005;
// A summon is cast automatically from this level on.
constexpr int kSummonLevel = 64;
// The gathering request's pause, the spells' reach and the search bound for a target.
constexpr int kGatherPauseMs = 5000;
constexpr int kSpellRange = 6;
constexpr int kAreaSpellRange = 2;
constexpr int kSightRange = 64;
constexpr int kHuntRange = 1000;

// The learned skill, or none.
std::shared_ptr<stSkillLvl> learned(int id) {
    // The dialog's table is keyed by the skill id wrapped in a Value; an id without an entry gives
    // null, which ready and fightTarget read as not learned.
    return ui::character::characterDialog::m_cMagicArr->get(rt::Value(id)).instanceAs<stSkillLvl>();
}
// Learned and ready.
bool ready(int id) {
    const auto s = learned(id);
    return s && !s->isColdIng();
}
// Tested before walking towards a target, so that a hit or spell in progress is not cut short by a
// step.
bool busy(int state) { return state == E::STATE_FIGHT || state == E::STATE_MAGIC; }
bool hudShowsAutoRoad() {
    const auto hud = ui::control::instance();
    return hud && hud->getAutoRoad();
}

}  // namespace

// The target is settled first, then gathering is tried, then fighting. A gathering step returns
// early and so skips the indicator below. tendWithoutFight runs only when fightTarget finds
// nothing it could fight.
void MainPlayer::autoPlayTarget() {
    ensureAutoPlayTarget();
    if (gatherTarget()) return;
    if (!fightTarget()) tendWithoutFight();
    // The auto-fight indicator while hunting.
    const auto hud = ui::control::instance();
    if (hud && m_boAutoAttack() && !hud->getAutoRoad() && m_boAutoHoot() && !hud->getAutoAtt())
        hud->StartautoRoad(1, "", 0);
}

// Named monsters come first when auto-attack is on and m_sFindMonster has entries; otherwise the
// hunt shown on the HUD picks the nearest target. In both cases a target already chosen stays.
void MainPlayer::ensureAutoPlayTarget() {
    if (m_boAutoAttack() && !m_sFindMonster->isEmpty()) {
        if (m_pHitTarget()) return;
        if (const auto t = CreatureManager::GetNearByTargetByName(kSightRange)) set_m_pHitTarget(t);
    } else if (hudShowsAutoRoad() && m_boAutoHoot()) {
        if (m_pHitTarget()) return;
        set_m_pHitTarget(huntTarget(kSightRange));
        // This can be reached on every step without a target; Ineedguaji itself drops calls that
        // follow too soon after its last request.
        if (!m_pHitTarget()) Ineedguaji();
    }
}

// True means the gathering has taken the step, even if it only waits or walks. False passes the
// target on to fightTarget, which refuses gathering points too.
bool MainPlayer::gatherTarget() {
    const auto target = m_pHitTarget();
    if (!target || !std::dynamic_pointer_cast<Monster>(target) || !target->isCollection()) return false;
    const auto hud = ui::control::instance();
    if (!hud || !hud->getYLCJquest()) return false;
    const int now = rt::getTimer();
    // The span is widened to 64 bits before abs, since the lowest int has no positive counterpart.
    // With m_boIsColl down, a request made at 10000 still holds the step at 14000 (4000 ms) and no
    // longer at 15000.
    if (m_boIsColl() || std::abs(int64_t{rt::timerSpan(_collTime, now)}) < kGatherPauseMs) {
        if (!m_boIsColl()) set_m_boIsColl(true);
        return true;
    }
    // Gathering starts only on the point's exact cell. A path already under way is followed to its
    // end before a new one is asked for.
    if (target->m_nMapX != m_nMapX || target->m_nMapY != m_nMapY) {
        const auto map = gamemap::getme();
        if (map->m_APathList() && !map->m_APathList()->empty()) return true;
        askPathTo(target->m_nMapId(), target->m_nMapX, target->m_nMapY);
        return true;
    }
    ui::lua::LuaScript::sendLuaPack("youliquest_caijikaishi", target->szTmpID(), 1, false, false);
    // The time is stored with the request, so the following steps wait instead of sending it
    // again.
    _collTime = now;
    set_m_boIsColl(true);
    return true;
}

// False means there is nothing to fight: no target, the character's own summon, a dead creature or
// a gathering point. True covers a target that is left alone for now as well, so it does not mean
// that a blow was struck.
bool MainPlayer::fightTarget() {
    const auto target = m_pHitTarget();
    if (!target || target->m_nMasterTmpID == m_szTmpID || target->isDead() || target->isCollection()) return false;
    // isCantAtt returns true when the attack is allowed, hence the negation. An NPC or a protected
    // player stays the target, but nothing is done to it.
    if (target->isNPC() || !isCantAtt() || !m_boAutoBattle) return true;
    const int skill = ui::control::nowSkillID();
    // A warrior goes this way whatever skill is selected; the other jobs do so only with the plain
    // hit.
    if (skill == kPlainHit || m_nJob == E::JOB_WARRIOR) {
        meleeTarget(target);
        return true;
    }
    // Oneself as target is accepted for the heal alone; with another skill selected the step ends
    // here.
    if (target.get() == this && skill != kHeal) return true;
    set_m_nDir(BaseFunctions::CalcTitleDir(m_nMapX, m_nMapY, target->m_nNewMapX(), target->m_nNewMapY()));
    const auto settings = ui::setting::MsgDef::stUserSettingsEndecoder::settinginfo();
    if (m_nJob == E::JOB_WIZZARD) {
        // The area spell around the caster, with two monsters beside him.
        if (settings->boAutohellThunder() && isNoColl(target) && learned(kAreaSpell) &&
            GetTargetsOtherCount(sharedAs<BaseCreature>(), 1) >= 2) {
            if (ready(kAreaSpell)) SetMotionState(E::STATE_MAGIC, kAreaSpell, target, false, false);
            return true;
        }
        if (skill == kAreaSpell && ready(kAreaSpell)) {
            // The area spell chosen by hand follows the target shown on the HUD, not m_pHitTarget,
            // and needs it within 2 cells. While the spell cools down this block is skipped, and
            // castSelectedSkill then does nothing either.
            const auto hudTarget = ui::control::Target();
            if (MagicTargetIsInRange(hudTarget, kAreaSpellRange)) {
                SetMotionState(E::STATE_MAGIC, kAreaSpell, hudTarget, true, false);
            } else if (!busy(m_nState) && hudTarget) {
                walkto(hudTarget->m_nMapX, hudTarget->m_nMapY, false);
            }
            return true;
        }
        castSelectedSkill(target);
    } else if (m_nJob == E::JOB_TAOIST) {
        if (settings->boAttID3005() && !m_myPetLife && m_nLevel() >= kSummonLevel) {
            SetMotionState(E::STATE_MAGIC, kSummon, nullptr, false, false);
            return true;
        }
        // Once the target counts as poisoned this block is passed over and the selected skill gets
        // its turn.
        if (settings->boAutoPosion() && learned(kPoison) && ready(kPoisonPartner) && !target->isPosion()) {
            if (MagicTargetIsInRange(target, kSpellRange)) {
                SetMotionState(E::STATE_MAGIC, kPoison, target, false, false);
            } else {
                walkto(target->m_nMapX, target->m_nMapY, false);
            }
            return true;
        }
        castSelectedSkill(target);
    }
    return true;
}

void MainPlayer::meleeTarget(const std::shared_ptr<BaseCreature>& target) {
    const int tx = target->m_nMapX, ty = target->m_nMapY;
    // A neighbouring target is hit at once, ahead of the line skills below, which therefore deal
    // with targets farther off.
    if (TargetIsInRange(target, 1)) {
        set_m_nDir(BaseFunctions::CalcTitleDir(m_nMapX, m_nMapY, target->m_nNewMapX(), target->m_nNewMapY()));
        SetMotionState(E::STATE_FIGHT, 0, target, false, false);
        return;
    }
    // Both stand on one cell, so the character moves off it diagonally: from (20, 20) to (19, 21).
    if (tx == m_nMapX && ty == m_nMapY) return walkto(tx - 1, ty + 1, false);
    // Tested before kLineHit, so the longer reach decides when both buffs are present.
    if (m_BuffMap->containsKey(rt::Value(kLongLineHit))) {
        if (isonline1(m_nMapX, m_nMapY, tx, ty, 4) &&
            (TargetIsInRange(target, 4) || TargetIsInRange(target, 3) || TargetIsInRange(target, 2) ||
             TargetIsInRange(target, 1))) {
            // The point is dropped so that the next step does not go back to walking instead of
            // fighting.
            m_pNextPt.reset();
            SetMotionState(E::STATE_FIGHT, kLongLineHit, target, false, false);
        } else if (!busy(m_nState)) {
            walkto(tx, ty, false);
        }
        return;
    }
    if (m_BuffMap->containsKey(rt::Value(kLineHit))) {
        // The target has to be in line as well as within 2 cells; if either fails, the character
        // walks closer unless a hit or spell is in progress.
        if (isonline(m_nMapX, m_nMapY, tx, ty, 2) && TargetIsInRange(target, 2)) {
            if (!TargetIsInRange(target, 1)) SetMotionState(E::STATE_FIGHT, 0, target, false, false);
        } else if (!busy(m_nState)) {
            walkto(tx, ty, false);
        }
        return;
    }
    if (!busy(m_nState)) walkto(tx, ty, false);
}

void MainPlayer::castSelectedSkill(const std::shared_ptr<BaseCreature>& target) {
    const int skill = ui::control::nowSkillID();
    // A skill that is not learned or still cooling down ends the step without a move, even if the
    // target is out of reach.
    if (!ready(skill)) return;
    if (MagicTargetIsInRange(target, kSpellRange)) {
        SetMotionState(E::STATE_MAGIC, skill, target, false, false);
    } else {
        walkto(target->m_nMapX, target->m_nMapY, false);
    }
}

void MainPlayer::tendWithoutFight() {
    const auto target = m_pHitTarget();
    // The character's own summon is healed only while the heal is the selected skill and health is
    // missing, for instance 80 of 100.
    if (target && target->m_nMasterTmpID == m_szTmpID && m_nJob == E::JOB_TAOIST && ui::control::nowSkillID() == kHeal &&
        target->m_nHp() < target->m_nMaxHp()) {
        SetMotionState(E::STATE_MAGIC, kHeal, target, false, false);
        return;
    }
    // getAutoAttactRange sets the target itself, drops a gathering point outside the quest and may
    // change m_boAutoHoot, so the flag has to be read before the call.
    if (m_boAutoHoot()) return set_m_pHitTarget(getAutoAttactRange(kHuntRange));
    const auto hud = ui::control::instance();
    if (ui::randomStar::randomStarDialog::m_boAutoTarget && hud && hud->m_cQuestPanel) {
        // Without auto-hunt a new target is sought only if none is set and auto-attack is on; if
        // the search fails, a hunting ground is requested.
        if (m_pHitTarget() || !m_boAutoAttack()) return;
        set_m_pHitTarget(huntTarget(kSightRange));
        if (!m_pHitTarget()) Ineedguaji();
    }
}

}  // namespace creatures
