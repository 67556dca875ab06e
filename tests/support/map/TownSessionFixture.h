// A session against the test servers on the headless stage: the client logs in as "alice" to
// zone 7, the world service sends the stages it is given after the game login, and the maps
// given are shipped as packages with their minimaps and listed in the map table. Frames run the
// shell's per-frame work: the message pump, the pending creations, the map view, the turn.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "CreatureManager.h"
#include "creatures/BaseCreature.h"
#include "Kelb_Main.h"
#include "MsgProc.h"
#include "gamemap.h"
#include "assetkit/MapWriter.h"
#include "devserver/GameServer.h"
#include "devserver/LoginService.h"
#include "devserver/WorldService.h"
#include "network/TcpSock.h"
#include "rt/Xml.h"
#include "starling/display/Stage.h"
#include "support/map/MapViewFixture.h"
#include "support/KitAssets.h"
#include "support/LoginScreen.h"
#include "support/Wait.h"
#include "support/starling/Tap.h"
#include "ui/login/NewselectserverDialog.h"
#include "ui/control.h"
#include "ui/login/selectrole.h"

namespace maptest {

class TownSessionFixture : public MapViewFixture {
protected:
    // The sample town's map source. The sessions look at no tile's picture: its tiles are the
    // kit's flat ones, which are quick to write.
    static assetkit::MapSource sampleTown() {
        assetkit::MapSource town = assetkit::MapWriter::fromSource(rt::readFileText(sourceDir() + "/assets/maps/1.txt", 1 << 20));
        town.tileDigits = true;
        return town;
    }

    // Builds the stage, ships the maps and starts the servers; call from SetUp.
    void startSession(const std::vector<assetkit::MapSource>& shipped, devserver::WorldOptions world) {
        rt::Settings::setCurrent(rt::Settings::loadFromText(R"({
            "applicationID":"com.x.y","versionNumber":"1.0",
            "login": {"preLoginCheckCode": 305419896,
                      "ticketSignKey": "00112233445566778899aabbccddeeff"}})"));
        rt::PlatformProfile::reset();
        starling::utils::SystemUtil::reset();
        dir.installRoots();
        // The set-up's stage goes first: its frame driver puts back the clock it found, which
        // would take the fake clock away from the new one. The map view the set-up put on it
        // comes off first: the stage disposes what its root holds, and a disposed map view
        // keeps creatures in layers that are on no stage.
        if (gm) gm->removeFromParent();
        stage.reset();
        if (gameAsRoot) {
            Game::reset();
            stage = std::make_unique<testsupport::HeadlessStage>(Kelb_Main::StageWidth, Kelb_Main::StageHeight, 0, 0,
                                                                 [] { return Game::create(); });
        } else {
            stage = std::make_unique<testsupport::HeadlessStage>(Kelb_Main::StageWidth, Kelb_Main::StageHeight);
        }
        starling::utils::StageTimer::install(stage->starling());
        assets = AssetManager::getme();
        for (const auto& m : shipped) {
            const std::string id = std::to_string(m.fileId);
            app(map::MapPackage::packageName(m.fileId), assetkit::MapWriter::package(m, dir.file("staging" + id)));
            app("assets/icon/minimap/map_minimap_" + id + ".jpg", assetkit::MapWriter::minimap(m));
        }
        assets->addXml("mapinfo", rt::Xml::parse(assetkit::MapWriter::mapinfo(shipped)));
        // The client loads the map table before it makes the map view, which reads it as it is
        // made; the set-up made the view first, so it reads it now. Without the maps' rows the
        // map's picture under the tiles keeps its own small size, and a tap on the ground beyond
        // it touches nothing.
        gamemap::InitMapInfo(assets->getXml("mapinfo"));
        gm = gamemap::getme();
        if (gameAsRoot)
            Game::getme()->start(stage->starling());  // the map view and the UI layers, as the client starts
        else
            stage->root()->addChild(gm);

        devserver::LoginOptions options;
        options.accounts["alice"] = {"open sesame", true};
        options.zoneIds = {7};
        options.roles = {devserver::LoginRole{"hero", 1, 1, 40, 100, {1, 0, 0, 0, 0, 0, 0, 0}}};
        loginServer.start();
        game.start();
        login = std::make_unique<devserver::LoginService>(loginServer, game, options);
        worldService = std::make_unique<devserver::WorldService>(game, *login, std::move(world));
        MsgProc::Init();
        testsupport::writeLoginLayouts(dir);
        Kelb_Main::SetGameProgress(Kelb_Main::PROG_LOGIN, false);
        Kelb_Main::szAccount = "alice";
        Kelb_Main::setSzPassword("open sesame");
        testsupport::chooseTestServer("127.0.0.1", std::to_string(loginServer.port()), "7", Kelb_Main::nTrueZoneid);
    }
    void TearDown() override {
        network::TcpSock::getMe()->close();
        worldService.reset();
        login.reset();
        MapViewFixture::TearDown();
        // The next case's stage makes and starts a fresh root.
        if (gameAsRoot) Game::reset();
    }

