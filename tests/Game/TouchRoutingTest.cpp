// Touches on the root in game: the throttle, dropped touches, the interface against the map, the
// creature under the finger, blocked summons, NPCs nearby, and the touch-up.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Game/ShellFixture.h"
#include "component/K3Button.h"
#include "creatures/Monster.h"
#include "creatures/NPC.h"
#include "creatures/Player.h"
#include "rt/Clock.h"
#include "starling/display/Quad.h"
#include "ui/control.h"
#include "ui/item/itembox.h"
#include "ui/item/itemshowpanel.h"
#include "ui/login/NewselectserverDialog.h"
#include "ui/lua/LuaScript.h"
#include "ui/minimap/minimapDialog.h"
#include "support/HudLayout.h"
#include "ui/reviveDialog.h"
#include "ui/setting/MsgDef/stUserSettingsEndecoder.h"

namespace {

using shelltest::Shell;

// Summon has no class or type number of its own: add() builds it as a monster and tells it apart
// by its dress alone.
enum class Kind { Monster, Player, NPC, Summon };

// A creature with a tap count, to see the touch-up's onTouched.
template <class Base>
struct Tapped : Base {
    // Starts at 0 in each new creature, and every table row builds its own creatures, so a count
    // of 1 means exactly one touch-up arrived.
    int taps = 0;
    void onTouched() override { ++taps; }
};

// Only the distance in cells varies between specs. add() draws every body at the same map point,
// so a creature on cell 16 lies under the finger just as one on cell 10 does.
struct CreatureSpec {
    const char* id;
    Kind kind;
    int cellX;  // the main player stands on cell (10, 10)
};

// One row of the tap table. The defaults describe a living player of job 1 with nothing in the
// way, so a row names only what differs. The order of creatures matters: they are added in that
// order, and of two monsters under the finger the later one is expected to win.
struct TapCase {
    const char* name;
    std::vector<CreatureSpec> creatures;
    bool blockSummon = false;
    bool dead = false;
    bool revive = false;
    bool onInterface = false;
    int job = 1;
    // After the tap: the hit target's id ("" none, "me" the main player), whether the player
    // was sent towards the point, whether the touch was dropped altogether.
    const char* target = "";
    // Checked through the player's lastTouch(), which holds a value only when the touch was passed
    // on as a walk.
    bool walks = false;
    // Such a touch selects nothing, but it may still have ended the automatic modes: the blocked
    // summon row sets this flag and yet expects them off, unlike the rows for death and the revive
    // dialog.
    bool dropped = false;
};

// Puts the running game into a known state: the main player on cell (10, 10), drawn at the same
// map point as every creature add() makes, with a ground behind them. A tap therefore always has
// several candidates, and the routing has to choose.
class TouchRouting : public Shell {
protected:
    void SetUp() override {
        Shell::SetUp();
        // The revive window some cases open builds from its layout.
        testsupport::installKitLayout(dir, "revive");
        startGame();
        // In the game the login screen has closed.
        if (auto d = ui::login::NewselectserverDialog::instance()) d->Close();
        // The cells in the tables are measured from here: cell 12 is two cells away, cell 16 is
        // six.
        auto& p = *Game::mainPlayer();
        p.m_nMapX = 10;
        p.m_nMapY = 10;
        // Gives the player a body of 40 x 60 for the finger to hit. The row for job 3 needs it,
        // and the empty-map row for job 1 shows that the same body is not selected there.
        p.m_DressImage->setTexture(starling::textures::Texture::fromColor(40, 60, 0xFF00FF00));
        p.setPosition(kMapX, kMapY);
        gamemap::getme()->addChild(Game::mainPlayer());
        // The player is listed among the creatures too. A test that clears this table has to put
        // the entry back, as the tap table does for each row.
        CreatureManager::m_CreatureHashById()->put(rt::Value("me"), rt::Value(Game::mainPlayer()));
        ui::control::getme()->setVisible(true);
        // Something under every point of the map, as the tiles are.
        game->bagcgroundsprite->addChild(std::make_shared<starling::display::Quad>(1366, 768));
        stage.frame(1000);  // the game has run a while: the first touch-down is accepted
    }

