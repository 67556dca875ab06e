// The main screen's skill wheel and its slots on the kit's layout "control": placing, turning,
// dragging and snapping the wheel, the slot's cool-down sector, blink and highlight on the fake
// clock, its taps through the main player, the equipment-skill slot of replies 56 and 57, the
// new-skill panel, the indicator of the automatic modes with its fly button, the auto-task and
// the repeatable quests' counters.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "Game/ShellFixture.h"
#include "Kelb_Main.h"
#include "MsgDefines/AvaterStageReadyEncoder.h"
#include "StructDefines/stItemBase.h"
#include "assetkit/GlobalTextWriter.h"
#include "creatures/MainPlayer.h"
#include "gamemap.h"
#include "creatures/Monster.h"
#include "magicsystem/stMagicBase.h"
#include "mydb_gamecfg.h"
#include "network/Struct.h"
#include "nlohmann/json.hpp"
#include "starling/events/Touch.h"
#include "starling/events/TouchEvent.h"
#include "starling/utils/AssetManager.h"
#include "starling/utils/BdfManager.h"
#include "rt/RegExp.h"
#include "rt/Settings.h"
#include "support/HudLayout.h"
#include "support/game/HudReplies.h"
#include "support/game/ShownNotices.h"
#include "ui/character/characterDialog.h"
#include "ui/control.h"
#include "ui/guide/guildManager.h"
#include "ui/lua/LuaScript.h"
#include "ui/magiccontainer.h"
#include "ui/minimap/minimapDialog.h"
#include "ui/randomStar/randomStarDialog.h"
#include "ui/skill/StructDef/stSkillLvl.h"

namespace {

using ui::control;
using ui::magiccontainer;
using ui::character::characterDialog;
using ui::skill::StructDef::stSkillLvl;
using Json = nlohmann::ordered_json;

// Registers a small text table under the name skillTexts. Each text spells out its own group and
// id, so an expected notice such as "system 172" shows directly which entry was looked up. The
// bytes have to be added to the asset manager before setGlobalString is given their name.
void installTexts() {
    Json texts = Json::object();
    for (int id : {172, 213}) texts["system"][std::to_string(id)] = "system " + std::to_string(id);
    for (int id : {1, 3, 4, 7, 10}) texts["tasktouchGuide"][std::to_string(id)] = "guide " + std::to_string(id);
    const auto bytes = assetkit::GlobalTextWriter::encode(assetkit::GlobalTextWriter::fromSource(texts.dump()));
    starling::utils::AssetManager::getme()->addByteArray("skillTexts", std::make_shared<rt::ByteArray>(bytes));
    starling::utils::BdfManager::resetGlobalString();
    starling::utils::BdfManager::setGlobalString("skillTexts");
}

// Each call makes a new record and puts it under its id. Learning an id again therefore replaces a
// record that is still cooling with one that is not, which the table of taps relies on for its
// repeated ids. The returned pointer is the stored record, so a later change to it reaches the
// slot holding it.
std::shared_ptr<stSkillLvl> learn(int id) {
    auto s = std::make_shared<stSkillLvl>();
    s->skillid = id;
    characterDialog::m_cMagicArr->put(rt::Value(id), rt::Value(s));
    return s;
}

// One message caught on its way out. Only the commands named beside a field fill it; for other
// commands the fields keep their defaults, so a magic of 0 means no skill id was read.
struct Sent {
    int cmd;
    int magic = 0;   // 0x0232: nMagicId; 0x02A9: dwMagicId
    bool flag = false;  // 0x02A9: boContinuousCasting
    int row = -1;    // 0x029B: btRow
};

// Puts the screen on a stage with a fake clock and records what the game sends. Tests act through
// three doors: drag dispatches touch events to a slot's button, tap calls the slot's trigger
// handler directly, and tick runs its timer handler without a stage frame. They then read the
// results from cmds, notices, shown and the screen's own fields.
class Skills : public shelltest::Shell {
protected:
    void SetUp() override {
        Shell::SetUp();
        installTexts();
        Kelb_Main::ClientMapchangeComplete = true;  // the bridge delivers the replies at once
        hud = control::getme();
        stage.root()->addChild(hud);
        // The function is static and captures this fixture, so it must not outlive the test;
        // TearDown clears it.
        network::Struct::m_cSendFun = [this](network::Struct& m) {
            Sent s{m.cmd()};
            // The field values are read by name here, inside the call, because only the copied
            // numbers are kept and not the message.
            if (m.cmd() == 0x0232) s.magic = m.GetValue("nMagicId").toInt();
            if (m.cmd() == 0x02A9) {
                s.magic = m.GetValue("dwMagicId").toInt();
                s.flag = m.GetValue("boContinuousCasting").toBoolean();
            }
            sent.push_back(s);
            return false;
        };
        ui::lua::LuaScript::keepSentCalls(true);
        testsupport::clearShownNotices();
        MsgDefines::AvaterStageReadyEncoder::boisready = true;
    }
    // The send function goes first, so nothing sent while the shell is taken down can reach this
    // fixture. The ready flag is static too and would carry over into the next test.
    void TearDown() override {
        network::Struct::m_cSendFun = nullptr;
        MsgDefines::AvaterStageReadyEncoder::boisready = false;
        Shell::TearDown();
    }
    static const std::shared_ptr<creatures::MainPlayer>& mp() { return Game::mainPlayer(); }
    rt::FakeClock& clock() { return stage.driver().clock(); }
    // Leaves out 0x091A, so the expected lists hold just the commands the tests are about. The raw
    // list still contains it: sent.front() is the first message of whatever kind, not the first
    // entry of this result.
    std::vector<int> cmds() const {
        std::vector<int> out;
        for (const auto& s : sent)
            if (s.cmd != 0x091A) out.push_back(s.cmd);
        return out;
    }
    std::vector<std::string> notices() const { return testsupport::shownNotices(); }
    // The slots shown, by index.
    std::vector<int> shown() const {
        std::vector<int> out;
        for (size_t i = 0; i < hud->magicContainer.size(); ++i)
            if (hud->magicContainer[i]->isVisible()) out.push_back(static_cast<int>(i));
        return out;
    }
    std::shared_ptr<starling::events::TouchEvent> touchAt(const std::shared_ptr<starling::display::DisplayObject>& on,
                                                          std::string_view phase, double x, double y,
                                                          double prevX, double prevY) {
        auto t = std::make_shared<starling::events::Touch>(0);
        t->setTarget(on);
        t->setPhase(phase);
        // The location is set twice on purpose: first the old point, then the new one, so that the
        // touch knows where it came from. In the opposite order the movement would be reversed.
        t->setLocation(prevX, prevY);
        t->setLocation(x, y);
        return std::make_shared<starling::events::TouchEvent>(starling::events::Event::TOUCH,
                                                              std::vector<std::shared_ptr<starling::events::Touch>>{t});
    }
    // A touch of the slot's button from (x0, y0) to (x1, y1) in one move, in stage points.
    void drag(int slot, double x0, double y0, double x1, double y1, bool end = true) {
        // The event goes straight to the button without a hit test, so the slot gets it even when
        // the wheel has turned and the button no longer lies under the given point.
        const auto btn = hud->magicContainer[static_cast<size_t>(slot)]->button();
        btn->dispatchEvent(touchAt(btn, starling::events::TouchPhase::BEGAN, x0, y0, x0, y0));
        btn->dispatchEvent(touchAt(btn, starling::events::TouchPhase::MOVED, x1, y1, x0, y0));
        // With end false the finger stays down, so the state in the middle of a drag can be
        // checked; the caller then sends the ENDED touch itself if it needs the release. ENDED has
        // equal old and new points and adds no movement of its own.
        if (end) btn->dispatchEvent(touchAt(btn, starling::events::TouchPhase::ENDED, x1, y1, x1, y1));
    }
    void tap(const std::shared_ptr<magiccontainer>& slot) {
        rt::Event e("triggered");
        slot->onMagic(e);
    }
    // Lets a test set the clock to an exact millisecond and see what the slot makes of it.
    void tick(const std::shared_ptr<magiccontainer>& slot) {
        rt::Event e(rt::Event::ENTER_FRAME);
        slot->_ontimer(e);
    }

