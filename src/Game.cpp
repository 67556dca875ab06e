/*
 * Builds the display root and then drives it from two directions: a per-frame call that updates
 * the map, runs the timed jobs and picks the drawing mode, and touch events that become target
 * choices, walking and interface actions. The instance and the player's character live in
 * function-local holders outside the object, so both are reached through static accessors. A
 * touch-down leaves its result in mTouchLockCreature and in flags on the player, and the matching
 * touch-up reads them back. The timed jobs keep rt::getTimer() readings in fields and compare them
 * with now through wrap-aware helpers. start() has to come before the touch and guide-layer
 * methods, which use the layers without a null check.
 */
#include "Game.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "CreatureManager.h"
#include "Kelb_Main.h"
#include "MsgDefines/stCretPing.h"
#include "component/K3Component.h"
#include "component/K3UIManager.h"
#include "component/SessionScope.h"
#include "gamemap.h"
#include "magicsystem/MagicManager.h"
#include "mydb_gamecfg.h"
#include "questMsg/npcdialog.h"
#include "rt/Clock.h"
#include "rt/Log.h"
#include "rt/System.h"
#include "rt/TimerQueue.h"
#include "starling/events/Event.h"
#include "starling/events/Touch.h"
#include "starling/utils/AssetManager.h"
#include "ui/control.h"
#include "ui/guide/guildManager.h"
#include "ui/guide/guildPluge.h"
#include "ui/item/itembox.h"
#include "ui/item/itemshowpanel.h"
#include "ui/lua/LuaScript.h"
#include "ui/minimap/minimapDialog.h"
#include "ui/randomStar/randomStarDialog.h"
#include "ui/reviveDialog.h"
#include "ui/setting/MsgDef/stUserSettingsEndecoder.h"
#include "ui/strengthenMsg/strengthenItemStruct.h"

using starling::display::DisplayObject;
using starling::display::Image;
using starling::display::Sprite;
using starling::events::TouchEvent;
using starling::events::TouchPhase;
using starling::geom::Point;

namespace {

// The holder is a local static, so it is constructed on the first call and does not depend on the
// order in which source files initialise their globals.
std::shared_ptr<Game>& slot() {
    static std::shared_ptr<Game> s;
    return s;
}

std::shared_ptr<creatures::MainPlayer>& playerSlot() {
    static std::shared_ptr<creatures::MainPlayer> p;
    return p;
}

// Milliseconds from a getTimer() reading to now, across the wrap.
int64_t since(int64_t then) { return rt::msSince(static_cast<int32_t>(then)); }

starling::core::Starling* starlingNow() { return starling::core::Starling::current(); }

}  // namespace

// The three background objects exist from construction on, while UIRoot and the other layers stay
// null until they are built.
Game::Game()
    : backgroundimg(std::make_shared<Image>()),
      bagcgroundsprite(std::make_shared<Sprite>()),
      backCloudAnima(std::make_shared<Image>()) {}

std::shared_ptr<Game> Game::getme() { return slot(); }

std::shared_ptr<Game> Game::create() {
    if (!slot()) {
        slot() = std::make_shared<Game>();
        // A run that starts over has no root until its Starling makes one again.
        component::SessionScope::join(component::Lifetime::Process, "Game", [] { reset(); });
    }
    return slot();
}

void Game::reset() { slot().reset(); }

// Returns a reference to the holder itself, not a copy. After setMainPlayer() a reference taken
// earlier shows the new character, and if null was set, the next call here makes a fresh one.
const std::shared_ptr<creatures::MainPlayer>& Game::mainPlayer() {
    auto& p = playerSlot();
    if (!p) p = std::make_shared<creatures::MainPlayer>();
    return p;
}

const std::shared_ptr<creatures::MainPlayer>& Game::_mainPlayer() { return playerSlot(); }

void Game::setMainPlayer(std::shared_ptr<creatures::MainPlayer> player) {
    playerSlot() = std::move(player);
}

// The dispatcher belongs to the process and not to a Game instance, so its listeners stay
// registered across reset().
const std::shared_ptr<starling::events::EventDispatcher>& Game::IconAmiModel() {
    static const auto model = std::make_shared<starling::events::EventDispatcher>();
    return model;
}

