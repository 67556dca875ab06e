// The own character's state: the setters and what they tell the HUD, the bag, the gathering
// window, the payment check and the role data; the look refresh; the idle stamp and the lock;
// the role's data on leaving; the frame step with a held finger and the HUD's stick; and the
// end of the automatic play when the server list comes back.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Kelb_Main.h"
#include "MsgDefines/AvaterStageReadyEncoder.h"
#include "StructDefines/stCretFeature.h"
#include "StructDefines/stItem.h"
#include "anes/deviceInfo/deviceInfo.h"
#include "component/K3Animation.h"
#include "component/K3Button.h"
#include "component/K3JoyStick.h"
#include "component/SessionScope.h"
#include "gamemap.h"
#include "sdk/ljSdk.h"
#include "starling/geom/Rectangle.h"
#include "starling/events/Touch.h"
#include "starling/events/TouchEvent.h"
#include "rt/Clock.h"
#include "rt/DynamicObject.h"
#include "support/GuildLayouts.h"
#include "support/KitAssets.h"
#include "support/LoginScreen.h"
#include "support/creatures/CreatureFixture.h"
#include "support/starling/Finger.h"
#include "ui/bag.h"
#include "ui/character/characterDialog.h"
#include "ui/control.h"
#include "ui/lua/LuaScript.h"
#include "ui/mall/ChongZhiDialog.h"
#include "ui/mining/miningExpDialog.h"