    std::shared_ptr<control> hud;
    std::vector<Sent> sent;
};

// ---- the wheel ----

TEST_F(Skills, TheWheelPlacesTurnsAndShowsItsSlots) {
    ASSERT_EQ(hud->magicContainer.size(), 4u) << "four slots are made with the screen";
    const auto [cx, cy] = hud->wheelCentre();
    struct Row {
        int slots;
        int rotation;  // asked
        int stored;
        const char* ends;
        std::vector<int> shown;
    };
    // The order of the rows matters, since slots are added and not taken away: those with four
    // must come first. Rotations are stored from 1 to 360, so 0 becomes 360, -40 becomes 320 and
    // 721 becomes 1. The first slot shown is (360 - stored) / 40, rounded: 240 gives 3, and 1
    // gives 8.975, so 9, which is past the last slot and shows nothing.
    const Row rows[] = {
        {4, 360, 360, "down", {0, 1, 2, 3}},
        {4, 0, 360, "down", {0, 1, 2, 3}},
        {4, -40, 320, "up", {1, 2, 3}},  // the last slot is past the top
        {6, 320, 320, "center", {1, 2, 3, 4}},
        {6, 300, 300, "center", {2, 3, 4, 5}},  // (360 - 300) / 40 = 1.5 goes up
        {6, 240, 240, "up", {3, 4, 5}},
        {6, 721, 1, "center", {}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.rotation);
        // Filling index 5 while there are four slots also makes the one in between, so the count
        // goes from 4 to 6.
        if (static_cast<int>(hud->magicContainer.size()) < r.slots) hud->setMagicBtn(r.slots - 1, learn(1002));
        ASSERT_EQ(static_cast<int>(hud->magicContainer.size()), r.slots);
        hud->setMagicBtnRotation(r.rotation);
        // Refreshed after turning, since the four slots to show depend on the stored rotation.
        // False asks for this limited view; true shows all slots.
        hud->refreshMagicBtnShow(false);
        EXPECT_EQ(hud->m_nMagicRotation, r.stored);
        EXPECT_EQ(hud->m_magicEndState, r.ends);
        // Panel 321 is hidden at the "up" end and panel 322 at the "down" end; in the "center"
        // state both are visible.
        EXPECT_EQ(hud->getPanel(321)->visible(), std::string(r.ends) != "up");
        EXPECT_EQ(hud->getPanel(322)->visible(), std::string(r.ends) != "down");
        EXPECT_EQ(shown(), r.shown);
        for (size_t i = 0; i < hud->magicContainer.size(); ++i) {
            // Slots lie 40 degrees apart, and slot 0 is at 80 degrees when the wheel is at rest,
            // as 360 + 80 is a full turn and 80. The path is slightly flat: 140 across and 134
            // down. The casts cut toward zero, so a negative coordinate loses its fraction
            // upwards.
            const double phi = (40.0 * static_cast<double>(i) + r.stored + 80) * M_PI / 180;
            const auto& slot = hud->magicContainer[i];
            EXPECT_EQ(slot->x(), static_cast<int>(cx - 28 - 140 * std::sin(phi))) << i;
            EXPECT_EQ(slot->y(), static_cast<int>(cy - 28 + 134 * std::cos(phi))) << i;
        }
    }
    EXPECT_EQ(hud->magicContainer[0]->x(), -4) << "slot 0 of the rotation 1 lies at 81 degrees";
    // Slots 8 and more without a slot are ignored.
    hud->setMagicBtn(9, learn(1003));
    EXPECT_EQ(hud->magicContainer.size(), 6u);
    // Index 7 is the highest that still makes slots: 6 and 7 are both added, which takes the count
    // from 6 to 8.
    hud->setMagicBtn(7, learn(1003));
    EXPECT_EQ(hud->magicContainer.size(), 8u);
    EXPECT_EQ(hud->magicContainer[7]->skillid(), 1003);
    // The buttons are children of panel 7, so their coordinates count from that panel. The drag
    // tests add the panel's position to get stage points.
    EXPECT_EQ(hud->magicContainer[7]->button()->parent(), hud->getPanel(7).get());
}

TEST_F(Skills, TheWheelTurnsThreeDegreesAFrameToItsSlot) {
    hud->setMagicBtn(5, learn(1002));
    // Slot 1 first in view means rotation 360 - 40 = 320. The call only starts the turn; the
    // frames below carry it out.
    hud->autoSetMagicButton(1);
    int frames = 0;
    // The bound of 100 frames turns a wheel that never arrives into a failed count instead of an
    // endless loop.
    while (hud->m_nMagicRotation != 320 && frames < 100) {
        stage.frame(16);
        ++frames;
    }
    EXPECT_EQ(frames, 14) << "13 steps of 3 degrees, the last of 1";
    EXPECT_EQ(shown(), (std::vector<int>{0, 1, 2, 3})) << "the view waits for the turn's end";
    stage.frame(16);
    EXPECT_EQ(shown(), (std::vector<int>{1, 2, 3, 4}));
    // One more frame shows that the turn has ended and does not run on past 320.
    stage.frame(16);
    EXPECT_EQ(hud->m_nMagicRotation, 320);
}

TEST_F(Skills, ADragOfMoreThanFivePixelsShowsAllAndTheReleaseSnaps) {
    hud->setMagicBtn(5, learn(1002));
    const auto bar = hud->getPanel(7);
    const auto [cx, cy] = hud->wheelCentre();
    const double ox = bar->x(), oy = bar->y();
    // Slot 1 sits at 120 degrees: left and above the centre.
    const auto s1 = hud->magicContainer[1]->button();
    // Taken while the wheel is at rest and used for both drags below. The second one can use it
    // again because the first release has brought the wheel back to 360.
    const double bx = ox + s1->x() + 28, by = oy + s1->y() + 28;

    // Five pixels: still the four-slot view and the pressed look; the release snaps back.
    drag(1, bx, by, bx + 5, by, false);
    // The limit is strict: exactly five pixels do not yet count as a drag, so the view stays at
    // four slots.
    EXPECT_FALSE(hud->m_boMoving);
    EXPECT_EQ(shown(), (std::vector<int>{0, 1, 2, 3}));
    const auto s1btn = hud->magicContainer[1]->button();
    s1btn->dispatchEvent(touchAt(s1btn, starling::events::TouchPhase::ENDED, bx + 5, by, bx + 5, by));
    EXPECT_EQ(hud->mnTouchState, 0);
    for (int i = 0; i < 20; ++i) stage.frame(16);
    EXPECT_EQ(hud->m_nMagicRotation, 360);

    // Down and left along the wheel, against its turn: all slots while dragging, the button up,
    // the wheel turned back by the angle moved.
    drag(1, bx, by, bx - 40, by + 40, false);
    EXPECT_TRUE(hud->m_boMoving);
    EXPECT_EQ(shown(), (std::vector<int>{0, 1, 2, 3, 4, 5}));
    EXPECT_EQ(s1btn->state(), "up");
    EXPECT_LT(hud->m_nMagicRotation, 360);
    EXPECT_GT(hud->m_nMagicRotation, 280);
    // Read before the release, because the frames after it turn the wheel on to its resting place.
    const int dragged = hud->m_nMagicRotation;
    s1btn->dispatchEvent(touchAt(s1btn, starling::events::TouchPhase::ENDED, bx - 40, by + 40, bx - 40, by + 40));
    // Thirty frames of 3 degrees cover 90 degrees, more than the 20 that can at most lie between
    // the wheel and its nearest slot.
    for (int i = 0; i < 30; ++i) stage.frame(16);
    // The nearest multiple of 40 wins, and a half goes to the next slot. From 341 the sum is
    // 0.975, which floors to 0 and returns to 360; from 330 it is 1.25, which floors to 1 and goes
    // on to 320.
    EXPECT_EQ(hud->m_nMagicRotation, 360 - 40 * static_cast<int>(std::floor((360.0 - dragged) / 40 + 0.5)));

    // A move to the wheel's centre has no angle and turns nothing.
    hud->setMagicBtnRotation(320);
    drag(1, bx, by, ox + cx, oy + cy, false);
    EXPECT_EQ(hud->m_nMagicRotation, 320);
}

// Four slots fit the view as a whole, so there is nothing to turn to. The same move as in the test
// before still counts as a drag, but the rotation stays.
TEST_F(Skills, WithFourSlotsTheDragTurnsNothing) {
    const auto bar = hud->getPanel(7);
    const auto s1 = hud->magicContainer[1]->button();
    const double bx = bar->x() + s1->x() + 28, by = bar->y() + s1->y() + 28;
    drag(1, bx, by, bx - 40, by + 40, false);
    EXPECT_TRUE(hud->m_boMoving);
    EXPECT_EQ(hud->m_nMagicRotation, 360);
}

// ---- the slot ----

TEST_F(Skills, TheSectorBlinkAndHighlightFollowTheClock) {
    const auto slot = hud->magicContainer[0];
    auto skill = learn(2001);
    slot->setSkillLvl(skill);
    // The clock is set before the cool-down begins, so the offsets in the loop count from its
    // start.
    clock().set(100000);
    skill->SetColdTime(10000);
    slot->startcolding();
    EXPECT_TRUE(slot->colding());
    // The frame is the elapsed share of 72, rounded: 5000 of 10000 ms gives 36, and 9999 gives
    // 71.99, shown as 72. At the full time the sector is gone and the frame is -1.
    for (const auto& [at, frame] : std::vector<std::pair<int, int>>{{0, 0}, {5000, 36}, {9999, 72}}) {
        clock().set(100000 + at);
        tick(slot);
        EXPECT_EQ(slot->sectorFrame(), frame) << at;
    }
    EXPECT_EQ(magiccontainer::sectorName(72), "control_circle_72");
    clock().set(110000);
    tick(slot);
    EXPECT_EQ(slot->sectorFrame(), -1);
    EXPECT_FALSE(slot->colding()) << "an idle slot's timer ends itself";

    // A locked cool-down shows frame 0 while it lasts.
    skill->SetColdLock();
    slot->startcolding();
    // A minute passes without moving the sector, so a locked cool-down does not depend on the
    // clock. It ends when the flag is cleared, and the next tick then stops the timer.
    clock().advance(60000);
    tick(slot);
    EXPECT_EQ(slot->sectorFrame(), 0);
    skill->m_boColdlock = false;
    tick(slot);
    EXPECT_FALSE(slot->colding());

    // The blink: a ramp from 1 down to 0 every 600 ms, then both alphas back to 1.
    const int64_t now = clock().peek();
    // The field holds the moment at which the blink ends, not its length.
    skill->m_nShineTime = static_cast<int>(now + 1500);
    slot->startcolding();
    tick(slot);
    // The alpha is the time left modulo 600, divided by 600. With 1500 ms left that is 300 / 600 =
    // 0.5; with 1200 left it is 0, and one millisecond later 1199 leaves 599, so the ramp starts
    // again near 1.
    EXPECT_DOUBLE_EQ(slot->button()->alpha(), 0.5);
    EXPECT_DOUBLE_EQ(slot->mAni->alpha(), 0.5);
    clock().set(now + 300);
    tick(slot);
    EXPECT_DOUBLE_EQ(slot->button()->alpha(), 0);
    clock().set(now + 301);
    tick(slot);
    EXPECT_NEAR(slot->button()->alpha(), 599.0 / 600, 1e-9);
    // At the end the ramp's own value would be 0, so without the reset to 1 the button would stay
    // invisible.
    clock().set(now + 1500);
    tick(slot);
    EXPECT_EQ(skill->m_nShineTime, 0);
    EXPECT_DOUBLE_EQ(slot->button()->alpha(), 1);
    EXPECT_DOUBLE_EQ(slot->mAni->alpha(), 1);

    // The current skill's slot keeps its highlight and its timer.
    control::setNowSkillID(2001);
    tick(slot);
    EXPECT_TRUE(slot->mAni->running());
    // No cool-down is left here, yet colding() is true: it tells whether the slot's timer runs,
    // and the highlight alone is enough to keep it running.
    EXPECT_TRUE(slot->colding());
    control::setNowSkillID(1000);
    tick(slot);
    EXPECT_FALSE(slot->mAni->running());
    EXPECT_FALSE(slot->colding());
}

TEST_F(Skills, TheDefaultSkillBecomesCurrentAndTheCountShowsForItemsOnly) {
    mp()->m_nJob = 2;  // the wizard starts with 2002
    learn(1000);
    // Another skill is current first, so the change to 2002 below can only come from placing the
    // starting skill in the slot.
    control::setNowSkillID(1000);
    const auto slot = hud->magicContainer[1];
    slot->setSkillLvl(learn(2002));
    EXPECT_EQ(control::nowSkillID(), 2002);
    EXPECT_TRUE(slot->mAni->running()) << "its highlight starts";
    EXPECT_FALSE(slot->lab_str->visible());

    auto potion = std::make_shared<StructDefines::stItemBase>();
    potion->id = 100;
    // An item takes the place of the skill: the highlight stops and the count label appears.
    // Setting a null item afterwards empties the slot altogether and does not bring the skill
    // back, so its id is 0.
    slot->setItembase(potion);
    EXPECT_TRUE(slot->ContainerType());
    EXPECT_FALSE(slot->mAni->running());
    EXPECT_TRUE(slot->lab_str->visible());
    slot->setCount(12);
    EXPECT_EQ(slot->lab_str->text(), "12");
    slot->setItembase(nullptr);
    EXPECT_FALSE(slot->lab_str->visible());
    EXPECT_EQ(slot->skillid(), 0);
}

TEST_F(Skills, TapsCastThroughTheMainPlayerAsOneTable) {
    const auto monster = addCreature<creatures::Monster>("m1", 100, 100, 3, 3);
    // At 50 of 100 the target is hurt, so 3004 is cast on it. The next test has no target and a
    // player at full health, and gets a notice for the same skill.
    monster->set_m_nHp(50);
    monster->set_m_nMaxHp(100);
    struct Row {
        int skill;
        bool target;
        bool cooling;
        std::vector<int> cmds;
        int magic;  // of the first 0x0232 or 0x02A9
    };
    // Rows with an empty list must send nothing but 0x091A: a skill that is still cooling, the
    // equipment spell 2020 tapped in an ordinary slot, and the id 4242. 1004 is the odd one among
    // those that send, as it goes out as a switch with 0x02A9 and not as a cast.
    const Row rows[] = {
        {1001, false, false, {0x0232}, 1001},
        {1004, false, false, {0x02A9}, 1004},
        {2001, true, false, {0x0232}, 2001},
        {2001, true, true, {}, 0},
        {1002, true, true, {}, 0},
        {3004, true, false, {0x0232}, 3004},
        {2003, false, false, {0x0232}, 2003},
        {2020, true, false, {}, 0},
        {4242, true, false, {}, 0},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.skill);
        sent.clear();
        // A cast can leave the player locked or in another state, which would stop the next row's
        // tap. Both are put back, so each row stands on its own.
        mp()->m_boLock = false;
        mp()->m_nState = 0;
        clock().advance(2000);  // past every action delay
        mp()->set_m_pHitTarget(r.target ? monster : nullptr);
        const auto slot = hud->magicContainer[2];
        auto skill = learn(r.skill);
        if (r.cooling) skill->SetColdTime(5000);
        slot->setSkillLvl(skill);
        tap(slot);
        EXPECT_EQ(cmds(), r.cmds);
        // Reads the raw list, so the cast has to be the first message. In a row that casts
        // nothing, a lone 0x091A has magic 0 and agrees with the table.
        if (!sent.empty()) {
            EXPECT_EQ(sent.front().magic, r.magic);
        }
        if (r.skill == 1004 && !sent.empty()) {
            EXPECT_TRUE(sent.front().flag) << "continuous casting asked the opposite";
        }
    }
}