// ---- start ----

void Game::start(starling::core::Starling& _starling) {
    // The guard is per instance: a repeated call cannot stack the layers or register the listeners
    // twice, while a root made after reset() starts from the beginning.
    if (started_) return;
    started_ = true;
    UIRoot = std::make_shared<Sprite>();
    OverUIRoot = std::make_shared<Sprite>();
    // Has to run before the addChild calls below, which need GuideLayer to exist. It does nothing
    // if the guide layer was built earlier.
    buildGuideLayer();
    TopBGLayer = std::make_shared<Sprite>();
    LoadMapUI = std::make_shared<Sprite>();

    // The order of these calls is the drawing order, since a later child covers an earlier one.
    addChild(gamemap::getme());
    addChild(bagcgroundsprite);
    addChild(UIRoot);
    addChild(OverUIRoot);
    addChild(GuideLayer);
    addChild(TopBGLayer);
    addChild(LoadMapUI);

    // Set before the tables are initialised, as a callback and not a value, so the job is read at
    // the moment of each call. Calling it makes the character if there is none yet.
    mydb_gamecfg::mainPlayerJob = [] { return mainPlayer()->m_nJob; };
    mydb_gamecfg::Init_mydb_cfg();
    ui::strengthenMsg::strengthenItemStruct::init();
    magicsystem::MagicManager::InitMagicInfo();

    component::K3UIManager::InitUI(UIRoot, Kelb_Main::StageWidth, Kelb_Main::StageHeight, LoadMapUI,
                                   OverUIRoot);

    _starling.stage()->addEventListener("keyDown", rt::fn(this, &Game::onKey));
    addEventListener(starling::events::Event::TOUCH, rt::fn(this, &Game::onTouch));

    Kelb_Main::SetGameProgress(Kelb_Main::PROG_LOGIN, false);

    starling::utils::AssetManager::getme()->addEventListener(starling::utils::AssetManager::TEXTURES_RESTORED,
                                                             rt::fn(this, &Game::onTexturesRestored));
    _starling.addEventListener(starling::events::Event::CONTEXT3D_CREATE,
                               rt::fn(this, &Game::onContextCreate));
}

// Works as a pair with onTexturesRestored: in game the connection count goes up to 20 when the
// context is created and down to 1 once the textures are back. Outside the game both set 3.
void Game::onContextCreate(rt::Event&) {
    const bool inGame = Kelb_Main::g_gameProc == Kelb_Main::PROG_GAME;
    starling::utils::AssetManager::getme()->setNumConnections(inGame ? 20 : 3);
}

void Game::onTexturesRestored(rt::Event&) {
    auto assets = starling::utils::AssetManager::getme();
    if (Kelb_Main::g_gameProc == Kelb_Main::PROG_GAME) {
        auto map = gamemap::getme();
        // The map view is told to draw everything again, because what it drew before the context
        // was lost cannot be relied on.
        map->m_boNeedToDraw = true;
        map->m_boRedrawAll = true;
        assets->setNumConnections(1);
    } else {
        assets->setNumConnections(3);
    }
}

// ---- the guide layer ----

void Game::buildGuideLayer() {
    if (GuideLayer) return;
    GuideLayer = std::make_shared<Sprite>();
    GuideBtn = std::make_shared<Image>();
    GuideLayer->setVisible(false);
    GuideLayer->setName(kGuideLayerName);
    GuideBtn->setName(kGuideBtnName);
    GuideBtn->setPosition(Kelb_Main::StageWidth - 200, Kelb_Main::StageHeight - 70);
    GuideLayer->addChild(GuideBtn);
    GuideLayer->addEventListener(starling::events::Event::TOUCH, rt::fn(this, &Game::onTouchGuildLayer));
    GuideBtn->addEventListener(starling::events::Event::TOUCH, rt::fn(this, &Game::onTouchGuildBtn));
}

void Game::showGuildLayer() {
    GuideLayer->setVisible(true);
    GuideBtn->setVisible(true);
    // While this is false, onTouch stops right after noting the time, so nothing below the guide
    // reacts. cleanGuildLayer() sets it back.
    m_maptouchable = false;
}

