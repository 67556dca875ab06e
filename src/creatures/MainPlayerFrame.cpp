// The own character's frame step: the held finger, the HUD's stick, the automatic play and the
// pick-up on the own cell.
#include <cmath>

#include "component/K3JoyStick.h"
#include "creatures/MainPlayer.h"
#include "gamemap.h"
#include "starling/core/Starling.h"
#include "starling/native/Stage.h"
#include "ui/control.h"

namespace creatures {

namespace {

// The finger's point on the stage: the native pointer through the view port.
starling::geom::Point heldFinger(const starling::core::Starling& s) {
    const auto& ns = s.nativeStage();
    if (!ns) return {};
    const starling::geom::Point p = s.windowToStage(ns->mouseX(), ns->mouseY());
    return {std::trunc(p.x), std::trunc(p.y)};
}

}  // namespace

void MainPlayer::update(uint32_t nTime) {
    if (isDisposed()) return;
    Player::update(nTime);
    if (isDisposed()) return;
    UpdateExpChange();
    if (m_nOffsetX != 0 || m_nOffsetY != 0) gamemap::getme()->invalided();
    const starling::core::Starling* s = starling::core::Starling::current();
    if (!s || !s->isStarted()) return;

    if (m_boTouchDown) {
        const starling::geom::Point p = heldFinger(*s);
        const int x = static_cast<int>(p.x), y = static_cast<int>(p.y);
        // On empty ground the same goal keeps its path: one search per goal, not per frame.
        bool sameGoal = false;
        if (!m_pHitTarget()) {
            const auto map = gamemap::getme();
            const starling::geom::Point cell = map->GetPosMouseToTile(x, y);
            sameGoal = map->m_APathList() && map->m_nPathDestMap == map->m_nMapID &&
                       map->m_nPathDestX == static_cast<int>(cell.x) && map->m_nPathDestY == static_cast<int>(cell.y);
        }
        if (!sameGoal) onTouch(x, y, true);
    }

    const auto hud = ui::control::instance();
    const auto stick = hud && !hud->isDisposed() ? hud->getTyped<component::K3JoyStick>(ui::control::kJoyStick) : nullptr;
    if (stick && stick->Direction() >= 0 && stick->Direction() <= 7 && stick->Step() >= 1) {
        m_sFindMonster->clear();
        set_m_boAutoAttack(false);
        gamemap::getme()->ClearMapRoadPoint();
        set_m_pHitTarget(nullptr);
        if (m_boAutoHoot()) set_m_boAutoHoot(false);
        if (const auto p = GetFrontTitle(stick->Direction(), stick->Step()))
            walkto(static_cast<int>(p->x), static_cast<int>(p->y), false);
    }

    UpdateOperate();
    updataclickimage();
    updatespecial(nTime);
    PickUpItem(m_nMapX, m_nMapY);
}

}  // namespace creatures