TEST_F(Skills, TapsThatDoNothingVisibleOrSayWhy) {
    const auto slot = hud->magicContainer[2];
    // 3004 at full health with no one to heal: the notice, nothing sent.
    mp()->set_m_nHp(100);
    mp()->set_m_nMaxHp(100);
    mp()->set_m_pHitTarget(nullptr);
    slot->setSkillLvl(learn(3004));
    tap(slot);
    EXPECT_EQ(notices(), (std::vector<std::string>{"system 172"}));
    EXPECT_EQ(cmds(), (std::vector<int>{}));

    // 2007 out of range while the player is in state 3: neither a cast nor a walk.
    const auto far = addCreature<creatures::Monster>("far", 100, 100, 40, 40);
    mp()->set_m_pHitTarget(far);
    // Together with the distant target this covers the branch that might walk closer first; the
    // check on walkTarget shows that no walk was begun either.
    mp()->m_nState = 3;
    slot->setSkillLvl(learn(2007));
    tap(slot);
    EXPECT_EQ(cmds(), (std::vector<int>{}));
    EXPECT_FALSE(mp()->walkTarget());

    // An item kind no longer in the bag: nothing sent, no cool-down.
    auto potion = std::make_shared<StructDefines::stItemBase>();
    potion->id = 100;
    slot->setItembase(potion);
    tap(slot);
    EXPECT_EQ(cmds(), (std::vector<int>{}));
    EXPECT_FALSE(potion->isColdIng());

    // An empty ordinary slot opens the short-cut setting; the empty equipment slot does nothing.
    slot->setItembase(nullptr);
    tap(slot);
    const auto hero = characterDialog::instance();
    ASSERT_TRUE(hero);
    EXPECT_TRUE(hero->visible());
    EXPECT_EQ(hero->m_nTabSelected, 1);
    EXPECT_EQ(hero->m_nQuickSetOpens, 1);
    EXPECT_TRUE(control::showBGPanel);
}