    // Takes and returns the base pointer, so that add() can hand back its different Tapped classes
    // through one return type. The type number is set here explicitly instead of relying on what
    // the class sets for itself.
    static std::shared_ptr<creatures::BaseCreature> ofType(std::shared_ptr<creatures::BaseCreature> c, int type) {
        c->set_m_nType(type);
        return c;
    }
    // The creature comes back wrapped in Tapped, which lets a test count its taps by casting. It
    // stays on the map until the caller removes it, so each caller ends with removeFromParent().
    std::shared_ptr<creatures::BaseCreature> add(const CreatureSpec& c) {
        switch (c.kind) {
            case Kind::Monster:
                return ofType(addCreature<Tapped<creatures::Monster>>(c.id, kMapX, kMapY, c.cellX, 10),
                              creatures::enumCreature::TYPE_MONSTER);
            case Kind::Player:
                return ofType(addCreature<Tapped<creatures::Player>>(c.id, kMapX, kMapY, c.cellX, 10),
                              creatures::enumCreature::TYPE_PLAYER);
            case Kind::NPC:
                return ofType(addCreature<Tapped<creatures::NPC>>(c.id, kMapX, kMapY, c.cellX, 10),
                              creatures::enumCreature::TYPE_NPC);
            // Class and type number equal those of a plain monster; the dress is the one
            // difference a block on summons can go by here.
            case Kind::Summon: {
                auto m = addCreature<Tapped<creatures::Monster>>(c.id, kMapX, kMapY, c.cellX, 10);
                m->set_m_nType(creatures::enumCreature::TYPE_MONSTER);
                m->set_m_nDress(creatures::BaseCreature::kSummonDress);
                return m;
            }
        }
        // Every Kind returns inside the switch; this line only gives the function a result for a
        // value outside the enum.
        return nullptr;
    }

    // The mouse down and up over a map position (by default inside every body placed at kMapX,
    // kMapY, near its corner).
    void tapMap(double dx = 10, double dy = 10) {
        // The offsets are in map units and the map view is enlarged, so the point has to be
        // converted before it is used as a mouse position on the stage.
        const auto p = onStage(kMapX + dx, kMapY + dy);
        stage.mouseDown(p.x, p.y);
        // Gives the touch-down a frame of its own before the release, so that the selection is
        // made by the time the touch-up acts on it.
        stage.frame(600);
        stage.mouseUp(p.x, p.y);
        // The release is handled in this frame; without it the checks would still see the finger
        // down.
        stage.frame();
    }

    // The main player is recognised by identity and reported as "me" whatever its own name is. No
    // target gives "", so the tables can compare plain strings.
    static std::string targetName() {
        auto t = Game::mainPlayer()->m_pHitTarget();
        if (!t) return "";
        return t == Game::mainPlayer() ? "me" : t->name();
    }