void Game::cleanGuildLayer() {
    ui::guildPluge::Instance()->Close();
    GuildLayerRemoveChilds();
    GuideLayer->setVisible(false);
    GuideBtn->setVisible(false);
    m_maptouchable = true;
}

// Keeps GuideBtn as the last child, and so on top. With the children [A, GuideBtn] the count is 2,
// the new object goes in at index 1 and the result is [A, new, GuideBtn].
void Game::GuildLayerAddChild(const std::shared_ptr<DisplayObject>& _dis) {
    if (GuideLayer->numChildren() == 0) {
        GuideLayer->addChild(GuideBtn);
        GuideLayer->addChildAt(_dis, 0);
    } else {
        GuideLayer->addChildAt(_dis, GuideLayer->numChildren() - 1);
    }
}

void Game::GuildLayerRemoveChilds() {
    while (GuideLayer->numChildren() >= 2) GuideLayer->removeChildAt(0);
}

void Game::onTouchGuildLayer(TouchEvent& evt) {
    auto touch = evt.getTouch(GuideLayer.get());
    if (touch && touch->phase() == TouchPhase::ENDED) ui::guildManager::Instance()->jjflyGuildnext();
}

void Game::onTouchGuildBtn(TouchEvent& evt) {
    auto touch = evt.getTouch(GuideBtn.get());
    if (touch && touch->phase() == TouchPhase::ENDED) ui::guildManager::Instance()->closeForceGuide();
}

// ---- the frame work ----

void Game::onNativeEnterFrame() {
    starling::core::Starling* s = starlingNow();
    // A reconnect counts as being in game here, so the map keeps updating while the connection is
    // restored.
    const bool inGame = Kelb_Main::g_gameProc == Kelb_Main::PROG_GAME || Kelb_Main::isReconnect;
    if (gamemap::ins() && inGame) {
        ui::lua::LuaScript::xfxupdate();
        gamemap::getme()->update();
        if (s && s->boFreeDraw && s->isStarted()) {
            if (since(mPingTime) >= kPingIntervalMs) {
                // The time is moved on before startping(), which sends nothing unless the game
                // stage is active. During a reconnect in another stage the interval therefore
                // passes without a probe.
                mPingTime = rt::getTimer();
                startping();
            }
            if (ui::control::instance() && mainPlayer()->m_nLevel() < kAutoTaskMaxLevel) {
                if (const auto talk = questMsg::npcdialog::ifLaidOut()) talk->autoTaskUpdate();
                ui::control::getme()->AutoTaskstep();
            }
            // Zero means nothing is pending. Armed at 10000, it fires on the first suitable frame
            // from 15001 on, and it is cleared even when auto-hunt is already on, so one arming
            // gives at most one attack.
            if (delayautoatt > 0 && since(delayautoatt) > kDelayedAttackMs) {
                // Only while auto-hunt is off: the button's toggle would end it.
                if (!mainPlayer()->m_boAutoHoot()) mainPlayer()->SetAutoAttack(kDelayedAttackRange);
                delayautoatt = 0;
            }
            if (auto c = ui::control::instance()) c->UpdateExpChange();
        }
    }
    if (s && !s->boFreeDraw) {
        // A zero time means that no touch or no return to rest has been noted yet, and then the
        // idle mode is not entered. With a touch at 20000 and a rest at 22000, the condition first
        // holds at 27001.
        if (mlastIdleTime != 0 && mlastOperateTime != 0 && since(mlastIdleTime) > kIdleMs &&
            since(mlastOperateTime) > kIdleMs) {
            // Limits how often the mode is switched on: after one switch, the next waits for more
            // than 5000 ms, even if the player became active and idle again in between.
            if (since(mAutoFramerateTime) > kIdleMs) {
                mAutoFramerateTime = rt::getTimer();
                s->noOperationMode = true;
            }
        } else if (!ui::setting::MsgDef::stUserSettingsEndecoder::settinginfo()->boFps()) {
            s->noOperationMode = false;
        }
    }
    // Stands outside the in-game branch, so icons animate on the login screens too. The time
    // restarts from now, so a frame of 350 ms yields one tick and the missed ones are not made up.
    const int now = rt::getTimer();
    if (rt::timerSpan(mIcondelay, now) > kIconTickMs) {
        mIcondelay = now;
        tickIcons();
    }
}