namespace {

using creatures::enumCreature;
using ui::control;
using ui::character::characterDialog;
using ui::lua::LuaScript;
using ui::mining::miningExpDialog;

// The HUD, the recharge orders, the gathering flag and the creature table live outside the test
// object, so one case's leftovers would reach the next. SetUp empties the orders. TearDown drops
// the HUD's target, ends auto-hunt through its setter so the HUD follows, and clears the rest.
class MainPlayerState : public creaturetest::CreatureFixture {
protected:
    void SetUp() override {
        CreatureFixture::SetUp();
        MsgDefines::AvaterStageReadyEncoder::boisready = true;
        hud = control::getme();
        ui::mall::ChongZhiDialog::orders.clear();
    }
    void TearDown() override {
        // All of this comes before the base TearDown, because the setter still needs the character
        // `mp`. The HUD lets go of its target before the creatures are cleared.
        control::setTarget(nullptr);
        mp->set_m_boAutoHoot(false);
        miningExpDialog::m_boIsRuning = false;
        CreatureManager::Clear();
        CreatureFixture::TearDown();
    }
    // The calls with this text sent from the mark on.
    static int callsSince(size_t mark, const std::string& text) {
        int n = 0;
        const auto& all = LuaScript::sentCalls();
        // The whole text has to match, so "SetGuaJiStatus(1)" and "SetGuaJiStatus(0)" are counted
        // apart. The log keeps growing, and starting at a mark (its size taken earlier) leaves out
        // calls sent before.
        for (size_t i = mark; i < all.size(); ++i) n += all[i].text == text;
        return n;
    }
    std::shared_ptr<control> hud;
};

TEST_F(MainPlayerState, AutoHuntTellsTheServerOnlyOfAChange) {
    const auto button = hud->getButton(control::kButton33);
    const auto hunting = hud->getAnimation(control::kAutoHuntAni);
    ASSERT_TRUE(button && hunting);
    const size_t mark = LuaScript::sentCalls().size();
    // The counts add up from the mark on: true sends one "1", the second true nothing, false one
    // "0", the second false nothing, and the last true brings the "1" calls to 2. The first row
    // only holds if auto-hunt is off on entry, which TearDown sees to.
    const struct {
        bool v;
        int ones, zeros;
    } steps[] = {{true, 1, 0}, {true, 1, 0}, {false, 1, 1}, {false, 1, 1}, {true, 2, 1}};
    for (const auto& s : steps) {
        mp->set_m_boAutoHoot(s.v);
        EXPECT_EQ(mp->m_boAutoHoot(), s.v);
        EXPECT_EQ(mp->isguajizhuangtai, s.v);
        EXPECT_EQ(hunting->visible(), s.v);
        // The button keeps the same picture in both states; the animation's visibility is what
        // shows auto-hunt.
        EXPECT_EQ(button->getImageURL(), "main_guaji");
        EXPECT_EQ(callsSince(mark, "SetGuaJiStatus(1)"), s.ones);
        EXPECT_EQ(callsSince(mark, "SetGuaJiStatus(0)"), s.zeros);
    }
}

TEST_F(MainPlayerState, AutoFightDrivesTheHudDisplayOnChangesOnly) {
    // Turning on starts the fight display (kind 1); the same value again does nothing, even
    // when the display was stopped in between.
    mp->set_m_boAutoAttack(true);
    EXPECT_TRUE(hud->getAutoAtt());
    // Stopping the display directly leaves the character's own flag at true. The next call
    // therefore compares equal and returns, although the display it once started is gone.
    hud->StopautoRoad();
    mp->set_m_boAutoAttack(true);
    EXPECT_FALSE(hud->getAutoRoad()) << "the same value: nothing";
    // Off while auto-hunt is on keeps the display; off with auto-hunt off stops it.
    mp->set_m_boAutoAttack(false);
    // The display is started by hand here, so it is already running when auto-fight comes on, and
    // the check below rests on what switching off does to it.
    hud->StartautoRoad(1, "");
    mp->set_m_boAutoHoot(true);
    mp->set_m_boAutoAttack(true);
    mp->set_m_boAutoAttack(false);
    EXPECT_TRUE(hud->getAutoAtt()) << "auto-hunt keeps the display";
    mp->set_m_boAutoHoot(false);
    // Auto-fight is already off at this point, so it has to go on once more: a second false would
    // be the same value and would never get as far as the display.
    mp->set_m_boAutoAttack(true);
    mp->set_m_boAutoAttack(false);
    EXPECT_FALSE(hud->getAutoRoad());
    // A travel display running is not replaced by the fight display.
    hud->StartautoRoad(0, "");
    mp->set_m_boAutoAttack(true);
    // Kind 0 answers getAutoRoad but not getAutoAtt, so the two together tell a travel display
    // from a fight display.
    EXPECT_TRUE(hud->getAutoRoad());
    EXPECT_FALSE(hud->getAutoAtt());
    mp->set_m_boAutoAttack(false);
    EXPECT_TRUE(hud->getAutoRoad()) << "off leaves a travel display alone";
}

TEST_F(MainPlayerState, MoneyLevelAndGoldReachTheirReaders) {
    // Rises reach the recharge orders by their size: the 600 rise pays the 600 order only.
    auto pending = [](const std::string& id, int amount) {
        auto r = rt::DynamicObject::make();
        // The order's amount is stored as text under this key, and it is what a rise in money is
        // matched with.
        r->set("virtualmoney", std::to_string(amount));
        ui::mall::ChongZhiDialog::storeOrder({id, r, rt::getTimer() - 1, {}, {}});
    };
    pending("a", 600);
    pending("b", 3000);
    // Going from 0 to 3000 is a rise of 3000 and settles order b. The drop to 200 and the repeated
    // 200 are no rises, so order a stays.
    mp->set_m_dwMoney(3000);
    mp->set_m_dwMoney(200);
    mp->set_m_dwMoney(200);
    ASSERT_EQ(ui::mall::ChongZhiDialog::orders.size(), 1u) << "rises only, by their size";
    EXPECT_EQ(ui::mall::ChongZhiDialog::orders[0].orderId, "a");
    // From 200 to 260 is a rise of 60 only; from 260 to 860 it is 600, the amount of order a. No
    // total set here equals 600, so the match must come from the difference between the old and
    // the new value.
    mp->set_m_dwMoney(260);
    mp->set_m_dwMoney(860);
    EXPECT_TRUE(ui::mall::ChongZhiDialog::orders.empty());
    EXPECT_EQ(mp->m_dwMoney(), 860u);
    // The setter writes the new total into both records, the SDK's object and the device's role
    // data, and the two have to agree.
    EXPECT_EQ(sdk::ljSdk::ljObj()->get("balance").toInt(), 860);
    EXPECT_EQ(anes::deviceInfo::deviceInfo::roleData()->get("balance").toInt(), 860);

    // getme() builds the window if there is none, while instance() only looks for it. The level
    // setter must use the second way, which the closed window further down checks.
    auto window = characterDialog::getme();
    mp->set_m_nLevel(42);
    EXPECT_EQ(hud->getLabel(64)->text(), "42");
    EXPECT_EQ(window->m_nShownLevel, 42);
    EXPECT_EQ(sdk::ljSdk::ljObj()->get("roleLevel").toInt(), 42);
    EXPECT_EQ(anes::deviceInfo::deviceInfo::roleData()->get("roleLevel").toInt(), 42);
    window->Close();
    mp->set_m_nLevel(43);
    EXPECT_FALSE(characterDialog::instance()) << "a closed window is not built for the level";
    EXPECT_EQ(hud->getLabel(64)->text(), "43");
}

TEST_F(MainPlayerState, TargetsMarkTheFightAndReachTheHud) {
    const auto m = monster(5001, 22, 20);
    devserver::CreatureAppear a;
    a.id = 5002;
    a.x = 21;
    a.y = 21;
    a.name = "npc";
    a.form = devserver::CreatureAppear::Form::Full;
    // Type 2 makes this creature an NPC; the assertion below confirms it before the target checks
    // rely on it.
    a.type = 2;
    const auto npc = appear(a);
    ASSERT_TRUE(m && npc && npc->isNPC());

    // The mark is cleared first, so that a setter which wrongly raised it for an NPC would be
    // noticed.
    mp->m_boAutoBattle = false;
    mp->set_m_pHitTarget(npc);
    EXPECT_EQ(mp->m_pHitTarget(), npc);
    EXPECT_EQ(mp->m_szTargetTmpID, "") << "an NPC's id is not remembered";
    EXPECT_FALSE(mp->m_boAutoBattle) << "an NPC is no fight";
    EXPECT_EQ(control::Target(), npc);

    // A monster takes the other branch: its id is remembered and the fight mark goes up. The HUD
    // is told in both cases.
    mp->set_m_pHitTarget(m);
    EXPECT_EQ(mp->m_szTargetTmpID, m->szTmpID());
    EXPECT_TRUE(mp->m_boAutoBattle);
    EXPECT_EQ(control::Target(), m);

    // None while the HUD shows a target clears the mark (the HUD keeps its target); none while
    // it shows none leaves the mark.
    mp->set_m_pHitTarget(nullptr);
    // The character's target and the HUD's are separate: the first is now empty while the HUD
    // still shows the monster.
    EXPECT_FALSE(mp->m_pHitTarget());
    EXPECT_FALSE(mp->m_boAutoBattle);
    EXPECT_EQ(control::Target(), m);
    control::setTarget(nullptr);
    // The previous call left the mark down, so it is raised by hand; otherwise a mark left alone
    // and a mark cleared would look the same.
    mp->m_boAutoBattle = true;
    mp->set_m_pHitTarget(nullptr);
    EXPECT_TRUE(mp->m_boAutoBattle);
}

TEST_F(MainPlayerState, GatheringOpensTheWindowOnceAndItsEndClearsTheFlag) {
    // The layout must be in place before the first request to gather, since that request opens the
    // window.
    testsupport::installKitLayoutWithoutAtlas(dir, "miningexp");
    mp->set_m_boIsColl(true);
    auto window = miningExpDialog::instance();
    ASSERT_TRUE(window);
    EXPECT_EQ(window->getName(), "采集中...");
    EXPECT_TRUE(miningExpDialog::m_boIsRuning);
    EXPECT_TRUE(mp->m_boIsColl());

    mp->set_m_boIsColl(false);
    EXPECT_FALSE(mp->m_boIsColl());
    EXPECT_FALSE(miningExpDialog::m_boIsRuning);

    // While the window runs, a request to gather changes nothing, not even the flag.
    window->startColl();
    // The changed name serves as a marker: opening the window again would write the gathering
    // caption over it.
    window->setName("other");
    mp->set_m_boIsColl(true);
    EXPECT_FALSE(mp->m_boIsColl());
    EXPECT_EQ(window->getName(), "other");

    // Once the window is stopped, the running flag no longer blocks a request, so the next one is
    // accepted and sets the character's flag again.
    window->stopColl();
    mp->set_m_boIsColl(true);
    ASSERT_TRUE(mp->m_boIsColl());
    // Here the signal goes the other way: above, the setter ended the window's run; now closing
    // the window has to reset the character's flag, or it would go on counting as gathering.
    window->Close();
    EXPECT_FALSE(mp->m_boIsColl()) << "the window's end clears the flag";
    EXPECT_FALSE(miningExpDialog::m_boIsRuning);
}

TEST_F(MainPlayerState, ALookChangeRedrawsTheOpenCharacterWindowInOrder) {
    auto f = std::make_shared<StructDefines::stCretFeature>();
    f->SetValue("btCretType", rt::Value(3));
    mp->featureChanged(f);  // no window: nothing is built
    EXPECT_FALSE(characterDialog::instance());
    auto window = characterDialog::getme();
    // The same feature object is handed in a second time, so the redraw depends on the open window
    // and not on the look being different from the last one.
    mp->featureChanged(f);
    // Comparing the whole list checks the order and also that each step runs exactly once.
    EXPECT_EQ(window->m_featureRedraws,
              (std::vector<std::string>{"showshenicon", "changehpmp", "setNeigongBar", "initProterties"}));
    window->Close();
}

TEST_F(MainPlayerState, IdleIsStampedOncePerReturnToStandingAndStandOrHoldUnlock) {
    // Walking first makes the following STATE_STAND a real return; the stamp belongs to the change
    // from another state, not to standing itself.
    mp->SetMotionFrame(enumCreature::STATE_WALK);
    advance(100);
    const int back = now();
    mp->SetMotionFrame(enumCreature::STATE_STAND);
    EXPECT_EQ(Game::mlastIdleTime, back);
    // With the clock moved on by 100, a second stamp would read back + 100 and fail the comparison
    // below.
    advance(100);
    mp->SetMotionFrame(enumCreature::STATE_STAND);
    EXPECT_EQ(Game::mlastIdleTime, back) << "standing again is no return";

    for (int state : {enumCreature::STATE_STAND, enumCreature::STATE_HOLD}) {
        mp->SetMotionFrame(enumCreature::STATE_WALK);
        // The lock is set after the walk has begun, so only the state under test can be what
        // releases it.
        mp->m_boLock = true;
        mp->SetMotionFrame(state);
        EXPECT_FALSE(mp->m_boLock) << state;
    }
    mp->m_boLock = true;
    mp->SetMotionFrame(enumCreature::STATE_BEATEN);
    EXPECT_TRUE(mp->m_boLock) << "being hit keeps the lock";
    mp->m_boLock = false;
}

TEST_F(MainPlayerState, ClearnDataEmptiesTheRoleAndDisposeRunsOnce) {
    // The role's data is spread over the character's own fields and the character window's static
    // tables. ClearnData has to empty both groups, so each one gets an entry first.
    mp->m_GuildJF = 7;
    mp->m_LivePets->put(1, rt::Value(10));
    mp->m_BuffMap->put(2, rt::Value(20));
    characterDialog::getEquipArr()->setItem(std::make_shared<StructDefines::stItem>());
    characterDialog::m_cProperHashmap->put(4, rt::Value(40));
    characterDialog::m_cMagicArr->put(5, rt::Value(50));
    characterDialog::m_cShortMagicArr->put(6, rt::Value(60));
    mp->m_HPDrugs.push_back(std::make_shared<StructDefines::stItem>());
    mp->ClearnData();
    EXPECT_EQ(mp->m_GuildJF, 0u);
    EXPECT_TRUE(mp->m_HPDrugs.empty()) << "the potion lists follow the emptied bag";
    // The list is built after ClearnData, so it holds the tables now in use, whether they were
    // emptied in place or replaced.
    for (const auto& map : {mp->m_LivePets, mp->m_BuffMap, characterDialog::m_cProperHashmap,
                            characterDialog::m_cMagicArr, characterDialog::m_cShortMagicArr})
        EXPECT_EQ(map->size(), 0);
    EXPECT_EQ(characterDialog::getEquipArr()->size(), 0u);

    // A second character (the fixture's stays in play): dispose twice, then a frame.
    auto other = std::make_shared<creatures::MainPlayer>();
    other->m_sFindMonster->put("m", rt::Value(1));
    other->m_nextAction.push_back(std::make_shared<network::Struct>());
    other->dispose();
    EXPECT_TRUE(other->isDisposed());
    EXPECT_TRUE(other->m_nextAction.empty());
    EXPECT_EQ(other->m_sFindMonster->size(), 0);
    EXPECT_TRUE(other->m_ClickImage->isDisposed());
    other->dispose();
    // For a live character, a held finger makes update record lastTouch, as the next test shows.
    // It staying empty here means the frame ended before the touch part.
    other->m_boTouchDown = true;
    other->update(static_cast<uint32_t>(now()));
    EXPECT_FALSE(other->lastTouch()) << "a disposed character does nothing in its frame";
}

TEST_F(MainPlayerState, AStoppedFrameworkRunsOnlyTheCreaturePart) {
    mp->m_boTouchDown = true;
    // A non-zero offset stands for a character between two cells. The redraw flag is lowered next,
    // so that only update can raise it again.
    mp->m_nOffsetX = 5;
    gm->m_boNeedToDraw = false;
    stage->starling().stop();
    update(*mp);
    EXPECT_TRUE(gm->m_boNeedToDraw) << "a sliding character still redraws the map";
    EXPECT_FALSE(mp->lastTouch()) << "no held finger while stopped";
    stage->starling().start();
    mp->m_nOffsetX = 0;
    update(*mp);
    EXPECT_TRUE(mp->lastTouch());
    mp->m_boTouchDown = false;
}

TEST_F(MainPlayerState, AHeldFingerAsksForOnePathPerGoalThroughALetterboxedViewport) {
    // The window shows the stage at half size, 100 pixels in from the left and 40 from the top.
    auto& s = stage->starling();
    const auto full = s.viewPort();
    s.setViewPort({100, 40, full.width / 2, full.height / 2});
    const auto goal = [&](double sx, double sy) {
        // The expected cell is worked out from stage coordinates, while the window shows the point
        // elsewhere: stage x 400 lies at 100 + 400 / 2 = 300. The held finger's position has to be
        // mapped back through the viewport before a cell is looked up, or the goals differ.
        const auto c = gm->GetPosMouseToTile(static_cast<int>(sx), static_cast<int>(sy));
        return std::pair{static_cast<int>(c.x), static_cast<int>(c.y)};
    };
    const double x1 = Kelb_Main::StageWidth / 2.0 + 200, y1 = Kelb_Main::StageHeight / 2.0 + 90;
    stage->mouseMove(x1, y1);
    mp->m_boTouchDown = true;
    update(*mp);
    ASSERT_TRUE(gm->m_APathList());
    EXPECT_EQ(std::pair(gm->m_nPathDestX, gm->m_nPathDestY), goal(x1, y1));
    // findAPath forgets m_DestMovePoint: a mark left there shows whether it ran again.
    for (int frame = 0; frame < 5; ++frame) {
        mp->m_DestMovePoint = starling::geom::Point(1, 1);
        advance(16);
        update(*mp);
        EXPECT_TRUE(mp->m_DestMovePoint) << "the same goal keeps its path, frame " << frame;
    }
    // The finger goes from 200 right of the stage's centre to 100 left of it, far enough to land
    // on another cell. The mark from the last loop pass is still set, so its absence afterwards
    // shows that a path was asked for, with no time having gone by.
    const double x2 = x1 - 300;
    stage->mouseMove(x2, y1);
    update(*mp);
    EXPECT_FALSE(mp->m_DestMovePoint) << "a new goal asks again";
    EXPECT_EQ(std::pair(gm->m_nPathDestX, gm->m_nPathDestY), goal(x2, y1));
    mp->m_boTouchDown = false;
    s.setViewPort(full);
}

// Adds a working joystick to the fixture: the HUD's own stick gets its pictures from the real
// atlas, is placed on the stage and is driven by a simulated finger.
class Stick : public MainPlayerState {
protected:
    void SetUp() override {
        MainPlayerState::SetUp();
        // The atlas is loaded first because the stick's setters below refer to it and its pictures
        // by name.
        testsupport::loadKitAssets(*stage, dir, {"ui_widgets"}, {}, true);
        stick = hud->getTyped<component::K3JoyStick>(control::kJoyStick);
        ASSERT_TRUE(stick);
        stick->setAtlas("ui_widgets");
        stick->setJoyBtnImage("joystick", "1,21");
        stick->setSize(200, 200);
        stick->setBgImage("joybase");
        // On the stage itself, above the map (the HUD's layout is not loaded here).
        stage->root()->addChild(stick);
        // At 200 by 200 the stick's centre falls on (100 + 100, 400 + 100) = (200, 500), the
        // values of cx and cy. Size, position and those constants have to change together.
        stick->setPosition(100, 400);
        finger.emplace(*stage);
    }
    void TearDown() override {
        // TearDown also runs when an assertion in SetUp stopped it before the finger was made,
        // hence the check. The finger works on the fixture's stage, so it goes before the base
        // class takes that down.
        if (finger) finger->release();
        finger.reset();
        MainPlayerState::TearDown();
    }
    // Centre of the stick on the stage at home.
    static constexpr double cx = 200, cy = 500;
    std::shared_ptr<component::K3JoyStick> stick;
    std::optional<testsupport::Finger> finger;
};

TEST_F(Stick, ATouchOnItEndsTheAutomaticPlayAndAtRestItLeavesAllAlone) {
    mp->set_m_boAutoAttack(true);
    mp->m_sFindMonster->put("m", rt::Value(1));
    mp->m_boAutoQuest = mp->m_boAutoRoad = true;
    mp->ClickSTART(21, 21);
    ASSERT_TRUE(mp->clickMarkerShown());
    ui::lua::LuaScript::IsWatingXFX = true;
    // A touch beginning on the HUD's joystick area ends the automatic play (the stick itself is
    // on the stage here, so the area hears the touch without it, and the stick is put back).
    const auto area = hud->getPanel(275);
    ASSERT_TRUE(area);
    auto t = std::make_shared<starling::events::Touch>(0);
    t->setTarget(area);
    t->setPhase(starling::events::TouchPhase::BEGAN);
    t->setLocation(cx, cy);
    area->dispatchEvent(std::make_shared<starling::events::TouchEvent>(
        starling::events::Event::TOUCH, std::vector<std::shared_ptr<starling::events::Touch>>{t}));
    stick->setAlpha(0.25);
    stick->setPosition(100, 400);
    finger->press(cx, cy);
    EXPECT_FALSE(ui::lua::LuaScript::IsWatingXFX);
    EXPECT_FALSE(mp->m_boAutoAttack());
    EXPECT_EQ(mp->m_sFindMonster->size(), 0);
    EXPECT_FALSE(mp->m_boAutoQuest);
    EXPECT_FALSE(mp->m_boAutoRoad);
    EXPECT_FALSE(mp->clickMarkerShown());

    // Pressed but in the middle (step 0), and released (direction -1): target, auto-fight and
    // auto-hunt stay, and the fight goes on: a walk, if any, is the plain hit's approach to the
    // monster, never a step of the stick.
    const auto m = monster(5001, 25, 25);
    // Target, auto-fight and auto-hunt are set again while the finger is still down: only the
    // beginning of a touch ends the automatic play, a resting one does not.
    mp->set_m_pHitTarget(m);
    mp->set_m_boAutoAttack(true);
    mp->set_m_boAutoHoot(true);
    for (bool released : {false, true}) {
        if (released) finger->release();
        update(*mp);
        EXPECT_EQ(mp->m_pHitTarget(), m) << released;
        EXPECT_TRUE(mp->m_boAutoAttack()) << released;
        EXPECT_TRUE(mp->m_boAutoHoot()) << released;
        if (const auto& w = mp->walkTarget()) {
            // The distance is the larger of the two axis gaps, so a diagonal step counts as one:
            // from (20, 20) the monster at (25, 25) is 5 away, from (21, 21) it is 4.
            const auto away = [&](double x, double y) { return std::max(std::abs(25 - x), std::abs(25 - y)); };
            EXPECT_LT(away(w->x, w->y), away(mp->m_nMapX, mp->m_nMapY)) << released << " " << w->x << "," << w->y;
        }
    }
}

TEST_F(Stick, EachHeadingWalksTowardsTheCellStepsAway) {
    // dx and dy are the finger's offset from the stick's centre, with y growing downwards; x and y
    // are the expected cell, counted from (20, 20). A far push goes two cells, so (60, -60) gives
    // (22, 18); the short push of 40 in the last row goes one, to (20, 19).
    const struct {
        double dx, dy;
        int x, y;
    } cases[] = {{0, -90, 20, 18}, {60, -60, 22, 18}, {90, 0, 22, 20}, {60, 60, 22, 22},
                 {0, 90, 20, 22},  {-60, 60, 18, 22}, {-90, 0, 18, 20}, {-60, -60, 18, 18},
                 {0, -40, 20, 19}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.dx) + "," + std::to_string(c.dy));
        // Without this the character would start from wherever the case before left it, and the
        // table's cells would no longer fit.
        reset();
        const auto m = monster(5001, 30, 30);
        mp->set_m_pHitTarget(m);
        mp->set_m_boAutoHoot(true);
        mp->set_m_boAutoAttack(true);
        // The press lands in the middle and the move follows, so the offset from the centre is
        // exactly the row's dx and dy.
        finger->press(cx, cy);
        finger->move(cx + c.dx, cy + c.dy);
        advance(2000);
        update(*mp);
        ASSERT_TRUE(mp->walkTarget());
        EXPECT_EQ(std::pair(int(mp->walkTarget()->x), int(mp->walkTarget()->y)), std::pair(c.x, c.y));
        EXPECT_FALSE(mp->m_pHitTarget());
        EXPECT_FALSE(mp->m_boAutoAttack());
        EXPECT_FALSE(mp->m_boAutoHoot());
        // The finger must be up before the next row presses again, and the creatures are cleared
        // because each row makes its monster with the same id, 5001.
        finger->release();
        CreatureManager::Clear();
    }
}

