// The own character's walking: the map touch without a target, the step towards a cell with its
// detour, the step request, the destination marker, and the motion gate.
#include <cmath>
#include <cstdlib>

#include "CreatureManager.h"
#include "Game.h"
#include "Kelb_Main.h"
#include "MsgDefines/AvatarMsgs/AvaterMoveEncoder.h"
#include "MsgDefines/AvaterStageReadyEncoder.h"
#include "creatures/MainPlayer.h"
#include "gamemap.h"
#include "mydb_gamecfg.h"
#include "rt/Clock.h"
#include "starling/core/Starling.h"
#include "starling/utils/AssetManager.h"
#include "starling/utils/BaseFunctions.h"
#include "ui/control.h"
#include "ui/lua/LuaScript.h"
#include "ui/minimap/minimapDialog.h"

namespace creatures {

namespace {

using E = enumCreature;
using starling::utils::BaseFunctions;

// Cell offsets by direction, read together with kStepY: 0 is towards smaller y, 2 towards larger
// x, 4 towards larger y and 6 towards smaller x, with the diagonals at the odd numbers.
constexpr int kStepX[8] = {0, 1, 1, 1, 0, -1, -1, -1};
constexpr int kStepY[8] = {-1, -1, 0, 1, 1, 1, 0, -1};
// The marker's frame time and frame count.
constexpr int kClickFrameMs = 200;
constexpr int kClickFrames = 6;
// A wizard does not step within this many ms of starting a spell.
constexpr int kWizardStepAfterSpellMs = 699;
constexpr double kFrozenStep = 1.3;
// The maps whose block region is shown as the safe area while walking.
bool showsSafeArea(int mapId) { return mapId == 1000 || mapId == 1001 || mapId == 1003; }

// Reads c without a null check, so callers test the pointer first.
bool dying(const std::shared_ptr<BaseCreature>& c) { return c->nState() == E::STATE_DIE; }

}  // namespace

// ---- the touch ----

void MainPlayer::onTouch(int nmouseX, int nmouseY, bool boStart) {
    lastTouch_ = Tap{nmouseX, nmouseY, boStart};
    const auto map = gamemap::getme();
    if (const auto t = m_pHitTarget()) {
        if (t->nState() == E::STATE_DIE) return ClickSTOP();
        if (t->isMonster() && t->isCollection()) {
            // At distance 1 the character stays where it is; otherwise it takes a step towards the
            // gathering point.
            if (!TargetIsInRange(t, 1)) walkto(t->m_nMapX, t->m_nMapY, false);
            return ClickSTOP();
        }
        const bool caster = isWizzard() || m_nJob == E::JOB_TAOIST;
        // Casters act from up to 6 cells away, the others only from a neighbouring cell.
        const bool inRange = caster ? MagicTargetIsInRange(t, 6) : TargetIsInRange(t, 1);
        // An NPC, or a creature whose master is this character, is not attacked but walked to
        // further down.
        if (!t->isNPC() && inRange && t->m_nMasterTmpID != m_szTmpID) {
            set_m_nDir(BaseFunctions::CalcTitleDir(m_nMapX, m_nMapY, t->m_nNewMapX(), t->m_nNewMapY()));
            const int skill = ui::control::nowSkillID();
            // A caster strikes only when the plain hit is the selected skill; other jobs go to
            // STATE_FIGHT whatever is selected.
            const bool hit = !caster || skill == kPlainHit;
            SetMotionState(hit ? E::STATE_FIGHT : E::STATE_MAGIC, skill, t, false, false);
            return ClickSTOP();
        }
        if (t.get() != this) {
            walkto(t->m_nMapX, t->m_nMapY, false);
        } else {
            // With the character as its own target there is no cell to approach, so the touched
            // one is used.
            const starling::geom::Point cell = map->GetPosMouseToTile(nmouseX, nmouseY);
            walkto(static_cast<int>(cell.x), static_cast<int>(cell.y), boStart);
        }
        return ClickSTOP();
    }
    // The pending point of the previous path is dropped before a new path is searched.
    m_pNextPt.reset();
    const starling::geom::Point cell = map->GetPosMouseToTile(nmouseX, nmouseY);
    const int x = static_cast<int>(cell.x), y = static_cast<int>(cell.y);
    ClickSTART(x, y);
    map->findAPath(map->m_nMapID, map->m_nMapID, x, y, false, false);
}

// ---- the marker ----

void MainPlayer::ClickSTART(int x, int y) {
    const auto map = gamemap::getme();
    // A refused cell leaves the marker as it was, even if it still shows an earlier goal.
    if (!map->selectmapdatapoint(x, y)) return;
    // Centres the marker in the cell: with cells 40 wide and a marker 20 wide, cell 3 gives 120 +
    // 20 - 10 = 130.
    m_ClickImage->setX(x * gamemap::CELL_WITDH + gamemap::CELL_WITDH / 2 - m_ClickImage->width() / 2);
    m_ClickImage->setY(y * gamemap::CELL_HEIGHT + gamemap::CELL_HEIGHT / 2 - m_ClickImage->height() / 2);
    // A marker already on the map is only moved by the lines above, not added again.
    if (!m_ClickImage->parent()) map->m_SafeAniSprite->addChild(m_ClickImage);
}

void MainPlayer::ClickSTOP() {
    if (!m_ClickImage->parent()) return;
    m_ClickImage->removeFromParent();
}

void MainPlayer::updataclickimage() {
    if (isDead()) ClickSTOP();
    if (!m_ClickImage->parent()) return;
    const int now = rt::getTimer();
    if (rt::timerSpan(nClicktime, now) <= kClickFrameMs) return;
    nClicktime = now;
    // The index is raised after each frame, so it reaches 7 once frame 6 has been shown and starts
    // over at 1 here.
    if (nClickindex > kClickFrames) nClickindex = 1;
    m_ClickImage->setTexture(starling::utils::AssetManager::getme()->getTextureInAtlas(
        "creature_atlas", "mainclick_" + std::to_string(nClickindex) + "_1"));
    ++nClickindex;
}

// ---- one step ----

void MainPlayer::walkto(int x, int y, bool bomousedown) {
    // The goal is recorded even when the checks below refuse the step.
    walkTarget_ = starling::geom::Point(x, y);
    if (m_boLock || isDead() || isPetrifaction() || (m_nMapX == x && m_nMapY == y)) return;
    if (auto hud = ui::control::instance()) hud->ResetAutotaskCD();
    // The facing must be set first: GetFrontTitle, findrunpath and sendwalk all start from it.
    set_m_nDir(BaseFunctions::CalcTitleDir(m_nMapX, m_nMapY, x, y));

    const int dx = std::abs(x - m_nMapX), dy = std::abs(y - m_nMapY);
    const bool near = dx <= 2 && dy <= 2;
    const bool twoInLine = (dx == 0 && dy == 2) || (dy == 0 && dx == 2) || (dx == 2 && dy == 2);
    const auto target = m_pHitTarget();
    // Running needs a goal more than two cells away on some axis, or exactly two cells off in a
    // straight line or diagonal: offsets (3, 0) and (2, 2) run, (2, 1) walks.
    bool run = !near || twoInLine;
    // Next to the current target the character walks, so that it does not run at the cell the
    // target stands on.
    if (near && target && target->m_nMapX == x && target->m_nMapY == y) run = false;
    if (dx <= 1 && dy <= 1) run = false;
    if (bomousedown && near) run = false;

    const auto map = gamemap::getme();
    const auto p1 = GetFrontTitle(m_nDir(), 1);
    const int x1 = p1 ? static_cast<int>(p1->x) : 0, y1 = p1 ? static_cast<int>(p1->y) : 0;
    const auto c1 = p1 ? CreatureManager::GetPlayerXY(x1, y1) : nullptr;
    // A creature does not block the cell while it is dying or in the horse-run state, nor inside a
    // safe zone unless it is an NPC.
    const bool free1 = p1 && (!c1 || dying(c1) || c1->nState() == E::STATE_HORSERUN ||
                              (map->checksafezonexy(x1, y1, nullptr, c1.get()) && !c1->isNPC()));
    if (free1 && map->checkcanwalkxy(x1, y1)) {
        bool second = false;
        // The second cell matters only for a run; if it is blocked, the step falls back to a walk.
        if (const auto p2 = run ? GetFrontTitle(m_nDir(), 2) : std::nullopt) {
            const int x2 = static_cast<int>(p2->x), y2 = static_cast<int>(p2->y);
            const auto c2 = CreatureManager::GetPlayerXY(x2, y2);
            second = (!c2 || dying(c2) || c2->nState() == E::STATE_HORSERUN ||
                      (map->checksafezonexy(x1, y1, nullptr, nullptr) && !c2->isNPC())) &&
                     !(c2 && c2 == target) && map->checkcanwalkxy(x2, y2);
        }
        SetMotionState(second ? E::STATE_RUN : E::STATE_WALK, 0, nullptr, true, false);
    } else {
        // The cell ahead is blocked, so a single walking step to the side is tried. Without a way
        // round, the character just stays turned towards the goal.
        const int d = findrunpath(m_nDir(), 1);
        if (d != 255 && !m_boLock) {
            set_m_nDir(d);
            SetMotionState(E::STATE_WALK, 0, nullptr, true, false);
        }
    }

    if (showsSafeArea(map->m_nMapID) && mydb_gamecfg::mydb_blockpoint_map) {
        const rt::Value area = mydb_gamecfg::mydb_blockpoint_map->get(map->m_nMapID);
        if (!area.isNullish()) {
            if (auto hud = ui::control::instance())
                hud->showinSafe(gamemap::isBlockpoint(area, starling::geom::Point(m_nMapX, m_nMapY)));
        }
    }
    // Runs even when no step was possible, but not after the early return at the top.
    checkAutoCloseUI();
}

// Tries the turns nearest to bDir first, one to each side and then two: from 0 the order is 1, 7,
// 2, 6. It is stricter than walkto, as whatever creature GetPlayerXY finds on a cell rules that
// cell out.
int MainPlayer::findrunpath(int bDir, int nStep) const {
    const auto map = gamemap::getme();
    for (const int turn : {1, 7, 2, 6}) {
        const int d = (bDir + turn) % 8;
        const auto p = GetFrontTitle(d, nStep);
        if (!p) continue;
        const int x = static_cast<int>(p->x), y = static_cast<int>(p->y);
        if (map->checkcanwalkxy(x, y) && !CreatureManager::GetPlayerXY(x, y)) return d;
    }
    // 255 lies outside the directions 0 to 7 and tells walkto that no cell was free.
    return 255;
}

// nSetp is 0 for standing, 1 for a walk, 2 for a run and 3 for a horse run. The cell sent is at
// most one step away, so faster steps differ in movetype: from (10, 10) facing 2, nSetp 2 sends
// (11, 10), btsetp 1 and movetype 3.
void MainPlayer::sendwalk(int nSetp, bool boForceChangeMap) {
    using MsgDefines::AvatarMsgs::AvaterMoveEncoder;
    auto msg = network::StructBase::getMsg<AvaterMoveEncoder>();
    const int movetype = nSetp >= 2 ? 3 : 0;
    const int btsetp = nSetp > 1 ? 1 : nSetp;
    // The second modulo keeps the table index in 0 to 7 for a negative direction as well: -1
    // becomes 7.
    const int d = ((m_nDir() % 8) + 8) % 8;
    const int x = m_nMapX + btsetp * kStepX[d], y = m_nMapY + btsetp * kStepY[d];
    // The range tests measure from these values, so they already count from the cell being
    // entered.
    set_m_nNewMapX(x);
    set_m_nNewMapY(y);
    msg->SetValue("dir", rt::Value(m_nDir()));
    msg->SetValue("btsetp", rt::Value(btsetp));
    msg->SetValue("ncurx", rt::Value(x));
    msg->SetValue("ncury", rt::Value(y));
    msg->SetValue("ncura", rt::Value(0));
    msg->SetValue("movetype", rt::Value(movetype));
    if (boForceChangeMap) msg->SetValue("ncurz", rt::Value(0));
    msg->send();
    network::StructBase::putMsg(msg);
}

// ---- the motion gate ----

bool MainPlayer::CheckWalk_RunDelayTime() const {
    const int now = rt::getTimer();
    if (isWizzard() && rt::timerSpan(m_nStartMagicTime, now) <= kWizardStepAfterSpellMs) return false;
    // A frozen character needs 1.3 times as long for a step: 500 ms becomes 650.
    const int stepTime = m_boFreeze ? static_cast<int>(m_nWalkTime * kFrozenStep) : m_nWalkTime;
    return rt::timerSpan(m_nStartMoveTime, now) >= stepTime;
}

// True only on the border of the square: with range 2, offset (2, 1) passes while (1, 1) and (0,
// 0) do not. Callers wanting everything inside use MagicTargetIsInRange.
bool MainPlayer::TargetIsInRange(const std::shared_ptr<BaseCreature>& target, int range) const {
    if (!target || target.get() == this) return false;
    const int dx = std::abs(target->m_nNewMapX() - m_nNewMapX()), dy = std::abs(target->m_nNewMapY() - m_nNewMapY());
    return (dx == range && dy <= range) || (dx <= range && dy == range);
}

bool MainPlayer::MagicTargetIsInRange(const std::shared_ptr<BaseCreature>& target, int range) const {
    if (!target || target.get() == this) return false;
    const int dx = std::abs(target->m_nNewMapX() - m_nNewMapX()), dy = std::abs(target->m_nNewMapY() - m_nNewMapY());
    return dx <= range && dy <= range;
}

// The result tells whether the request was accepted, not whether a motion began: a step asked for
// too early still returns true. False comes from the three checks at the top or from startSpell
// during its delay.
bool MainPlayer::SetMotionState(int nState, int nSkillId, const std::shared_ptr<BaseCreature>& target,
                                bool boForceChangeMap, bool /*isUser*/) {
    if (nState != E::STATE_STAND && !MsgDefines::AvaterStageReadyEncoder::boisready) return false;
    if (Kelb_Main::isReconnect) return false;
    if (m_boLock && !(m_nJob == E::JOB_WARRIOR && nSkillId == kLockFreeSpell)) return false;
    switch (nState) {
    case E::STATE_STAND:
        m_boLock = false;
        sendwalk(0, false);
        SetMotionFrame(E::STATE_STAND);
        return true;
    case E::STATE_BEATEN:
        SetMotionFrame(E::STATE_BEATEN);
        return true;
    case E::STATE_WALK:
    case E::STATE_RUN:
    case E::STATE_HORSERUN:
        // The lock is tested again because the check above lets a warrior through on the skill id
        // alone, whatever the state.
        if (!CheckWalk_RunDelayTime() || m_boLock) return true;
        // Locked before sending, so that no second step starts while the lock holds.
        m_boLock = true;
        sendwalk(nState == E::STATE_WALK ? 1 : nState == E::STATE_RUN ? 2 : 3, boForceChangeMap);
        SetMotionFrame(nState);
        return true;
    case E::STATE_FIGHT:
        return startHit(target);
    case E::STATE_MAGIC:
        return startSpell(nSkillId, target);
    case E::STATE_DIE:
        m_boCanRun = false;
        // The lock makes the check at the top refuse later motions, apart from the warrior's
        // lock-free spell.
        m_boLock = true;
        SetMotionFrame(E::STATE_DIE);
        return true;
    case E::STATE_HOLD:
        m_boLock = true;
        set_m_nDir(4);
        SetMotionFrame(E::STATE_HOLD);
        return true;
    default:
        return true;
    }
}

// ---- the frame step and the auto-play ----

void MainPlayer::UpdateOperate() {
    // Potions are handled in every state except death, which AutoRunBefore checks itself;
    // targeting has to wait until the character is still.
    AutoRunBefore();
    const bool still = m_nState == E::STATE_STAND || m_nState == E::STATE_HOLD || m_nState == E::STATE_BEATEN;
    if (still && MsgDefines::AvaterStageReadyEncoder::boisready && !gamemap::boIsChangeMap) AutoTargetting();
}

}  // namespace creatures