void Game::tickIcons() {
    // Held here and by its value; a listener that keeps it leaves it as it is and the next tick
    // makes a new one. A tick sent from inside a tick has an event of its own.
    static std::shared_ptr<starling::events::Event> event;
    static rt::Value arg;
    // Set while the shared event is being dispatched. A listener that calls tickIcons() again
    // would otherwise re-arm the event that the outer dispatch is still using.
    static bool sending = false;
    const auto& model = IconAmiModel();
    if (sending) {
        model->dispatchEvent(std::make_shared<starling::events::Event>(kIconAniEvent));
        return;
    }
    // Two owners are the static pointer and the value in arg. A count of 3 means that a listener
    // kept the event, so re-arming it would change an object someone else holds.
    if (event && event.use_count() == 2) {
        event->rearm();
    } else {
        event = std::make_shared<starling::events::Event>(kIconAniEvent);
        arg = rt::Value(event);
    }
    sending = true;
    // Clears the flag on every way out of the function, including an exception from a listener.
    // Were it left set, later ticks would allocate a new event each time.
    struct Done {
        bool& flag;
        ~Done() { flag = false; }
    } done{sending};
    model->dispatchKept(event, arg);
}

// ---- touches ----

Point Game::pointerOnStage() const {
    starling::core::Starling* s = starlingNow();
    if (!s) return {};
    const auto& vp = s->viewPort();
    const double mx = s->nativeStage()->mouseX(), my = s->nativeStage()->mouseY();
    const double sw = s->stage()->stageWidth(), sh = s->stage()->stageHeight();
    const double x = vp.width > 0 ? sw * (mx - vp.x) / vp.width : 0;
    const double y = vp.height > 0 ? sh * (my - vp.y) / vp.height : 0;
    return {std::trunc(x), std::trunc(y)};
}

Point Game::relativeTo(const creatures::BaseCreature& creature, const Point& p) {
    // In the creature's own coordinates, as its body's rectangle is: the map view is scaled, so a
    // stage offset is not a body offset (unscaled, a tap on the outer part of a body misses it and
    // walks onto the creature's cell instead).
    return creature.globalToLocal(p);
}

void Game::onTouch(TouchEvent& event) {
    // Noted before the checks below, so a touch counts as activity for the idle check even when it
    // is not routed any further.
    mlastOperateTime = rt::getTimer();
    if (Kelb_Main::g_gameProc != Kelb_Main::PROG_GAME || !m_maptouchable) return;
    const Point p = pointerOnStage();
    const auto began = event.getTouches(this, TouchPhase::BEGAN);
    // Two fingers going down together are not taken as a touch-down. A rejected or throttled press
    // still falls through to touchUp(), so a release in the same event is handled.
    if (began.size() == 1 && since(mLastTouchBegin) > kTouchThrottleMs) {
        const auto& player = mainPlayer();
        if (player->isDead() || ui::reviveDialog::instance()) return;
        mLastTouchBegin = static_cast<uint32_t>(rt::getTimer());
        if (!touchDown(event, *began.front(), p)) return;
    }
    touchUp(event, p);
}

// The nearest component decides alone: if it lacks the mark, a marked component further up is not
// considered. A null object or a path without a component gives false.
bool Game::isItemPanelButton(const std::shared_ptr<DisplayObject>& touched) {
    // The touched object is a widget, or a part of one (its picture or caption): the widget is
    // the nearest component on the way up.
    for (const DisplayObject* o = touched.get(); o; o = o->parent()) {
        if (const auto* widget = dynamic_cast<const component::K3Component*>(o)) {
            return looseEquals(widget->getExtendData(), rt::Value(kItemPanelButtonMark));
        }
    }
    return false;
}

bool Game::isInItemCell(const std::shared_ptr<DisplayObject>& touched) {
    // The root hears every touch, so the cell is found on the way up from what the finger hit:
    // a part of the cell, the cell itself, or its frame where the owner drew that apart.
    for (const DisplayObject* o = touched.get(); o; o = o->parent()) {
        if (ui::item::itembox::isCellOrFrame(o)) return true;
    }
    return false;
}