// ---- the equipment spell ----

TEST_F(Skills, TheEquipmentSpellSlotComesGoesAndAsksTheServer) {
    learn(2020);
    // The second number is the seconds already used out of 180: 200 is past the end and leaves no
    // cool-down, while 30 further down leaves 150 s. The record must be learned beforehand,
    // otherwise the slot is not made yet.
    hudtest::reply("56+2020+200");
    ASSERT_TRUE(hud->EQmagicBtn);
    EXPECT_EQ(hud->EQmagicBtn->x(), -95);
    EXPECT_EQ(hud->EQmagicBtn->y(), 175);
    EXPECT_EQ(hud->EQmagicBtn->parent(), hud->getPanel(7).get());
    EXPECT_TRUE(hud->EQmagicBtn->visible());
    EXPECT_FALSE(hud->EQmagicContainer->skillLvl()->isColdIng()) << "200 s is taken as 0";
    const auto alert = hud->getPanel(control::kAlertPanel);
    EXPECT_TRUE(alert->visible());
    EXPECT_EQ(alert->numChildren(), 1);

    // Its tap asks the server; the answer casts.
    hudtest::takeSentCalls();
    tap(hud->EQmagicContainer);
    EXPECT_EQ(hudtest::takeSentCalls(), (std::vector<std::string>{"ZhuZaiSkillcontrol(control`57)"}));
    // The tap only sent a script call. The cast is expected from reply 57, so the list is emptied,
    // the lock released and the action delay passed before that reply arrives.
    sent.clear();
    mp()->m_boLock = false;
    clock().advance(2000);
    gamemap::getme();  // a spell without a target aims at the map's cell
    hudtest::reply("57+2020");
    ASSERT_EQ(cmds(), (std::vector<int>{0x0232}));
    EXPECT_EQ(sent.front().magic, 2020);

    // A second alert within 3 s cancels the first one's hide.
    clock().advance(2000);
    stage.frame(0);
    hudtest::reply("56+2020+0");
    EXPECT_EQ(alert->numChildren(), 1) << "the alert is replaced";
    clock().advance(1500);
    stage.frame(0);
    EXPECT_TRUE(alert->visible()) << "the first alert's hide was cancelled";
    // 1500 and 1600 ms make 3100 since the latest alert, just past its three seconds on show.
    clock().advance(1600);
    stage.frame(0);
    EXPECT_FALSE(alert->visible());

    // A skill id of 0 takes the equipment slot off the screen.
    hudtest::reply("56+0+0");
    EXPECT_FALSE(hud->EQmagicBtn);

    // 30 s used: 150 s left, and the tap says so.
    learn(3020);
    hudtest::reply("56+3020+30");
    ASSERT_TRUE(hud->EQmagicContainer);
    const auto skill = hud->EQmagicContainer->skillLvl();
    EXPECT_EQ(skill->m_nColdTime, 150000);
    EXPECT_TRUE(hud->EQmagicContainer->colding());
    testsupport::clearShownNotices();
    tap(hud->EQmagicContainer);
    EXPECT_EQ(notices(), (std::vector<std::string>{"技能CD中！"}));
    // While it cools, the slot answers the tap itself with a notice and does not ask the server.
    EXPECT_EQ(hudtest::takeSentCalls(), (std::vector<std::string>{}));

    // An unknown spell id changes nothing; an unknown record waits.
    hudtest::reply("56+4242+0");
    EXPECT_EQ(hud->EQmagicContainer->skillid(), 3020);
    hud->destroyEqMagicContainer();
    // 1020 has not been learned here, so no slot is made and the id is kept in EQtmpMagicis. The
    // slot is destroyed beforehand, because an earlier one would hide that nothing was created.
    hudtest::reply("56+1020+0");
    EXPECT_FALSE(hud->EQmagicBtn);
    EXPECT_EQ(hud->EQtmpMagicis, 1020);
}