    void frame() {
        MsgProc::DoMsg();
        if (Kelb_Main::g_gameProc == Kelb_Main::PROG_GAME) {
            CreatureManager::Process();
            gm->update();
        }
        std::this_thread::sleep_for(std::chrono::microseconds(300));
        stage->frame();
    }
    // Frames until done: given up only once both the wait budget of real time (what the servers
    // need) and minFrames frames (the game time the step needs) have passed.
    bool frames(const std::function<bool()>& done, int minFrames = 3000) {
        int n = 0;
        if (testsupport::waitWithin(testsupport::kWaitBudget, done, [&] { frame(); ++n; })) return true;
        for (; n < minFrames; ++n) {
            if (done()) return true;
            frame();
        }
        return done();
    }
    // Through the server list and the role selection to the game login.
    void logIn() {
        testsupport::connectAsTestPanel();
        ASSERT_TRUE(frames([&] { return Kelb_Main::g_gameProc == Kelb_Main::PROG_SELCHAR; }));
        ui::login::selectrole::getme()->EnterGame();
        ASSERT_TRUE(frames([&] { return login->waitForStep("gamelogin alice@7", std::chrono::milliseconds(0)); }));
    }
    bool inGame() const { return Kelb_Main::g_gameProc == Kelb_Main::PROG_GAME; }
    // The main screen shown once its atlas is in (the test loads it).
    bool hudShown() {
        const auto hud = ui::control::getme();
        hud->setVisible(true);
        return frames([&] { return hud->nComplete && hud->stage(); });
    }
    // The main screen as the player sees it once in the game: the UI layers that installUiLayers
    // made over the scene the login put on the stage, the atlases loaded, the screen shown.
    void showHud(const std::vector<std::string>& atlases = {"ui_base", "ui_control"}) {
        if (!gameIsRoot())
            for (const auto& l : layers) stage->root()->addChild(l);
        testsupport::loadKitAssets(*stage, dir, atlases);
        ASSERT_TRUE(hudShown());
    }
    // A player's taps on the main screen's buttons in turn (a menu's button, then one of the
    // menu's), the screen shown first.
    void tapHud(std::initializer_list<int> buttons) {
        ASSERT_TRUE(hudShown());
        for (int id : buttons) ASSERT_TRUE(testsupport::tap(*stage, *ui::control::getme()->getButton(id))) << id;
    }

    // Whether the map is what a player touches at a stage point: drawn there (its tiles come
    // in as the camera moves) and not covered by the interface.
    bool mapAt(const starling::geom::Point& p) {
        for (const starling::display::DisplayObject* o = stage->stage().hitTest(p).get(); o; o = o->parent())
            if (o == gm.get()) return true;
        return false;
    }
    // A player's tap on the world at a stage point, through the stage: it fails when the game is
    // not the stage's root (nothing would route the touch) or the map is not what the player
    // touches there (covered by the interface, or not drawn).
    ::testing::AssertionResult tapWorld(const starling::geom::Point& p) {
        if (!gameIsRoot()) return ::testing::AssertionFailure() << "the game is not the stage's root (set gameAsRoot)";
        if (!mapAt(p)) {
            const auto hit = stage->stage().hitTest(p);
            auto f = ::testing::AssertionFailure() << "the map at " << p.x << "," << p.y << " is covered";
            if (hit) f << " by a " << hit->className() << " \"" << hit->name() << "\"";
            return f;
        }
        stage->tap(p.x, p.y);
        return ::testing::AssertionSuccess();
    }
    // The stage point a player taps on a creature's figure: the point it stands on when its body
    // takes a touch there, else the middle of its body's picture; none when it has no figure or
    // its body takes no touch.
    static std::optional<starling::geom::Point> creaturePoint(const creatures::BaseCreature& c) {
        if (!c.m_DressImage || !c.m_DressImage->texture()) return std::nullopt;
        const auto body = c.m_DressImage->getBounds(&c);
        starling::geom::Point local(0, 0);
        if (!c.inTouch(local)) local = starling::geom::Point(body.x + body.width / 2, body.y + body.height / 2);
        if (!c.inTouch(local)) return std::nullopt;
        return c.localToGlobal(local);
    }
    // A player's tap on a creature's figure, at creaturePoint.
    ::testing::AssertionResult tapCreature(const creatures::BaseCreature& c) {
        const auto p = creaturePoint(c);
        if (!p) return ::testing::AssertionFailure() << "creature " << c.m_szName() << " has no figure to tap";
        return tapWorld(*p);
    }

    // Whether the game is the stage's root, as in the running client (set before startSession):
    // it builds the display layers, and every touch that its target did not stop reaches the
    // game's touch routing, as a tap on the map or on a window does in the game.
    bool gameAsRoot = false;

    devserver::GameServer loginServer;
    devserver::GameServer game;
    std::unique_ptr<devserver::LoginService> login;
    std::unique_ptr<devserver::WorldService> worldService;
};

}  // namespace maptest
