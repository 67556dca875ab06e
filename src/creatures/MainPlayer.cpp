#include "creatures/MainPlayer.h"

#include "Game.h"
#include "rt/Clock.h"
#include "ui/control.h"

namespace creatures {

void MainPlayer::ClearnData() {
    m_szName.clear();
    m_nJob = 0;
    m_nMapX = 0;
    m_nMapY = 0;
    m_strTmpID.clear();
    m_nGroupType = 0;
    m_DestMovePoint.reset();
    m_boLock = false;
    walkTarget_.reset();
    lastTouch_.reset();
    m_pHitTarget.reset();
    m_pMouseMapClickItem.reset();
    for (auto& list : m_AutoPickMap) list.clear();
}

void MainPlayer::walkto(int x, int y, bool /*bomousedown*/) {
    walkTarget_ = starling::geom::Point(x, y);
}

void MainPlayer::onTouch(int nmouseX, int nmouseY, bool boStart) {
    lastTouch_ = Tap{nmouseX, nmouseY, boStart};
    m_boClickMarker = true;
}

void MainPlayer::SetAutoAttack(int /*range*/) {
    ClickSTOP();
    m_boAutoAttack = !m_boAutoAttack;
    if (!m_boAutoAttack) {
        if (auto c = ui::control::instance(); c && c->getAutoRoad()) c->StopautoRoad();
    }
}

void MainPlayer::stopSutoAttack(bool /*isNoClearTarget*/) {
    m_boAutoAttack = false;
    if (auto c = ui::control::instance(); c && c->getAutoRoad()) c->StopautoRoad();
}

void MainPlayer::SetMotionFrame(int nState, bool /*boCreate*/) {
    if (nState == 0 && motionState_ != 0) Game::mlastIdleTime = rt::getTimer();
    motionState_ = nState;
}

}  // namespace creatures