TEST_F(Skills, ANewSkillIsShownFiveSecondsThenSwitchedOnAndFliesToItsSlot) {
    mydb_gamecfg::mydb_magic_map = std::make_shared<starling::utils::HashMap>();
    auto row = std::make_shared<magicsystem::stMagicBase>();
    row->skillid = 1004;
    row->name = "烈焰斩_1";
    // The key is the skill id and the level. Only level 1 of 1004 is entered, so 77 has no row to
    // show.
    mydb_gamecfg::mydb_magic_map->put("1004_1", rt::Value(row));
    const auto panel = hud->getPanel(170);
    hud->showAddskill(2020);
    hud->showAddskill(77);
    EXPECT_FALSE(panel->visible()) << "an equipment spell or a skill without a row shows nothing";

    // The skill needs a slot before the panel closes, since that slot's button is where the image
    // flies to.
    hud->setMagicBtn(2, learn(1004));
    hud->showAddskill(1004);
    EXPECT_TRUE(panel->visible());
    EXPECT_EQ(hud->tmpskill, 1004);
    clock().advance(4990);
    stage.frame(0);
    EXPECT_TRUE(panel->visible());
    EXPECT_EQ(cmds(), (std::vector<int>{}));
    // 4990 and 20 ms step across the five seconds. The closing also sends the switch, with its
    // flag true for on.
    clock().advance(20);
    stage.frame(0);
    EXPECT_FALSE(panel->visible());
    EXPECT_EQ(cmds(), (std::vector<int>{0x02A9}));
    EXPECT_TRUE(sent.front().flag);
    ASSERT_TRUE(hud->_MoveImage->parent());
    // getStageXY returns the point as the text "x,y", so the two target fields are joined in the
    // same form for the comparison.
    const auto at = control::getStageXY(hud->magicContainer[2]->button().get());
    EXPECT_EQ(std::to_string(hud->_moveDesX) + "," + std::to_string(hud->_moveDesY), at);
    // Two seconds of frames, enough for the flight and the fade that follows it.
    for (int i = 0; i < 40; ++i) stage.frame(50);
    EXPECT_FALSE(hud->_MoveImage->visible()) << "it swelled and faded";
}

