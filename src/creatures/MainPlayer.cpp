#include "creatures/MainPlayer.h"

#include <algorithm>
#include <cmath>

#include "Game.h"
#include "rt/Clock.h"
#include "questMsg/MsgDef/VisitNPCEncoder.h"
#include "ui/bag.h"
#include "ui/control.h"

namespace creatures {

void MainPlayer::ClearnData() {
    _m_szName.clear();
    m_nJob = 0;
    m_nMapX = 0;
    m_nMapY = 0;
    m_szTmpID.clear();
    m_szTargetTmpID.clear();
    m_nGroupType = 0;
    m_DestMovePoint.reset();
    m_boLock = false;
    walkTarget_.reset();
    lastTouch_.reset();
    pHitTarget_.reset();
    m_pMouseMapClickItem.reset();
    for (auto& list : m_AutoPickMap) list.clear();
    ui::bag::m_cAllItemMap->clearItems();
}

void MainPlayer::set_m_boAutoAttack(bool v) { boAutoAttack_ = v; }

void MainPlayer::set_m_boAutoHoot(bool v) { boAutoHoot_ = v; }

void MainPlayer::set_m_pHitTarget(const std::shared_ptr<BaseCreature>& t) { pHitTarget_ = t; }

void MainPlayer::set_m_boIsColl(bool st) { CollODe_ = st; }

void MainPlayer::SetMotionFrame(int nState, bool boCreate) {
    if (nState == 0 && m_nState != 0) Game::mlastIdleTime = rt::getTimer();
    Player::SetMotionFrame(nState, boCreate);
}

starling::geom::Point MainPlayer::getdistance(int nDrawX, int nDrawY) const {
    const double reach = BaseCreature::W * 10.0;
    auto gain = [&](double fromX) {
        const double d = std::hypot(nDrawX - fromX, nDrawY - m_nDrawY);
        return std::clamp(1 - d / reach, 0.0, 1.0);
    };
    return {gain(m_nDrawX - BaseCreature::W), gain(m_nDrawX + BaseCreature::W)};
}

std::optional<starling::geom::Point> MainPlayer::GetFrontTitle(int nDir, int nStep) const {
    static constexpr int dx[8] = {0, 1, 1, 1, 0, -1, -1, -1};
    static constexpr int dy[8] = {-1, -1, 0, 1, 1, 1, 0, -1};
    if (nDir < 0 || nDir > 7) return std::nullopt;
    return starling::geom::Point(double(m_nMapX + dx[nDir] * nStep), double(m_nMapY + dy[nDir] * nStep));
}

std::optional<starling::geom::Point> MainPlayer::GetFireTitle(int nDir, int rate) const { return GetFrontTitle(nDir, rate); }

void MainPlayer::sendclicknpc(uint32_t dwid, int x, int y, int) {
    questMsg::MsgDef::VisitNPCEncoder msg;
    msg.SetValue("dwtmpid", rt::Value(static_cast<double>(dwid)));
    msg.SetValue("xDes", rt::Value(x));
    msg.SetValue("yDes", rt::Value(y));
    msg.send();
    msg.Clear();
}

}  // namespace creatures