    static constexpr double kMapX = 200, kMapY = 150;
};

// The rows share one game, its singletons and its static flags. Each pass therefore sets
// everything it depends on, taps once, checks, and takes its own objects away again.
TEST_F(TouchRouting, ATapFindsItsCreatureOrWalks) {
    const TapCase cases[] = {
        {.name = "an empty map: walk", .creatures = {}, .walks = true},
        {.name = "the later of two monsters wins", .creatures = {{"m1", Kind::Monster, 10}, {"m2", Kind::Monster, 10}}, .target = "m2", .walks = true},
        {.name = "a player anywhere in the list wins", .creatures = {{"p", Kind::Player, 10}, {"m", Kind::Monster, 10}}, .target = "p", .walks = true},
        {.name = "a blocked summon: no selection, and its release selects nothing", .creatures = {{"m", Kind::Monster, 10}, {"s", Kind::Summon, 10}}, .blockSummon = true, .dropped = true},
        {.name = "a summon when not blocked", .creatures = {{"s", Kind::Summon, 10}}, .target = "s", .walks = true},
        {.name = "an NPC two cells away: selected, no walk", .creatures = {{"n", Kind::NPC, 12}}, .target = "n"},
        {.name = "an NPC six cells away: selected and walk", .creatures = {{"n", Kind::NPC, 16}}, .target = "n", .walks = true},
        {.name = "death drops the touch", .creatures = {{"m", Kind::Monster, 10}}, .dead = true, .dropped = true},
        {.name = "the revive dialog drops the touch", .creatures = {{"m", Kind::Monster, 10}}, .revive = true, .dropped = true},
        {.name = "the interface covers the map", .creatures = {{"m", Kind::Monster, 10}}, .onInterface = true},
        {.name = "job 3 on its own figure selects itself", .creatures = {}, .job = 3, .target = "me", .walks = true},
    };
    for (const TapCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Creatures of the previous row would otherwise still be listed as candidates. The
        // clearing takes the main player out as well, hence the next line.
        CreatureManager::m_CreatureHashById()->clear();
        CreatureManager::m_CreatureHashById()->put(rt::Value("me"), rt::Value(Game::mainPlayer()));
        // Holds the creatures until the end of the row, for their removal and for the check of the
        // lock below.
        std::vector<std::shared_ptr<creatures::BaseCreature>> made;
        for (const auto& spec : c.creatures) made.push_back(add(spec));
        auto& player = *Game::mainPlayer();
        // A target or walk left from the previous row would pass for this row's result, so the
        // player is cleared before its fields are set.
        player.ClearnData();
        player.m_nMapX = player.m_nMapY = 10;
        player.m_nJob = c.job;
        player.m_nState = c.dead ? creatures::enumCreature::STATE_DIE : 0;
        // This and the next two flags are switched on beforehand, so that finding them off after
        // the tap shows that the touch ended them.
        player.set_m_boAutoAttack(true);
        ui::lua::LuaScript::IsWatingXFX = true;
        ui::minimap::minimapDialog::m_bGotofly = true;
        ui::setting::MsgDef::stUserSettingsEndecoder::settinginfo()->setBoBlockSummon(c.blockSummon);
        // Asking for the dialog is what opens it. The cleanup uses instance() instead, which
        // yields nothing when no dialog exists.
        if (c.revive) ui::reviveDialog::getme();
        std::shared_ptr<starling::display::Quad> cover;
        // The cover has the size of the ground under the map, so the finger meets the interface
        // first wherever it lands. The item panel and the buff list are shown to see that the same
        // touch hides them.
        if (c.onInterface) {
            cover = std::make_shared<starling::display::Quad>(1366, 768);
            game->UIRoot->addChild(cover);
            ui::item::itemshowpanel::getme()->setVisible(true);
            ui::control::getme()->getPanel(ui::control::kBuffList)->setVisible(true);
        }

        tapMap();

        // Holds for dropped touches as well: the rows for death and the revive dialog go through
        // this check too.
        EXPECT_EQ(Game::mlastOperateTime, rt::getTimer()) << "every touch is stamped";
        EXPECT_EQ(targetName(), c.target);
        // A selection and a walk are independent. The NPC at 12 - 10 = 2 cells is selected without
        // a walk; the one at 16 - 10 = 6 cells is selected and walked to.
        EXPECT_EQ(player.lastTouch().has_value(), c.walks);
        // A map touch ends the automatic modes before it looks for creatures.
        const bool reachedMap = !c.dead && !c.revive && !c.onInterface;
        // For the blocked summon reachedMap is true, so the modes must be off although nothing was
        // selected.
        EXPECT_EQ(player.m_boAutoAttack(), !reachedMap);
        EXPECT_EQ(ui::minimap::minimapDialog::m_bGotofly, !reachedMap);
        EXPECT_EQ(ui::lua::LuaScript::IsWatingXFX, !reachedMap) << "a teleport's arrival watch";
        EXPECT_FALSE(player.m_boTouchDown) << "released";
        if (c.onInterface) {
            EXPECT_FALSE(ui::item::itemshowpanel::getme()->visible());
            EXPECT_FALSE(ui::control::getme()->getPanel(ui::control::kBuffList)->visible());
        }
        // Only rows that select an added creature go on. The main player is left out because it is
        // no Tapped object and has no count to read.
        if (!c.dropped && !c.onInterface && std::string(c.target) != "" && std::string(c.target) != "me") {
            auto hit = std::dynamic_pointer_cast<creatures::BaseCreature>(player.m_pHitTarget());
            EXPECT_TRUE(player.m_boAutoBattle);
            EXPECT_TRUE(ui::control::getme()->m_cTargetPanel->visible());
            // The three Tapped classes are unrelated to each other, so at most one cast succeeds.
            // If none does, the count stays 0 and the check fails.
            int taps = 0;
            if (auto m = std::dynamic_pointer_cast<Tapped<creatures::Monster>>(hit)) taps = m->taps;
            if (auto m = std::dynamic_pointer_cast<Tapped<creatures::Player>>(hit)) taps = m->taps;
            if (auto m = std::dynamic_pointer_cast<Tapped<creatures::NPC>>(hit)) taps = m->taps;
            EXPECT_EQ(taps, 1) << "the touch-up taps the locked creature";
        }
        if (c.walks) {
            // The walk keeps the stage position in whole numbers, cut off and not rounded: a stage
            // x of 367.5 would be stored as 367.
            const auto p = onStage(kMapX + 10, kMapY + 10);
            EXPECT_EQ(player.lastTouch()->x, static_cast<int>(p.x));
            EXPECT_EQ(player.lastTouch()->y, static_cast<int>(p.y));
        }
        // The lock is a weak reference, and made still owns the creatures at this point. It can
        // only be expired because the touch-up cleared it, not because the creature is gone.
        EXPECT_TRUE(game->mTouchLockCreature.expired()) << "the touch-up releases the lock";

        // A cover left in place would keep the taps of all later rows away from the map.
        if (cover) cover->removeFromParent();
        if (auto r = ui::reviveDialog::instance()) r->Close();
        for (auto& m : made) m->removeFromParent();
        player.m_nState = 0;
        ui::control::getme()->m_cTargetPanel->setVisible(false);
        stage.frame(1000);
    }
}

// The tap offsets are map units while the finger works in stage units. Points close to the edges
// of the body show whether both are brought to the same scale.
TEST_F(TouchRouting, TheWholeBodyOnTheScaledMapIsTheCreatureNotTheGroundBeyondIt) {
    // The 40 × 60 body at kMapX, kMapY on the map view, which the stage shows enlarged.
    ASSERT_GT(gamemap::getme()->scaleX(), 1.0);
    auto& player = *Game::mainPlayer();
    const auto monster = add({"m", Kind::Monster, 11});
    // All three lie just inside the 40 x 60 body: 35 of 40 across and 55 of 60 down, then the top
    // left corner, then the right edge. A comparison that forgot the scale could lose the far
    // ones, since 35 and 55 grow with it.
    for (const auto& [dx, dy] : {std::pair{35.0, 55.0}, {2.0, 3.0}, {38.0, 8.0}}) {
        SCOPED_TRACE(std::to_string(dx) + "," + std::to_string(dy));
        // Without this a miss would go unnoticed, because the target of the previous point would
        // still read "m".
        player.ClearnData();
        tapMap(dx, dy);
        EXPECT_EQ(targetName(), "m") << "a tap on its body takes the monster";
        stage.frame(1000);
    }
    player.ClearnData();
    // 45 is 5 units past the width of 40, while 30 is well within the height of 60, so only the
    // horizontal distance rules the monster out.
    tapMap(45, 30);
    EXPECT_EQ(targetName(), "") << "beside the body: the ground";
    monster->removeFromParent();
}

TEST_F(TouchRouting, NothingIsRoutedOutsideTheGameOrWhileTheGuideShows) {
    const auto p = onStage(kMapX + 10, kMapY + 10);
    // The first pass is outside the game with the map still touchable; the second is in the game
    // with the map switched off. Each condition is thus shown to stop the touch by itself.
    for (int progress : {Kelb_Main::PROG_LOGIN, Kelb_Main::PROG_GAME}) {
        Kelb_Main::g_gameProc = progress;
        if (progress == Kelb_Main::PROG_GAME) game->m_maptouchable = false;
        stage.tap(p.x, p.y);
        EXPECT_FALSE(Game::mainPlayer()->lastTouch());
        // The time is stamped even though the touch goes no further, so the stamp must not depend
        // on the two conditions.
        EXPECT_EQ(Game::mlastOperateTime, rt::getTimer());
    }
}

TEST_F(TouchRouting, TouchDownsAreThrottledButTouchUpsAreNot) {
    // Two fingers: the second goes down 400 ms after the first.
    auto& player = *Game::mainPlayer();
    // The first argument is the finger. Touches with different numbers are tracked apart, which
    // lets one finger go down while another is held.
    stage.touch(1, "began", 600, 300);
    stage.frame();
    ASSERT_TRUE(player.lastTouch());
    EXPECT_EQ(player.lastTouch()->x, 600);
    stage.frame(400);
    stage.touch(2, "began", 700, 300);
    stage.frame();
    // A routed second touch would have moved this to 700.
    EXPECT_EQ(player.lastTouch()->x, 600) << "not routed as a touch-down";

    stage.touch(1, "ended", 600, 300);
    stage.frame();
    // The touch-up sets the time of the last touch-down back to 0, although finger 2 is still
    // down.
    EXPECT_EQ(game->mLastTouchBegin, 0u) << "a single touch-up is still handled";
    stage.touch(2, "ended", 700, 300);
    stage.frame();

    // Three fingers released together reset the throttle and do nothing else.
    stage.touch(1, "began", 100, 100);
    stage.touch(2, "began", 200, 100);
    stage.touch(3, "began", 300, 100);
    stage.frame(600);
    // The target and the number 12345 are planted: the number has to become 0 while the target has
    // to survive, so a release that did more than reset the throttle would show.
    player.set_m_pHitTarget(Game::mainPlayer());
    game->mLastTouchBegin = 12345;
    stage.touch(1, "ended", 100, 100);
    stage.touch(2, "ended", 200, 100);
    stage.touch(3, "ended", 300, 100);
    // The three releases are queued before this one frame, so the root meets them together and not
    // as three single touch-ups.
    stage.frame();
    EXPECT_EQ(game->mLastTouchBegin, 0u);
    EXPECT_EQ(player.m_pHitTarget(), Game::mainPlayer());
}

TEST_F(TouchRouting, TheItemPanelStaysOpenForItemCellsAndItsOwnButtons) {
    using starling::textures::Texture;
    // The mark sits on the button, but the finger hits the picture inside it, so the routing has
    // to look from the touched object up to the button.
    const auto button = [&](double x, bool own) {
        auto b = std::make_shared<component::K3Button>();
        b->setUpState(Texture::fromColor(40, 40, 0xFF0000FF));
        if (own) b->setExtendData(rt::Value(Game::kItemPanelButtonMark));
        b->setPosition(x, 100);
        game->UIRoot->addChild(b);
        return b;
    };
    button(100, true);
    button(200, false);
    // An item cell with a picture, which the finger hits.
    auto cell = std::make_shared<ui::item::itembox>();
    cell->addChild(std::make_shared<starling::display::Quad>(40, 40));
    cell->setPosition(300, 100);
    game->UIRoot->addChild(cell);
    auto plain = std::make_shared<starling::display::Quad>(40, 40);
    plain->setPosition(400, 100);
    game->UIRoot->addChild(plain);
    // A cell whose frame, the part that takes the touches, its owner draws in a layer of its own
    // (as the bag does).
    auto apart = std::make_shared<ui::item::itembox>();
    // The cell is at y 300 and its frame layer at y 100, so a tap at (520, 120) can only hit the
    // frame. Its parents no longer lead to the cell, which has to be recognised from the frame
    // itself.
    apart->setPosition(500, 300);
    game->UIRoot->addChild(apart);
    auto frames = std::make_shared<starling::display::Sprite>();
    frames->setPosition(500, 100);
    game->UIRoot->addChild(frames);
    apart->colorbg()->setTexture(Texture::fromColor(40, 40, 0xFF00FF00));
    // Adding the frame here takes it out of its former parent, since a display object has only
    // one.
    frames->addChild(apart->colorbg());

    // x is the left edge of a part 40 wide that starts at y 100, so the tap at (x + 20, 120) lands
    // in its middle.
    struct Case {
        const char* name;
        double x;
        bool staysOpen;
    };
    const Case cases[] = {
        {"the picture of a button marked as the panel's own", 100, true},
        {"an unmarked button", 200, false},
        {"an item cell", 300, true},
        {"a cell's frame drawn apart from the cell", 500, true},
        {"anything else on the interface", 400, false},
    };
    auto panel = ui::item::itemshowpanel::getme();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Shown again for every row, because the rows that expect it closed leave it hidden.
        panel->setVisible(true);
        stage.mouseDown(c.x + 20, 120);
        stage.frame(600);
        stage.mouseUp(c.x + 20, 120);
        stage.frame(1000);
        EXPECT_EQ(panel->visible(), c.staysOpen);
        // Nothing clears lastTouch() between the rows, so a single walk would fail all the rows
        // after it too.
        EXPECT_FALSE(Game::mainPlayer()->lastTouch()) << "an interface touch does not walk";
    }
}