TEST_F(MainPlayerState, LeavingForTheServerListEndsTheAutomaticPlayAReconnectKeepsIt) {
    testsupport::writeLoginLayouts(dir);  // the server list comes back
    // Gives each piece of automatic play a value different from its cleared state, so that both
    // keeping and clearing can be seen.
    auto arm = [&] {
        mp->m_nextAction.push_back(std::make_shared<network::Struct>());
        mp->m_DestMovePoint = starling::geom::Point(3, 4);
        mp->m_nDestMap = 7;
        mp->m_nDestX = 8;
        mp->m_nDestY = 9;
        mp->m_nFindNpc = 11;
        mp->m_pNextPt = starling::geom::Point(5, 6);
        mp->m_sFindMonster->put("m", rt::Value(1));
        mp->set_m_boAutoHoot(true);
        mp->set_m_boAutoAttack(true);
        mp->m_bgJBOOLEAN = true;
        mp->m_nGuajiTime = 1234;
        Game::getme()->delayautoatt = 99;
    };
    arm();
    // The flag has to be up while SetGameProgress runs, since it is what makes the automatic play
    // survive the login step. It is static, so it is lowered right after.
    Kelb_Main::isReconnect = true;
    Kelb_Main::SetGameProgress(Kelb_Main::PROG_LOGIN, false);
    Kelb_Main::isReconnect = false;
    EXPECT_EQ(mp->m_nextAction.size(), 1u);
    EXPECT_EQ(mp->m_nDestMap, 7);
    EXPECT_EQ(mp->m_nFindNpc, 11);
    EXPECT_TRUE(mp->m_pNextPt);
    EXPECT_TRUE(mp->m_boAutoHoot() && mp->m_boAutoAttack() && mp->isguajizhuangtai);
    EXPECT_EQ(mp->m_nGuajiTime, 1234);
    EXPECT_EQ(Game::getme()->delayautoatt, 99);

    // arm() is not called again: the values that outlived the reconnect are the ones
    // toSelectServer has to clear.
    const size_t mark = LuaScript::sentCalls().size();
    Kelb_Main::getme()->toSelectServer();
    EXPECT_TRUE(mp->m_nextAction.empty());
    EXPECT_FALSE(mp->m_DestMovePoint);
    // The four values were 7, 8, 9 and 11, so any one of them left behind alone would make the sum
    // differ from 0.
    EXPECT_EQ(mp->m_nDestMap + mp->m_nDestX + mp->m_nDestY + mp->m_nFindNpc, 0);
    EXPECT_FALSE(mp->m_pNextPt);
    EXPECT_EQ(mp->m_sFindMonster->size(), 0);
    EXPECT_FALSE(mp->m_boAutoHoot());
    EXPECT_FALSE(mp->m_boAutoAttack());
    EXPECT_FALSE(mp->isguajizhuangtai);
    EXPECT_FALSE(mp->m_bgJBOOLEAN);
    EXPECT_EQ(mp->m_nGuajiTime, 0);
    EXPECT_EQ(Game::getme()->delayautoatt, 0);
    // Auto-hunt went off here without the message its setter sends on a change, so this reset must
    // stay quiet about it.
    EXPECT_EQ(callsSince(mark, "SetGuaJiStatus(0)"), 0) << "the next server is not told";
    // Turned on there, auto-hunt tells the new server.
    mp->set_m_boAutoHoot(true);
    // The setter compares with the stored flag. Had leaving kept it at true, this call would be
    // the same value and the new server would never be told.
    EXPECT_EQ(callsSince(mark, "SetGuaJiStatus(1)"), 1);
}

