// The own character's auto-play step: its gates, then the map view's path followed point by
// point through walkto.
#include <cmath>
#include <cstdlib>

#include "CreatureManager.h"
#include "Kelb_Main.h"
#include "creatures/MainPlayer.h"
#include "gamemap.h"
#include "rt/Clock.h"
#include "starling/utils/BaseFunctions.h"
#include "ui/control.h"
#include "ui/lua/LuaScript.h"
#include "ui/minimap/minimapDialog.h"

namespace creatures {

namespace {

using starling::utils::BaseFunctions;

}  // namespace

void MainPlayer::AutoTargetting() {
    if (Kelb_Main::isReconnect || isDead() || m_boLock || rt::getTimer() < m_nWarModeTime) return;
    const auto map = gamemap::getme();
    const auto& path = map->m_APathList();
    const int nx = m_nNewMapX(), ny = m_nNewMapY();
    auto dist = [&](double px, double py) { return (px - nx) * (px - nx) + (py - ny) * (py - ny); };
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
            const int toNext = BaseFunctions::CalcTitleDir(nx, ny, px, py);
            const int beyond = BaseFunctions::CalcTitleDir(px, py, path->front()->px, path->front()->py);
            if (toNext == beyond && nx - px <= 3 && ny - py <= 3) takeFront();
        }
    } else if (m_pNextPt && m_pNextPt->x == nx && m_pNextPt->y == ny) {
        m_pNextPt.reset();
        if (auto hud = ui::control::instance(); hud && hud->getAutoRoad()) hud->StopautoRoad();
        ClickSTOP();
    }

    if (!m_pNextPt) return;  // the target choice and skills join with the auto-fight
    const int px = static_cast<int>(m_pNextPt->x), py = static_cast<int>(m_pNextPt->y);
    const auto there = CreatureManager::GetPlayerXY(px, py);
    if (!there) {
        if (ui::lua::LuaScript::IsWatingXFX) return;
        if (auto hud = ui::control::instance(); hud && m_boAutoRoad && !hud->getAutoRoad())
            hud->StartautoRoad(0, ui::minimap::minimapDialog::instance() ? "" : hud->cur_AutoRoadStr, 0);
        walkto(px, py, false);
    } else if (there->isNPC() && (!path || path->empty()) && there->m_nMapX == px && there->m_nMapY == py) {
        walkto(px + 1, py + 1, false);
        m_pNextPt.reset();
    } else {
        walkto(px, py, false);
    }
    if (!path || path->empty()) m_boCanRun = false;
}

}  // namespace creatures