TEST_F(TouchRouting, TheTrackersChoiceListStaysForTheMainAndBranchRowsOnlyWhileTheTrackerIsTouched) {
    auto hud = ui::control::getme();
    const auto tracker = hud->m_cQuestPanel;
    ASSERT_TRUE(tracker);
    // The tracker where the player can reach it, and something else on the interface.
    const bool placed = !tracker->parent();
    // A tracker that is not on the display list yet gets a square for the finger to hit and a
    // place on the interface. One that is already shown is used where it stands, and only a
    // tracker placed here is removed at the end.
    if (placed) {
        tracker->addChild(std::make_shared<starling::display::Quad>(60, 60));
        tracker->setPosition(600, 100);
        game->UIRoot->addChild(tracker);
    }
    // Worked out in global coordinates, so it is right in both cases; (10, 10) lies inside the 60
    // x 60 square added above.
    const auto trackerAt = tracker->localToGlobal({10, 10});
    auto other = std::make_shared<starling::display::Quad>(40, 40);
    other->setPosition(900, 100);
    game->UIRoot->addChild(other);
    // The counterpart of tapMap() for points that are already on the stage and need no conversion
    // from the map.
    const auto tapUi = [&](const starling::geom::Point& at) {
        stage.mouseDown(at.x, at.y);
        stage.frame(600);
        stage.mouseUp(at.x, at.y);
        stage.frame();
    };

    // The list and the remembered row are checked apart because they can differ: with kind 7 a
    // touch on the tracker hides the list but keeps the row.
    struct Case {
        const char* name;
        int lastRow;   // the kind of the row last tapped (as its tap leaves it)
        char where;    // 't' the tracker, 'm' the map, 'u' elsewhere on the interface
        bool listStays;
        bool rowKept;
    };
    const Case cases[] = {
        {"the main row, the tracker touched", 0, 't', true, true},
        {"the branch row, the tracker touched", 4, 't', true, true},
        {"the weekly row, the tracker touched", 7, 't', false, true},
        {"the main row, the map touched", 0, 'm', false, false},
        {"the main row, the interface touched", 0, 'u', false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new object for every row of the table, compared by identity below, so "kept" means
        // that the very same one is still remembered.
        auto row = std::make_shared<questMsg::taskVO>();
        row->_type = c.lastRow;
        hud->lastClickQuest = row;
        tracker->m_cChooseList->setVisible(true);
        if (c.where == 't') tapUi(trackerAt);
        if (c.where == 'u') tapUi(other->localToGlobal({20, 20}));
        if (c.where == 'm') tapMap(200, 200);
        EXPECT_EQ(tracker->m_cChooseList->visible(), c.listStays);
        EXPECT_EQ(hud->lastClickQuest == row, c.rowKept);
    }

    // The HUD is reached through a singleton, so the remembered row and the open list are put back
    // and not left to the test's end.
    hud->lastClickQuest.reset();
    tracker->m_cChooseList->setVisible(false);
    other->removeFromParent();
    if (placed) tracker->removeFromParent();
}

}  // namespace
