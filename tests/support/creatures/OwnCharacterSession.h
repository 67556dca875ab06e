// The own character in the sample town against the test server's world service, for end-to-end
// tests: log in with a world scenario's creatures and fight setup, enter on (45, 40) (outside
// the town's safe zone), run shell frames, read what the server recorded.
#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "CreatureManager.h"
#include "Game.h"
#include "StructDefines/stMapItem.h"
#include "component/K3Button.h"
#include "creatures/MainPlayer.h"
#include "creatures/enumCreature.h"
#include "devserver/Creatures.h"
#include "devserver/FightService.h"
#include "devserver/PlayerValues.h"
#include "devserver/StepService.h"
#include "devserver/WorldService.h"
#include "gamecfg/SyntheticTables.h"
#include "mydb_gamecfg.h"
#include "support/KitAssets.h"
#include "support/Wait.h"
#include "support/game/SentArrived.h"
#include "support/map/TownSessionFixture.h"
#include "support/starling/Tap.h"
#include "ui/alertdialogmanager.h"

namespace creaturetest {

class OwnCharacterSession : public maptest::TownSessionFixture {
protected:
    static constexpr int kStartX = 45;
    static constexpr int kStartY = 40;

    // Logs in with the scenario's creatures and fight setup and enters the town as a warrior.
    // withServices runs once the game server is up, before the login (for services that
    // listen on it).
    void enterWorld(devserver::WorldScenario w, bool fightActive, const std::function<void()>& withServices = {}) {
        devserver::WorldOptions world;
        devserver::StageEntry start;
        start.x = kStartX;
        start.y = kStartY;
        world.stagesAfterLogin = {start};
        world.creatures = std::move(w.creatures);
        world.fight = std::move(w.fight);
        world.items = std::move(w.items);
        world.afterReady = valuesAfterReady;
        if (fightActive) world.fight.active = true;
        world.maps = devserver::readMapSources(maptest::sourceDir() + "/assets/maps");
        std::vector<assetkit::MapSource> shipped{sampleTown()};
        shipped.insert(shipped.end(), extraMaps.begin(), extraMaps.end());
        if (gameAsRoot && world.afterReady.empty()) world.afterReady = devserver::demoPlayerValues(1000);
        startSession(shipped, world);
        if (withServices) withServices();
        // With the game as the root a tap reaches a creature through its figure: the figures
        // load before the creatures come into sight.
        if (gameAsRoot) testsupport::loadKitAssets(*stage, dir, {"creature_atlas"});
        // The repository's tables: the monsters, items and skills of the fights and pick-ups.
        gamecfgtest::loadSyntheticTables(dir);
        mydb_gamecfg::Init_mydb_cfg();
        Game::create();
        StructDefines::stMapItem::resetManager();
        logIn();
        ASSERT_TRUE(run([&] { return inGame() && worldService->waitForStep("ready", std::chrono::milliseconds(0)); }, 20000));
        ASSERT_EQ(mp()->m_nMapX, kStartX);
        mp()->m_nJob = creatures::enumCreature::JOB_WARRIOR;
        settle(20);
    }
    // Numbers still running end with their creatures; fading ones end on the stage timer.
    void TearDown() override {
        for (const auto& c : CreatureManager::values()) c->dispose();
        Game::mainPlayer()->dispose();
        stage->frames(20, 20);
        TownSessionFixture::TearDown();
    }

    static const std::shared_ptr<creatures::MainPlayer>& mp() { return Game::mainPlayer(); }

    // The player's values the server sends after each stage-ready answer (set before enterWorld;
    // with the game as the root, the demo hero's when none are set).
    std::vector<devserver::Bytes> valuesAfterReady;
    // Maps shipped beside the town, for stages onto them (set before enterWorld).
    std::vector<assetkit::MapSource> extraMaps;