// Tests the interface first, so a touch there cannot also select a creature or start a walk on the
// map behind it.
bool Game::touchDown(TouchEvent& event, const starling::events::Touch& touch, const Point& p) {
    const auto& player = mainPlayer();
    if (touch.isTouching(UIRoot.get())) {
        player->m_boTouchDown = false;
        // A touch on an item cell, or one on a button marked as the item panel's own,
        // leaves the item panel open; any other touch on the interface closes it.
        if (!isInItemCell(event.targetAs<DisplayObject>())) {
            if (auto panel = ui::item::itemshowpanel::instance(); panel && panel->visible() &&
                                                                  !isItemPanelButton(event.targetAs<DisplayObject>())) {
                panel->setVisible(false);
            }
        }
        ui::control::getme()->onUiRootTouch(event.targetAs<DisplayObject>());
        return true;
    }

    // These modes stop before the creature search, so they end even when the touch is then dropped
    // as a blocked summon.
    ui::minimap::minimapDialog::m_bGotofly = false;
    ui::randomStar::randomStarDialog::m_boAutoTarget = false;
    player->endAutoPlayByTouch();

    bool found = false;
    bool summon = false;
    std::shared_ptr<creatures::BaseCreature> locked;
    for (const auto& creature : CreatureManager::values()) {
        // The player's own character is left out, so a tap on it counts as a tap on the ground and
        // the self-target case below can apply.
        if (creature.get() == player.get()) continue;
        if (!creature->inTouch(relativeTo(*creature, p))) continue;
        locked = creature;
        found = true;
        // Without a player under the finger the loop runs on and the last hit stays: for monsters
        // A and B it is B. For A, player P, B it ends at P and B is not tested.
        if (creature->isPlayer()) break;
        if ((creature->isMonster() || creature->isPet()) &&
            creature->m_nDress() == creatures::BaseCreature::kSummonDress) {
            summon = true;
        }
    }
    // Leaves before the lock, the hit target or the movement is changed, and the false result
    // makes onTouch skip touchUp() as well.
    if (summon && ui::setting::MsgDef::stUserSettingsEndecoder::settinginfo()->boBlockSummon()) return false;

    const int gx = static_cast<int>(touch.globalX()), gy = static_cast<int>(touch.globalY());
    if (!found) {
        // Locking the player itself gives touchUp() a live lock, so it does not take the branch
        // that clears the hit target, and a self-target chosen below survives the release.
        mTouchLockCreature = player;
        player->onTouch(gx, gy, true);
        player->m_boTouchDown = true;
        player->set_m_pHitTarget(nullptr);
        if (player->m_nJob == kSelfTargetJob && player->inTouch(relativeTo(*player, p))) {
            player->set_m_pHitTarget(player);
        }
    } else {
        mTouchLockCreature = locked;
        player->m_boAutoBattle = true;
        player->set_m_pHitTarget(locked);
        player->ClickSTOP();
        auto& target = ui::control::getme()->m_cTargetPanel;
        if (!target->visible()) target->setVisible(true);
        // Near means at most 5 cells on each axis, a square and not a circle. With the player at
        // (15, 5), an NPC at (10, 10) is near and the player stays put; one at (9, 5) is 6 cells
        // off and the player moves.
        const bool nearNpc = locked->isNPC() && std::abs(locked->m_nMapX - player->m_nMapX) <= kNpcNearCells &&
                             std::abs(locked->m_nMapY - player->m_nMapY) <= kNpcNearCells;
        if (!nearNpc) player->onTouch(gx, gy, true);
        player->m_boTouchDown = false;
    }
    ui::control::getme()->hideBuffList();
    return true;
}