// ---- the tracker's side and the indicator ----

TEST_F(Skills, TheIndicatorCyclesItsImagesAndTheFlyButtonRunsOnlyKnownLinks) {
    struct Row {
        int type;
        std::string text;
        int showbtn;
        bool fly;
    };
    // The fly button needs three things at once: type 0, a link it knows, and showbtn 0. Each of
    // the other rows lacks one of them. The type also decides which of the two automatic modes is
    // on, never both.
    for (const Row& r : {Row{0, "", 0, false}, Row{0, "findpoint`3`4", 0, true}, Row{0, "findpoint`3`4", 1, false},
                         Row{1, "findpoint`3`4", 0, false}}) {
        SCOPED_TRACE(r.type * 10 + r.showbtn);
        hud->StartautoRoad(r.type, r.text, r.showbtn);
        EXPECT_EQ(hud->getButton(132)->visible(), r.fly);
        EXPECT_EQ(hud->getLabel(398)->visible(), r.fly);
        EXPECT_EQ(hud->getAutoRoad(), r.type == 0);
        EXPECT_EQ(hud->getAutoAtt(), r.type != 0);
        EXPECT_TRUE(hud->getPanel(133)->visible());
    }
    hud->StartautoRoad(0, "x", 0);
    // Each call shows an image and then counts up, and 15 wraps round to 1 before showing. From 14
    // the count goes to 15; the next call shows image 1 and leaves 2.
    hud->nFlyCount = 14;
    hud->__onCflyTime();
    EXPECT_EQ(hud->nFlyCount, 15);
    hud->__onCflyTime();
    EXPECT_EQ(hud->nFlyCount, 2) << "frame 1 came after 14";
    hud->StopautoRoad();
    EXPECT_FALSE(hud->getAutoRoad());

    EXPECT_EQ(control::routeLinks("<a href='event:findnpc`7'>go</a><a href=\"event:openurl`x\">web</a>"),
              (std::vector<std::string>{"findnpc`7", "openurl`x"}));
    // A bare command without "event:" yields no link here, although StartautoRoad above accepts
    // the same kind of text for its fly button.
    EXPECT_EQ(control::routeLinks("findpoint`1`2"), (std::vector<std::string>{}));
}

