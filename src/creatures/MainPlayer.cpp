/*
 * Keeps the own character's target, automatic switches and role data, and passes their changes on
 * to the HUD, the dialogs and the server. The setters are the meeting point: touch handling and
 * the reset paths go through them, so the order in which switches are turned off decides what the
 * HUD shows and what the server is told. Clearing empties the shared tables in place, so whoever
 * holds one keeps a valid, empty container.
 */
#include "creatures/MainPlayer.h"

#include <algorithm>
#include <cmath>

#include "Game.h"
#include "component/K3Animation.h"
#include "component/K3Button.h"
#include "gamemap.h"
#include "rt/Clock.h"
#include "questMsg/MsgDef/VisitNPCEncoder.h"
#include "ui/bag.h"
#include "ui/character/characterDialog.h"
#include "ui/control.h"
#include "ui/lua/LuaScript.h"
#include "ui/mining/miningExpDialog.h"

namespace creatures {

namespace {

// Empties the queued server calls without sending them.
void dropQueued(std::vector<std::shared_ptr<network::Struct>>& calls) {
    // Clears each call's own fields before the list lets go of it, since another holder may keep
    // the record alive.
    for (const auto& call : calls)
        if (call) call->Clear();
    calls.clear();
}

}  // namespace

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
    // Has to run before RefreshDrug, which rebuilds the potion lists from whatever the bag still
    // holds.
    clearRoleTables();
    RefreshDrug();  // the potion lists follow the emptied bag
    m_GuildJF = 0;
    m_LivePets->clear();
    m_BuffMap->clear();
}

void MainPlayer::clearRoleTables() {
    ui::bag::m_cAllItemMap->clearItems();
    using ui::character::characterDialog;
    characterDialog::getEquipArr()->clearItems();
    characterDialog::m_cProperHashmap->clear();
    characterDialog::m_cMagicArr->clear();
    characterDialog::m_cShortMagicArr->clear();
}

void MainPlayer::resetAutoPlay() {
    dropQueued(m_nextAction);
    m_DestMovePoint.reset();
    m_nDestMap = m_nDestX = m_nDestY = 0;
    m_nFindNpc = 0;
    m_pNextPt.reset();
    m_sFindMonster->clear();
    // Forgotten first, so that the switches' setters below only reset the HUD's displays.
    isguajizhuangtai = false;
    // Auto-hunt goes off before auto-fight: the auto-fight setter stops the HUD's display only
    // when boAutoHoot_ is already false. In the other order a running display would be left on.
    set_m_boAutoHoot(false);
    set_m_boAutoAttack(false);
    m_boAutoRoad = m_boAutoQuest = false;
    m_bgJBOOLEAN = false;
    m_nGuajiTime = 0;
    if (auto game = Game::getme()) game->delayautoatt = 0;
}

void MainPlayer::dispose() {
    if (isDisposed()) return;
    Player::dispose();
    m_cNowstAbility->Clear();
    ClearnData();
    // The skill records are reachable here only through the map, so they are cleared before it is
    // emptied; values of another type are passed over.
    for (const rt::Value& v : m_AutoMagics->values())
        if (auto skill = v.instanceAs<network::StructBase>()) skill->Clear();
    m_AutoMagics->clear();
    dropQueued(m_nextAction);
    baseability->Clear();
    m_pNextPt.reset();
    m_sFindMonster->clear();
    m_ClickImage->dispose();
}

void MainPlayer::featureChanged(const std::shared_ptr<StructDefines::stCretFeature>& feature) {
    // The base class takes the new look first, so that the window redraws from the updated
    // character.
    Player::featureChanged(feature);
    refreshCharacterWindow();
}

void MainPlayer::newFeatureChanged(const std::shared_ptr<StructDefines::NewCreatureFeature>& feature) {
    Player::newFeatureChanged(feature);
    refreshCharacterWindow();
}

void MainPlayer::refreshCharacterWindow() {
    auto window = ui::character::characterDialog::instance();
    if (!window) return;
    window->showshenicon();
    window->changehpmp();
    window->setNeigongBar();
    window->initProterties();
}

void MainPlayer::endAutoPlayByTouch() {
    // The player takes control back: a teleport still awaited no longer holds the walking back.
    ui::lua::LuaScript::stopTravelWait();
    // The monster names are dropped only when auto-fight was on. If auto-hunt is also on, the
    // setter leaves the HUD's display running, and stopSutoAttack below deals with it.
    if (m_boAutoAttack()) {
        m_sFindMonster->clear();
        set_m_boAutoAttack(false);
    }
    m_boAutoQuest = false;
    stopSutoAttack(true);
    m_boAutoRoad = false;
    if (auto map = gamemap::ins()) map->ClearMapRoadPoint();
}

void MainPlayer::onJoystickTouch() {
    ClickSTOP();
    endAutoPlayByTouch();
}

void MainPlayer::set_m_boAutoAttack(bool v) {
    if (v == boAutoAttack_) return;
    // Stored before the HUD is looked up, so the switch also changes when no HUD exists.
    boAutoAttack_ = v;
    const auto hud = ui::control::instance();
    if (!hud || hud->isDisposed()) return;
    if (v) {
        if (!hud->getAutoRoad() && !hud->getAutoAtt()) hud->StartautoRoad(1, "");
    } else if (!boAutoHoot_ && hud->getAutoAtt()) {
        hud->StopautoRoad();
    }
}