    // A frame of the shell as the main class runs it, ground items included.
    virtual void tick() {
        frame();
        StructDefines::stMapItem::Process();
    }
    // Frames until done: given up only once both the wait budget of real time (what the server
    // needs) and minFrames frames (the game time the step needs) have passed.
    bool run(const std::function<bool()>& done, int minFrames = 3000) {
        int n = 0;
        if (testsupport::waitWithin(testsupport::kWaitBudget, done, [&] { tick(); ++n; })) return true;
        for (; n < minFrames; ++n) {
            if (done()) return true;
            tick();
        }
        return done();
    }
    // Frames until done, for at most the wait budget of real time: for what the server answers.
    bool within(const std::function<bool()>& done) { return run(done, 0); }
    // Everything the client sent so far has reached the server; everything the server sent so
    // far has been handled (support/game/SentArrived.h).
    ::testing::AssertionResult sentArrived() { return testsupport::sentArrived(game, stage->driver()); }
    ::testing::AssertionResult handledAll() { return testsupport::handledAll(game, [&] { tick(); }); }
    // A player's tap on the alert box's button, once the box is shown (its atlas "ui_alert" is
    // loaded from the application folder as the box opens).
    ::testing::AssertionResult tapAlert(int n) {
        if (!within([&] { return ui::alertdialogmanager::button(n) && ui::alertdialogmanager::button(n)->stage(); }))
            return ::testing::AssertionFailure() << "the alert box's button " << n << " did not show";
        return testsupport::tap(*stage, *ui::alertdialogmanager::button(n));
    }
    void settle(int n) {
        for (int i = 0; i < n; ++i) tick();
    }
    void play(const char* events) {
        for (const auto& e : devserver::parseCreatureScenario(events)) worldService->send(e.message);
    }
    std::shared_ptr<creatures::BaseCreature> creature(const char* id) { return CreatureManager::registered(id); }

    // The stage point over the middle of a cell.
    starling::geom::Point cellOnStage(int x, int y) const {
        const double s = gm->scaleX();
        return {gm->x() + (28 + 56.0 * x) * s, gm->y() + (20 + 40.0 * y) * s};
    }
    // A player's tap on a creature's figure (a monster, a player, an NPC), through the stage: the
    // game's touch routing makes it the target; a monster is fought, an NPC within five cells is
    // asked for its talk and a farther one walked to first. The game must be the stage's root
    // (gameAsRoot).
    void tapOn(const std::shared_ptr<creatures::BaseCreature>& c) {
        waitForGroundUnder(*c);
        EXPECT_TRUE(tapCreature(*c));
    }
    // Frames, within the wait budget, until the creature's figure is drawn and the map under
    // it is what a player touches (its tiles come in as the camera follows the character); the
    // tap then says what was missing.
    void waitForGroundUnder(const creatures::BaseCreature& c) {
        within([&] {
            const auto p = creaturePoint(c);
            return p && mapAt(*p);
        });
    }
    // A tap on an NPC, past its tap throttle, and frames until the window its talk opens is laid
    // out and shown.
    template <class D>
    std::shared_ptr<D> talkTo(const char* id) {
        settle(40);  // past the NPC's tap throttle
        const auto npc = creature(id);
        if (!npc) {
            ADD_FAILURE() << "no NPC " << id;
            return nullptr;
        }
        tapOn(npc);
        std::shared_ptr<D> d;
        if (!run([&] { return (d = D::instance()) && d->nComplete && d->visible(); }, 600)) {
            ADD_FAILURE() << "not in time: " << id;
            return nullptr;
        }
        return d;
    }
    // A tap on the empty ground of a cell, through the stage (the game as the stage's root).
    void tapGround(int x, int y) {
        const auto p = cellOnStage(x, y);
        within([&] { return mapAt(p); });  // the ground there drawn, as the camera moved
        // A figure over the cell takes the tap: the character would go for its creature.
        for (const auto& c : CreatureManager::values())
            if (c != mp() && c->inTouch(c->globalToLocal(p)))
                ADD_FAILURE() << "the ground of " << x << "," << y << " is under " << c->m_szName() << "'s figure";
        EXPECT_TRUE(tapWorld(p));
    }
    // Taps the ground of a cell and runs frames until the character stands on it.
    bool walkTo(int x, int y, int maxFrames = 4000) {
        tapGround(x, y);
        return run([&] {
            return mp()->m_nMapX == x && mp()->m_nMapY == y && !mp()->m_boLock &&
                   mp()->nState() == creatures::enumCreature::STATE_STAND;
        }, maxFrames);
    }

    // The world's records of one kind ("fight", "pick", "step", "script", "talk"), in arrival
    // order.
    std::vector<std::string> records(const std::string& kind) const {
        std::vector<std::string> out;
        for (const auto& r : worldService->requests())
            if (r.rfind(kind + " ", 0) == 0) out.push_back(r);
        return out;
    }
};

}  // namespace creaturetest