// The links of a route read as the two patterns "event:.*?>" and "event:|'>|\">" (any case) read
// them, on the texts where a scan most easily parts from them.
TEST(RouteLinks, AScanReadsTheLinksAsThePatternsDo) {
    // The match ends at the first ">", and the dot does not cross a line break, so a link cut by
    // one is no match and the search goes on behind it.
    static const rt::RegExp link("event:.*?>", "gi");
    // Removes every occurrence, not just those at the ends: "event:event:twice'>" becomes "twice".
    // A ">" without a quote before it stays, so "event:no-quote>" gives "no-quote>", and
    // "event:'>" gives an empty link that still counts as one.
    static const rt::RegExp markup("event:|'>|\">", "gi");
    const std::string texts[] = {
        "<a href='EVENT:findnpc`1'>a</a><a href=\"Event:x\">b</a>",
        "event:cut\nhere> then event:next'>",
        "event:cr\rx>event:tail",
        "event:event:twice'>",
        "event:'>",
        "event:no-quote>",
        "event:a'b\">",
        "eventevent:y>",
        "event:never closed",
        std::string("event:\xff\xfe`1'>") + "event:\xe4\xb8'>",
        "",
    };
    for (const std::string& t : texts) {
        std::vector<std::string> expected;
        for (const std::string& m : rt::match(t, link)) expected.push_back(rt::replace(m, markup, ""));
        EXPECT_EQ(control::routeLinks(t), expected) << t;
    }
}

TEST_F(Skills, TheAutoTaskClicksTheMainQuestEveryTwoMinutes) {
    const auto& tracker = hud->m_cQuestPanel;
    std::vector<std::string> commands;
    // The recorder is static and holds a reference to the local list, so it must be cleared before
    // the test returns. An ASSERT placed between here and the end could skip that.
    questMsg::questpanel::commandRecorder = [&commands](const std::string& c, bool) { commands.push_back(c); };
    control::isluaReady = true;
    tracker->MainquestID = 5;
    tracker->strGotoNext = "<a href='event:findnpc`5`1`2'>";
    // Kind 0 is the main quest's row. The step needs it on show to have something to click, which
    // the second half checks by removing it.
    tracker->updatevo(0, rt::DynamicObject::make());
    clock().set(1000000);
    hud->openAutoTask();
    EXPECT_EQ(hud->AutoTask_WalkcheckCD, 1000000);
    // 119999 ms after opening is one short of the two minutes and does nothing; the next
    // millisecond sends the command.
    clock().set(1119999);
    hud->AutoTaskstep();
    EXPECT_TRUE(commands.empty());
    EXPECT_FALSE(hud->AutoTask_guider);
    clock().set(1120000);
    hud->AutoTaskstep();
    EXPECT_EQ(commands, std::vector<std::string>{"findnpc`5`1`2"});
    EXPECT_TRUE(hud->AutoTask_guider) << "a guide step still waiting then presses itself after its own wait";
    EXPECT_FALSE(hud->AutoTask_Walkcheck) << "the touch on the main row turns the check off";
    // Opening again restarts the wait at 1120000, so 1240000 is exactly when the next click is
    // due. That no command follows is thus owed to the missing row and not to the time.
    hud->openAutoTask();
    tracker->removevo(0);
    clock().set(1240000);
    hud->AutoTaskstep();
    EXPECT_FALSE(hud->AutoTask_Walkcheck) << "no main quest shown: disarmed";
    EXPECT_EQ(commands.size(), 1u);
    questMsg::questpanel::commandRecorder = nullptr;
    control::isluaReady = false;
}

TEST_F(Skills, TheQuestTrackerSlidesAndTheAnimationKeepsItsPrefix) {
    const auto panel = hud->getPanel(70);
    panel->setX(-20);
    rt::Event e("triggered");
    hud->__onQuestMove(e);
    EXPECT_EQ(panel->x(), -20) << "mid-slide: nothing";
    hud->StartQuestAnimation(0);
    EXPECT_EQ(hud->AnimationURL, "char_startquest_");
    hud->StartQuestAnimation(1);
    EXPECT_EQ(hud->AnimationURL, "char_startquest_");
    // Nine calls leave the panel visible and the tenth hides it, so the loop stops one short to
    // check both sides.
    for (int i = 0; i < 9; ++i) hud->__onanimationTime();
    EXPECT_TRUE(hud->getPanel(135)->visible());
    hud->__onanimationTime();
    EXPECT_FALSE(hud->getPanel(135)->visible());
}