// The bag and the character window's tables are the role's even before any player object is made
// (items can arrive first): a session's end empties them either way.
TEST(RoleTables, ASessionsEndEmptiesThemWithoutAPlayerObject) {
    // This test has no fixture, so it keeps the current player object itself and puts it back at
    // the end. The checks in between are EXPECTs, which let the test run on to that line even when
    // they fail.
    const auto kept = Game::_mainPlayer();
    Game::setMainPlayer(nullptr);
    auto item = std::make_shared<StructDefines::stItem>();
    ui::bag::m_cAllItemMap->setItem(item);
    characterDialog::getEquipArr()->setItem(std::make_shared<StructDefines::stItem>());
    characterDialog::m_cMagicArr->put(5, rt::Value(50));
    // Ending the session scope is the only cleaning step here; with no player object, ClearnData
    // cannot be what empties the tables.
    component::SessionScope::end(component::Lifetime::Session);
    EXPECT_EQ(ui::bag::m_cAllItemMap->size(), 0u);
    EXPECT_EQ(characterDialog::getEquipArr()->size(), 0u);
    EXPECT_EQ(characterDialog::m_cMagicArr->size(), 0);
    EXPECT_FALSE(Game::_mainPlayer()) << "the end makes no player object";
    Game::setMainPlayer(kept);
}

}  // namespace