void Game::touchUp(TouchEvent& event, const Point& p) {
    const auto ended = event.getTouches(this, TouchPhase::ENDED);
    if (ended.size() != 1) {
        // Just the throttle is reset here; the lock and the targets stay as they are.
        if (ended.size() == 3) mLastTouchBegin = 0;
        return;
    }
    mLastTouchBegin = 0;
    const auto& player = mainPlayer();
    player->m_boTouchDown = false;
    const auto& touch = *ended.front();
    if (!touch.isTouching(UIRoot.get())) {
        // The lock is weak, so a creature destroyed between press and release is not kept alive by
        // the touch. The lookup then fails and the hit target is cleared.
        if (auto locked = mTouchLockCreature.lock()) {
            // onTouched() needs the finger to come up on the creature's body. Sliding off it first
            // still leaves the creature as the hit target.
            if (locked->inTouch(relativeTo(*locked, p))) locked->onTouched();
            if (locked.get() != player.get()) player->set_m_pHitTarget(locked);
            mTouchLockCreature.reset();
        } else {
            player->set_m_pHitTarget(nullptr);
        }
    }
    // A touch away from the quest tracker forgets its last touched row; the choice list stays
    // open only while the row last touched is the main or branch quest's.
    auto hud = ui::control::getme();
    if (!hud->m_cQuestPanel || !touch.isTouching(hud->m_cQuestPanel.get())) hud->lastClickQuest.reset();
    const auto& last = hud->lastClickQuest;
    if (last && (last->_type == 4 || last->_type == 0)) return;
    if (hud->m_cQuestPanel) hud->m_cQuestPanel->m_cChooseList->setVisible(false);
}

// ---- the latency probe ----

void Game::startping() {
    if (Kelb_Main::g_gameProc != Kelb_Main::PROG_GAME) return;
    auto ping = std::make_shared<MsgDefines::stCretPing>();
    ping->send();
    ping->Clear();
    // Separate from mPingTime, which spaces the probes: this reading is what finishping() measures
    // from, so a reply of 1500 ms is shown as 999.
    pingTime = rt::getTimer();
}

void Game::finishping() {
    const int latency = static_cast<int>(since(pingTime));
    auto hud = ui::control::instance();
    if (!hud || !hud->visible()) return;
    auto panel = hud->getPanel(kPingPanel);
    if (!panel || !panel->visible()) return;
    hud->pingCount(std::min(latency, kMaxPingShown));
}

bool Game::isInTouchUI() const {
    for (const DisplayObject* o = parent(); o; o = o->parent()) {
        if (o == UIRoot.get()) return true;
    }
    return false;
}

// ---- memory ----

void Game::gc() {
    rt::System::pauseForGCIfCollectionImminent(1);
    rt::System::gc();
    rt::System::pauseForGCIfCollectionImminent(0.75);
}

void Game::keeplookgc(int t) {
    // Widened to 64 bits so that the subtraction cannot overflow an int when the two readings lie
    // far apart.
    if (int64_t{t} - nTime <= kMemoryCheckMs) return;
    nTime = t;
    const double mb = static_cast<double>(rt::System::totalMemory()) * kBytesToMB;
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", mb);
    rt::trace(std::string("当前内存使用量:") + text + "MB");
    if (mb > kMemoryLimitMB) gc();
}

void Game::GCClear(bool isTraceTM) {
    // Both values are shared because the callback outlives this call. The id is known only after
    // setInterval returns, so the callback holds a pointer to it and reads it later.
    auto count = std::make_shared<int>(2);
    auto id = std::make_shared<uint32_t>(0);
    *id = rt::setInterval(
        [count, id, isTraceTM] {
            // Ticks one and two take the count from 2 to 0; the third, about 150 ms after the
            // call, does the final work and stops the timer.
            if (*count != 0) {
                --*count;
                return;
            }
            if (isTraceTM) rt::trace(static_cast<double>(rt::System::totalMemory()));
            rt::clearInterval(*id);
        },
        50);
}

namespace {

// The main player object serves the run; the role's data in it (name, bag, worn items, skills)
// goes, and a new role starts the automatic play over (a reconnect keeps both).
[[maybe_unused]] const bool kJoined = component::SessionScope::join(
    component::Lifetime::Session, "Game mainPlayer", [] {
        // Asks through _mainPlayer(), since mainPlayer() would create a character just to empty
        // it. Without one, the role tables are cleared through the static call.
        if (const auto& p = Game::_mainPlayer()) {
            p->ClearnData();
            p->resetAutoPlay();
        } else {
            creatures::MainPlayer::clearRoleTables();
        }
    });

}  // namespace