TEST_F(Skills, TheRepeatableQuestCountersAsOneTable) {
    struct Row {
        const char* reply;
        int main;
        int level;
        int status;  // of the quest the case is about
        std::vector<int> before, after;  // the tracker's row kinds
    };
    // Reply 4 governs row kind 5, 28 kind 2, 30 kind 6 and 39 kind 7. Neighbouring rows differ in
    // little, to show the limits: level 25 loses the row where 26 gains it, and 30 with 5 of 5
    // rounds done adds nothing where 4 of 5 does.
    const Row rows[] = {
        {"4+10+10+0+0", 800, 30, 0, {5}, {}},  // added, then cleaned: all rounds done
        {"4+3+10+0+0", 0, 25, 0, {5}, {}},
        {"4+3+10+0+0", 0, 26, 3, {}, {5}},
        {"4+3+10+0+0", 0, 26, 2, {}, {5}},
        {"4+3+10+0+0", 700, 60, 0, {5}, {}},
        {"28+0+0+5", 0, 30, 0, {2}, {}},
        {"28+2+0+5", 0, 30, 1, {}, {}},
        {"28+2+0+5", 0, 30, 0, {}, {2}},
        {"30+5+5", 0, 30, 0, {}, {}},
        {"30+4+5", 0, 30, 0, {}, {6}},
        {"39+1+5", 0, 30, 3, {}, {}},
        {"39+1+5", 0, 30, 0, {}, {7}},
    };
    const auto& tracker = hud->m_cQuestPanel;
    const auto kinds = [&tracker] {
        std::vector<int> out;
        for (const auto& vo : tracker->taskShowLst) out.push_back(vo->_type);
        return out;
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(std::string(r.reply) + " main " + std::to_string(r.main) + " level " + std::to_string(r.level));
        // Rows left by the case before are removed first, because the whole list of kinds is
        // compared.
        for (int kind : {2, 5, 6, 7}) tracker->removevo(kind);
        for (int kind : r.before) tracker->updatevo(kind, rt::DynamicObject::make());
        tracker->MainquestID = r.main;
        mp()->set_m_nLevel(r.level);
        // All four states take the same value, so the table needs just one column whichever quest
        // the reply is about. They are set before the reply, whose handling reads them.
        hud->cur_HuanTaskStatus = hud->cur_wakuangTaskStatus = hud->cur_YLTaskStatus = hud->cur_WEEKTaskStatus =
            r.status;
        hudtest::reply(r.reply);
        EXPECT_EQ(kinds(), r.after);
    }
    hudtest::reply("4+10+10+0+0");
    EXPECT_EQ(hud->randomcount_store, 0);
    EXPECT_EQ(hud->cur_HuanTaskInfo.circle, 10);
    hudtest::reply("28+2+0+5");
    // The counter names the round under way: two are done, so it is the third of five.
    EXPECT_EQ(hud->cur_wakuangTaskInfo.circle, 3);
    EXPECT_EQ(hud->cur_wakuangTaskInfo.totalcircle, 5);

    // The star-quest window open: only the counters and the window.
    testsupport::installKitLayout(dir, "randomStarTask");
    const auto star = ui::randomStar::randomStarDialog::getme();
    star->stopLoadTime();  // laid out without its atlas
    ASSERT_TRUE(star->getPanel(26));
    star->setVisible(true);
    for (int kind : {2, 5, 6, 7}) tracker->removevo(kind);
    // Six of the ten rounds are left. The tracker stays empty even so, because the open window
    // receives the update in its place.
    hudtest::reply("4+4+10+2.5+7.9");
    EXPECT_EQ(kinds(), std::vector<int>{});
    EXPECT_EQ(hud->randomcount_store, 6);
    EXPECT_TRUE(star->getPanel(26)->visible()) << "rings left";
    EXPECT_TRUE(star->getButton(29)->visible());
    // No rings and no purchases left (limit 2 less 2 made): refresh hidden, the pulse stopped.
    hudtest::reply("4+10+10+2+2");
    EXPECT_FALSE(star->getPanel(26)->visible());
    EXPECT_FALSE(star->getButton(29)->visible());
    EXPECT_FALSE(star->pulsing());

    // Case 37 with fewer than nine fields stores 0 in the rest; the level rows follow the new
    // counters (row 3: the crafting count, without its opening font tag).
    auto& levelRows = tracker->tiggerLVLst;
    levelRows.assign(7, {9999, "t", "b", "", "0", "95"});
    levelRows[3] = {0, "t", "b", "", "3", "98"};
    // A value other than 0, so the check can tell that the short reply really overwrote it.
    hud->kuang_hyd = 9;
    hudtest::reply("37+1+2+3");
    EXPECT_EQ(hud->kuang_kh, 1);
    EXPECT_EQ(hud->kuang_hs, 3);
    EXPECT_EQ(hud->kuang_hs_t, 0);
    EXPECT_EQ(hud->kuang_hyd, 0);
    ASSERT_TRUE(tracker->getvo(98));
    EXPECT_EQ(tracker->getvo(98)->_dis, "b(1/2)</font>");
    tracker->tiggerLVLst.clear();
}

}  // namespace

namespace {

// The wheel drawn from the kit's atlases: at rest with a slot cooling and the equipment slot,
// dragged with all slots shown, and the auto-road indicator with its fly button.
class SkillPictures : public shelltest::Shell {
protected:
    void SetUp() override {
        Shell::SetUp();
        // Set before the screen is made, as are the layout and the atlases that follow.
        rt::Settings::setCurrent(rt::Settings::loadFromText(R"({"hud": {"frameRateProbe": false}})"));
        testsupport::installHudAddTexture(dir);
        loadKit({"ui_control", "ui_base", "itemicons"});
        hud = control::getme();
        hud->setVisible(true);
        stage.root()->addChild(hud);
        stage.frames(20, 16);
        int row = 0;
        for (int id : {1001, 1002, 1003, 1004, 1005, 1000}) hud->setMagicBtn(row++, learn(id));
    }
    std::shared_ptr<control> hud;
};

TEST_F(SkillPictures, TheWheelAtRestDraggedAndTheIndicator) {
    auto& clock = stage.driver().clock();
    // The very record that SetUp placed in slot 1, so cooling it here shows up on that slot.
    const auto cooling = characterDialog::magicOf(1002);
    cooling->SetColdTime(10000);
    learn(2020);
    hud->initEqMagicContainer(2020, 0);
    hud->coldMagicContainer();
    clock.advance(5000);
    stage.frames(2, 16);
    // Half of the ten seconds gives 36; the 32 ms of the two frames would only make it 36.2, which
    // still rounds to 36.
    EXPECT_EQ(hud->magicContainer[1]->sectorFrame(), 36);
    EXPECT_TRUE(stage.matchesReference("hud_skills_rest"));

    // Shows all six slots as during a drag, without a touch. The view must be set back to false
    // below before the indicator's picture is taken.
    hud->refreshMagicBtnShow(true);
    hud->setMagicBtnRotation(300);
    stage.frames(2, 16);
    EXPECT_TRUE(stage.matchesReference("hud_skills_dragged"));

    hud->setMagicBtnRotation(360);
    hud->refreshMagicBtnShow(false);
    hud->StartautoRoad(0, "<a href='event:findnpc`7'>go</a>", 0);
    stage.frames(3, 100);
    EXPECT_TRUE(stage.matchesReference("hud_skills_autoroad"));
}

}  // namespace