// Unlike the auto-fight setter, this has no early return for an unchanged value: the button and
// animation are set again on every call, while isguajizhuangtai keeps repeated calls from
// messaging the server. Two calls with true send "1" once; a false after resetAutoPlay has cleared
// that flag sends nothing.
void MainPlayer::set_m_boAutoHoot(bool v) {
    if (const auto hud = ui::control::instance(); hud && !hud->isDisposed()) {
        if (auto button = hud->getButton(ui::control::kButton33)) button->setBgImage("main_guaji", "1");
        if (auto hunting = hud->getAnimation(ui::control::kAutoHuntAni)) hunting->setVisible(v);
    }
    if (v && !isguajizhuangtai) {
        ui::lua::LuaScript::sendLuaPack("SetGuaJiStatus", "1");
        isguajizhuangtai = true;
    } else if (!v && isguajizhuangtai) {
        ui::lua::LuaScript::sendLuaPack("SetGuaJiStatus", "0");
        isguajizhuangtai = false;
    }
    boAutoHoot_ = v;
}

void MainPlayer::set_m_pHitTarget(const std::shared_ptr<BaseCreature>& t) {
    if (t) {
        // An NPC or gathering point wipes the remembered id, whereas selecting none leaves the
        // previous id in place.
        m_szTargetTmpID = t->isNPC() || t->isCollection() ? std::string() : t->szTmpID();
        if (t->isMonster() || t->isMonsterPlayer() || t->isshenshou()) m_boAutoBattle = true;
    } else if (ui::control::Target()) {
        m_boAutoBattle = false;
    }
    // Clearing the target empties only this weak reference; the HUD is handed a new target just
    // for a non-null one and otherwise keeps its own.
    pHitTarget_ = t;
    if (t) ui::control::setTarget(t);
}

void MainPlayer::set_m_boIsColl(bool st) {
    using ui::mining::miningExpDialog;
    if (st) {
        if (miningExpDialog::m_boIsRuning) return;
        // (A tool without screens has no bar to show.)
        if (const auto window = miningExpDialog::ifLaidOut()) {
            window->setName("采集中...");
            window->startColl();
        }
        // Set even when no window could be shown, so the gathering state does not depend on the
        // screen.
        CollODe_ = true;
        return;
    }
    CollODe_ = false;
    if (auto window = miningExpDialog::instance(); window && !window->isDisposed()) window->stopColl();
}

void MainPlayer::SetMotionFrame(int nState, bool boCreate) {
    using E = enumCreature;
    // Compares against the state being left, so it must come before the base call can replace
    // m_nState. Walking to standing stamps the time; standing to standing does not.
    if (nState == E::STATE_STAND && m_nState != E::STATE_STAND) Game::mlastIdleTime = rt::getTimer();
    Player::SetMotionFrame(nState, boCreate);
    if (nState == E::STATE_STAND || nState == E::STATE_HOLD) m_boLock = false;
}

starling::geom::Point MainPlayer::getdistance(int nDrawX, int nDrawY) const {
    // Measured in cell widths on both axes. A sound three cells to the right on the same row is 4
    // cells from the left point and 2 from the right one, giving gains of 0.6 and 0.8; from 10
    // cells on, a gain is 0.
    const double reach = BaseCreature::W * 10.0;
    auto gain = [&](double fromX) {
        const double d = std::hypot(nDrawX - fromX, nDrawY - m_nDrawY);
        return std::clamp(1 - d / reach, 0.0, 1.0);
    };
    return {gain(m_nDrawX - BaseCreature::W), gain(m_nDrawX + BaseCreature::W)};
}

std::optional<starling::geom::Point> MainPlayer::GetFrontTitle(int nDir, int nStep) const {
    // Rows grow downwards, so direction 0 has dy -1. From cell (10, 20), direction 3 with 2 steps
    // gives (12, 22). The result is not checked against the map's edges.
    static constexpr int dx[8] = {0, 1, 1, 1, 0, -1, -1, -1};
    static constexpr int dy[8] = {-1, -1, 0, 1, 1, 1, 0, -1};
    if (nDir < 0 || nDir > 7) return std::nullopt;
    return starling::geom::Point(double(m_nMapX + dx[nDir] * nStep), double(m_nMapY + dy[nDir] * nStep));
}

std::optional<starling::geom::Point> MainPlayer::GetFireTitle(int nDir, int rate) const { return GetFrontTitle(nDir, rate); }

void MainPlayer::sendclicknpc(uint32_t dwid, int x, int y, int) {
    questMsg::MsgDef::VisitNPCEncoder msg;
    // A double holds every 32-bit unsigned id exactly, while a signed int would fail above
    // 2147483647.
    msg.SetValue("dwtmpid", rt::Value(static_cast<double>(dwid)));
    msg.SetValue("xDes", rt::Value(x));
    msg.SetValue("yDes", rt::Value(y));
    msg.send();
    msg.Clear();
}

}  // namespace creatures
