// The own character's auto-play step, first half: its gates, the queued script calls, the
// self-buffs, the destinations, the quest's next leg, the NPC sought and the map view's path
// followed point by point through walkto, with the target checks on the way.
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "CreatureManager.h"
#include "Kelb_Main.h"
#include "creatures/MainPlayer.h"
#include "gamemap.h"
#include "map/stNpcGen.h"
#include "mydb_gamecfg.h"
#include "network/Struct.h"
#include "questMsg/questpanel.h"
#include "rt/Clock.h"
#include "rt/Log.h"
#include "starling/utils/BaseFunctions.h"
#include "ui/control.h"
#include "ui/lua/LuaScript.h"
#include "ui/minimap/minimapDialog.h"
#include "ui/skill/StructDef/stSkillLvl.h"

namespace creatures {

namespace {

using E = enumCreature;
using starling::utils::BaseFunctions;

// The skills recast on oneself while their buff is absent; 2004 goes out as a spell.
constexpr int kSelfBuffs[] = {1004, 1005, 2004};
constexpr int kSpellBuff = 2004;
// The maps of the quest whose legs the driver starts itself.
bool questLegMap(int mapId) { return mapId >= 2500 && mapId <= 2502; }
// Near enough to the far destination, and to the NPC sought.
constexpr int kDestReached = 5;
constexpr int kNpcTalk = 3;
// The search bounds of the target checks while walking.
constexpr int kSightRange = 64;
constexpr int kBesideRange = 2;

// The two axes are tested apart, so the reach is a square: with n = 5, an offset of (5, 5) is
// still within and (6, 0) is not.
bool within(int ax, int ay, int bx, int by, int n) { return std::abs(ax - bx) <= n && std::abs(ay - by) <= n; }
// A list that was never created and one already used up both count as no path.
bool noPath(const gamemap& map) { return !map.m_APathList() || map.m_APathList()->empty(); }

}  // namespace

// Each call is one step. A queued message or a buff uses up the whole step. The path point is
// taken before the quest leg is tried, because the leg may start only when neither path nor next
// point is left. Targets are fought from autoPlayTarget only when there is no point to walk to.
void MainPlayer::AutoTargetting() {
    // The last test holds the step back while m_nWarModeTime still lies ahead of the current
    // timer.
    if (Kelb_Main::isReconnect || isDead() || m_boLock || rt::timerSpan(rt::getTimer(), m_nWarModeTime) > 0) return;
    if (sendNextAction() || recastSelfBuff()) return;
    if (m_boAutoAttack() || m_boAutoHoot()) autoPickItem();
    walkToDestMovePoint();
    seekFarDestination();
    takeNextPathPoint();
    walkQuestLeg();
    arriveAtDestination();
    if (approachFindNpc()) return;
    if (m_pNextPt) return walkToNextPoint();
    autoPlayTarget();
}

// Sends at most one message per step, oldest first. The entry leaves the queue before it is sent,
// and a null entry still uses up its step.
bool MainPlayer::sendNextAction() {
    if (m_nextAction.empty()) return false;
    const std::shared_ptr<network::Struct> msg = m_nextAction.front();
    m_nextAction.erase(m_nextAction.begin());
    if (!msg) return true;
    msg->send();
    msg->Clear();
    return true;
}

bool MainPlayer::recastSelfBuff() {
    using ui::skill::StructDef::stSkillLvl;
    std::shared_ptr<stSkillLvl> due;
    m_AutoMagics->forEach([&](const rt::Value&, const rt::Value& v) {
        // forEach visits the remaining skills as well, so this keeps the first match from being
        // replaced by a later one.
        if (due) return;
        const auto skill = v.instanceAs<stSkillLvl>();
        if (!skill || !skill->boContinuousCasting() || skill->isColdIng()) return;
        const int id = skill->skillid;
        if (std::find(std::begin(kSelfBuffs), std::end(kSelfBuffs), id) == std::end(kSelfBuffs)) return;
        // A buff that is still running is left alone; the recast waits until its id is gone from
        // m_BuffMap.
        if (!m_BuffMap->containsKey(skill->GetValue("skillid"))) due = skill;
    });
    if (!due) return false;
    due->SetColdLock();
    const auto self = sharedAs<BaseCreature>();
    if (due->skillid == kSpellBuff) {
        SetMotionState(E::STATE_MAGIC, due->skillid, self, false, false);
    } else {
        sendfight(due->skillid, self, true, due->skillid);
    }
    return true;
}

// The point stays set until the character's cell equals it, so the walk is asked for again on each
// step until then.
void MainPlayer::walkToDestMovePoint() {
    if (!m_DestMovePoint) return;
    const int x = static_cast<int>(m_DestMovePoint->x), y = static_cast<int>(m_DestMovePoint->y);
    if (m_nMapX != x || m_nMapY != y) {
        walkto(x, y, false);
    } else {
        m_DestMovePoint.reset();
    }
}

void MainPlayer::seekFarDestination() {
    const auto map = gamemap::getme();
    // A zero in the map or in either coordinate means that no destination is set. A path still
    // being followed is left to finish first.
    if (!noPath(*map) || m_nDestMap == 0 || m_nDestX == 0 || m_nDestY == 0) return;
    map->findAPath(map->m_nMapID, m_nDestMap, m_nDestX, m_nDestY, false, false);
    // A search that yields no path drops the destination; otherwise the same search would run
    // again on the next step.
    if (noPath(*map)) m_nDestMap = m_nDestX = m_nDestY = 0;
}

void MainPlayer::takeNextPathPoint() {
    const auto map = gamemap::getme();
    // This is a reference to the map's own list, so the loop below sees the points that takeFront
    // removes.
    const auto& path = map->m_APathList();
    const int nx = m_nNewMapX(), ny = m_nNewMapY();
    // Squared distance is enough here, as the values are only compared with each other and with
    // zero.
    auto dist = [&](double px, double py) { return (px - nx) * (px - nx) + (py - ny) * (py - ny); };
    // Needs a non-empty list. The coordinates are copied out before the erase, which destroys the
    // front entry.
    auto takeFront = [&] {
        auto& list = map->mutableAPathList();
        m_pNextPt = starling::geom::Point(list.front()->px, list.front()->py);
        list.erase(list.begin());
    };
    if (path && !path->empty()) {
        // The next point: the first of the path once the last one is (nearly) reached.
        if (!m_pNextPt || (std::abs(m_pNextPt->x - nx) <= 1 && std::abs(m_pNextPt->y - ny) <= 1)) takeFront();
        // Points no nearer than the one ahead are skipped; a point on the predicted cell too.
        while (!path->empty()) {
            const double d = dist(m_pNextPt->x, m_pNextPt->y);
            const double first = dist(path->front()->px, path->front()->py);
            // Standing at (10, 10) with (12, 10) ahead and (11, 10) at the front, d is 4 and first
            // is 1, so the front point replaces the one ahead and the loop compares again.
            if (d >= first) {
                takeFront();
                continue;
            }
            if (d == 0) takeFront();
            break;
        }
        // A straight run: the point after the next one in the same direction, within 3 cells.
        if (!path->empty()) {
            const int px = static_cast<int>(m_pNextPt->x), py = static_cast<int>(m_pNextPt->y);
            // From (10, 10) with (11, 10) next and (12, 10) after it, both directions agree, so
            // (11, 10) is dropped and the walk goes straight for (12, 10).
            const int toNext = BaseFunctions::CalcTitleDir(nx, ny, px, py);
            const int beyond = BaseFunctions::CalcTitleDir(px, py, path->front()->px, path->front()->py);
            if (toNext == beyond && nx - px <= 3 && ny - py <= 3) takeFront();
        }
    } else if (m_pNextPt && m_pNextPt->x == nx && m_pNextPt->y == ny) {
        // The list is used up and the last point is reached exactly, so the journey ends here: the
        // point, the HUD's auto-road display and the movement are all stopped.
        m_pNextPt.reset();
        if (auto hud = ui::control::instance(); hud && hud->getAutoRoad()) hud->StopautoRoad();
        ClickSTOP();
    }
}

void MainPlayer::walkQuestLeg() {
    const auto map = gamemap::getme();
    if (!questLegMap(map->m_nMapID) || !noPath(*map) || m_pNextPt) return;
    const auto hud = ui::control::instance();
    // An item to pick up or a target shown on the HUD holds the next leg back until it has been
    // dealt with.
    if (!hud || hud->m_cQuestPanel->strGotoNext.empty() || havePickItem() || ui::control::Target()) return;
    hud->m_cQuestPanel->analyticText(hud->m_cQuestPanel->strGotoNext);
}

// Clearing the destination leaves the path alone: the walk goes on to its end, but
// seekFarDestination starts no new search.
void MainPlayer::arriveAtDestination() {
    if (gamemap::getme()->m_nMapID != m_nDestMap) return;
    if (within(m_nMapX, m_nMapY, m_nDestX, m_nDestY, kDestReached)) m_nDestMap = m_nDestX = m_nDestY = 0;
}

// Returns false without searching when the map's path destination is already this cell, so callers
// may ask on every step.
bool MainPlayer::askPathTo(int mapId, int x, int y) {
    const auto map = gamemap::getme();
    if (map->m_nPathDestMap == mapId && map->m_nPathDestX == x && map->m_nPathDestY == y) return false;
    map->findAPath(map->m_nMapID, mapId, x, y, false, false);
    return true;
}

// True ends the step, which happens only once the NPC has been clicked. In the other cases the
// walking and target code still runs.
bool MainPlayer::approachFindNpc() {
    if (m_nFindNpc <= 0) return false;
    const auto map = gamemap::getme();
    if (const auto npc = CreatureManager::GetNpcByID(m_nFindNpc)) {
        if (!within(npc->m_nNewMapX(), npc->m_nNewMapY(), m_nNewMapX(), m_nNewMapY(), kNpcTalk)) return false;
        // Cleared before the click goes out, so the next step does not click the same NPC again.
        m_nFindNpc = 0;
        sendclicknpc(tmpIdOf(npc->szTmpID()), npc->m_nNewMapX(), npc->m_nNewMapY(), 0);
        map->ClearMapRoadPoint();
        return true;
    }
    // The NPC is not among the known creatures, so its place comes from the table, and a path is
    // asked for only if that place is on the current map.
    if (m_pNextPt || !m_boAutoRoad || !mydb_gamecfg::mydb_npcgen_tbl_map_byid) return false;
    const auto gen = mydb_gamecfg::mydb_npcgen_tbl_map_byid->get(m_nFindNpc).instanceAs<map::stNpcGen>();
    if (gen && gen->mapid == map->m_nMapID) askPathTo(gen->mapid, gen->mapx, gen->mapy);
    return false;
}

void MainPlayer::walkToNextPoint() {
    const auto map = gamemap::getme();
    const auto& path = map->m_APathList();
    const int px = static_cast<int>(m_pNextPt->x), py = static_cast<int>(m_pNextPt->y);
    const auto there = CreatureManager::GetPlayerXY(px, py);
    if (!there) {
        // While this flag is set the point is kept and no step is taken, so the walk resumes from
        // here later.
        if (ui::lua::LuaScript::IsWatingXFX) return;
        if (auto hud = ui::control::instance(); hud && m_boAutoRoad && !hud->getAutoRoad())
            hud->StartautoRoad(0, ui::minimap::minimapDialog::instance() ? "" : hud->cur_AutoRoadStr, 0);
        walkto(px, py, false);
    } else if (there->isNPC() && noPath(*map) && there->m_nMapX == px && there->m_nMapY == py) {
        walkto(px + 1, py + 1, false);
        m_pNextPt.reset();
    } else {
        walkto(px, py, false);
    }
    // No points follow this one, so running is switched off for the final stretch.
    if (noPath(*map)) m_boCanRun = false;

    // The target checks on the point's cell.
    auto target = m_pHitTarget();
    // The target itself stands on the next point, so the rest of the road is no longer needed.
    if (target && target == there) map->ClearMapRoadPoint();
    const bool seeking = !m_sFindMonster->isEmpty();
    if (target && there && !m_boAutoAttack() && seeking && m_boAutoQuest &&
        target->m_szName() == there->m_szName()) {
        map->ClearMapRoadPoint();
        set_m_boAutoAttack(true);
    }
    // Outside the auto quest, the walk breaks off for a wanted monster only when the path ends on
    // this map; a path leading to another map is not interrupted.
    if (!m_boAutoAttack() && seeking && map->m_nPathDestMap == map->m_nMapID && !m_boAutoQuest &&
        CreatureManager::GetNearByTargetByName(kSightRange)) {
        rt::trace("======1======");
        map->ClearMapRoadPoint();
        set_m_boAutoAttack(true);
    } else if (target) {
        if (m_boAutoAttack() && seeking && path && path->empty()) {
            // At the end of the path a wanted monster within 2 cells takes precedence over the
            // current target, which stays if none is found.
            if (const auto beside = CreatureManager::GetNearByTargetByName(kBesideRange)) set_m_pHitTarget(beside);
            rt::trace("======3======");
            map->ClearMapRoadPoint();
        }
    } else if (m_boAutoAttack() && seeking) {
        const auto t = CreatureManager::GetNearByTargetByName(kSightRange);
        // The name has to be stored in m_sFindMonster under itself, as key and value alike, before
        // the monster found becomes the target.
        if (t && m_sFindMonster->get(rt::Value(t->m_szName())) == rt::Value(t->m_szName())) {
            set_m_pHitTarget(t);
            rt::trace("======2======");
            map->ClearMapRoadPoint();
        }
    } else if (m_boAutoAttack() && !m_boAutoRoad) {
        if (const auto t = huntTarget(kSightRange)) {
            set_m_pHitTarget(t);
            // During the auto quest the road is kept, so the quest's walk can continue although a
            // target has been set.
            if (!m_boAutoQuest) map->ClearMapRoadPoint();
        }
    }
}

}  // namespace creatures
