// The map change end to end on the fake clock: the client logs in to the test servers, whose world
// service sends the stage of the sample world's town (map 101, file 1, its package shipped and
// never unpacked); the package unpacks in slices while frames run, the map is drawn, the game
// state follows, the stage-ready report reaches the server and its answer goes on along the
// route and lands a player sent to an NPC. Stage messages during a change are queued, a repeat
// of the loading map is dropped, a reconnect onto the shown map takes the shortcut, and a storm
// of server restarts always ends back in the game.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <thread>

#include "CreatureManager.h"
#include "Kelb_Main.h"
#include "MsgDefines/AvaterStageReadyEncoder.h"
#include "MsgProc.h"
#include "assetkit/BdfWriter.h"
#include "component/K3Label.h"
#include "component/K3Panel.h"
#include "assetkit/MapWriter.h"
#include "devserver/GameServer.h"
#include "devserver/LoginService.h"
#include "devserver/WorldService.h"
#include "map/stNpcGen.h"
#include "mydb_gamecfg.h"
#include "network/TcpSock.h"
#include "rt/Clock.h"
#include "rt/DynamicObject.h"
#include "rt/FileUtil.h"
#include "rt/Xml.h"
#include "support/GuildLayouts.h"
#include "support/Wait.h"
#include "support/map/MapFixture.h"
#include "support/map/MapViewFixture.h"
#include "support/map/TownSessionFixture.h"
#include "ui/alertdialogmanager.h"
#include "ui/control.h"
#include "ui/login/NewselectserverDialog.h"
#include "ui/login/loadmap.h"
#include "ui/login/selectrole.h"
#include "ui/lua/LuaScript.h"
#include "ui/mining/miningExpDialog.h"

namespace {

using assetkit::MapWriter;
using network::TcpSock;
using ui::login::loadmap;

class MapChange : public maptest::TownSessionFixture {
protected:
    void SetUp() override {
        // The sample town, shipped; two small kit maps, shipped as well.
        town = sampleTown();
        maps = {town, maptest::kitMap(2, 12, 10), maptest::kitMap(3, 12, 10)};
        devserver::WorldOptions world;
        world.stagesAfterLogin = {townStage()};
        startSession(maps, world);
        gm->m_pkModeMaps = {"101"};
    }

    devserver::StageEntry townStage() const {
        devserver::StageEntry s;
        s.mapId = 101;
        s.fileId = 1;
        s.x = 40;
        s.y = 40;
        s.dir = 4;
        s.tmpId = 1000;
        return s;
    }
    devserver::StageEntry smallStage(int fileId) const {
        devserver::StageEntry s;
        s.mapId = 100 + fileId;
        s.fileId = static_cast<uint32_t>(fileId);
        s.x = 5;
        s.y = 5;
        return s;
    }

    assetkit::MapSource town;
    std::vector<assetkit::MapSource> maps;
};

TEST_F(MapChange, TheFirstStageEntersTheSampleTown) {
    // A route that ends on the town, and a player sent to an NPC standing on the arrival cell.
    mydb_gamecfg::mydb_npcgen_tbl_map_byid = std::make_shared<starling::utils::HashMap>();
    auto row = std::make_shared<rt::DynamicObject>();
    row->set("id", 5);
    row->set("mapid", 101);
    row->set("mapx", 40);
    row->set("mapy", 40);
    mydb_gamecfg::mydb_npcgen_tbl_map_byid->put(5, rt::Value(std::make_shared<map::stNpcGen>(row)));
    ui::lua::LuaScript::flynpc = "findnpc`5";
    ui::lua::LuaScript::IsWatingXFX = true;

    logIn();
    ASSERT_TRUE(frames([&] { return gamemap::boIsChangeMap; }));
    EXPECT_FALSE(ui::lua::LuaScript::IsWatingXFX) << "a map change ends a teleport's arrival watch";
    EXPECT_EQ(loadmap::getme()->heading(), "加载地图资源:");
    EXPECT_EQ(Kelb_Main::g_gameProc, Kelb_Main::PROG_LOADMAP);
    auto road = std::make_shared<map::stMapGateRoad>();
    road->nDestMap = 101;
    road->nDestX = 44;
    road->nDestY = 40;
    gm->m_MapGameRoad = road;

    int slices = 0, best = 0, minimapAt = -1, gameAt = -1;
    ASSERT_TRUE(frames([&] {
        if (const auto& step = gm->mapPackage()) slices = std::max(slices, step->slices());
        best = std::max(best, loadmap::getme()->percent());
        if (minimapAt < 0 && gm->boIsReadyToDraw) minimapAt = rt::getTimer();
        if (gameAt < 0 && inGame()) gameAt = rt::getTimer();
        return inGame();
    }));
    EXPECT_GE(slices, 2);
    EXPECT_GE(best, 98);
    EXPECT_NEAR(gameAt - minimapAt, 200, 20);
    EXPECT_TRUE(map::MapPackage::readCheckFile(1) == std::nullopt);  // not listed: no check file

    const auto& mp = Game::_mainPlayer();
    ASSERT_NE(mp, nullptr);
    EXPECT_EQ(mp->m_nMapX, 40);
    EXPECT_EQ(mp->m_nMapY, 40);
    EXPECT_EQ(mp->m_nDir(), 4);
    EXPECT_EQ(ui::control::getme()->m_strMapLocation, "X:40  Y:40");
    EXPECT_EQ(CreatureManager::Get("1000"), mp);
    ASSERT_EQ(gm->m_YDeepMap.count(40), 1u);
    EXPECT_EQ(mp->parent(), gm->m_YDeepMap.at(40).get());
    EXPECT_EQ(texturedTilesInWindow(), windowTiles());
    ASSERT_NE(gm->m_Mapdata, nullptr);
    EXPECT_EQ(gm->m_Mapdata->width(), 80);

    // The stage-ready report, 500 ms after the game state; its answer.
    ASSERT_TRUE(frames([&] { return worldService->waitForStep("ready", std::chrono::milliseconds(0)); }));
    const int readyAt = rt::getTimer();
    EXPECT_GE(readyAt - gameAt, 500);
    EXPECT_LE(readyAt - gameAt, 600);
    ASSERT_TRUE(frames([&] { return MsgDefines::AvaterStageReadyEncoder::boisready; }));
    frame();
    EXPECT_EQ(gm->m_MapGameRoad, nullptr);
    ASSERT_TRUE(gm->m_APathList());
    EXPECT_EQ(gm->m_APathList()->back()->px, 44);
    // Landed next to the NPC.
    ASSERT_TRUE(mp->walkTarget());
    EXPECT_TRUE(ui::lua::LuaScript::flynpc.empty());

    // The per-map rules, 400 ms after the draw.
    ASSERT_TRUE(frames([&] {
        for (const auto& c : ui::lua::LuaScript::sentCalls())
            if (c.text == "chengjiu_huoqusuoyou(control`10)") return true;
        return false;
    }));
    bool pk = false;
    for (const auto& c : ui::lua::LuaScript::sentCalls()) pk |= c.text == "onlinePKstatus()";
    EXPECT_TRUE(pk);
}

TEST_F(MapChange, StagesDuringAChangeAreQueuedAndARepeatOfTheLoadingMapIsDropped) {
    logIn();
    ASSERT_TRUE(frames([&] { return gamemap::boIsChangeMap; }));
    worldService->sendStage(townStage());  // the map being loaded: dropped
    worldService->sendStage(smallStage(2));
    worldService->sendStage(smallStage(3));
    std::vector<int> files;
    bool gameBeforeLast = false;
    ASSERT_TRUE(frames([&] {
        if (files.empty() || files.back() != gm->m_nMapFileID) files.push_back(gm->m_nMapFileID);
        if (inGame() && gm->m_nMapFileID != 3) gameBeforeLast = true;
        return inGame() && gm->m_nMapFileID == 3;
    }));
    EXPECT_EQ(files, (std::vector<int>{1, 2, 3}));
    EXPECT_FALSE(gameBeforeLast);
    EXPECT_EQ(gm->m_nMapID, 103);
    EXPECT_TRUE(gamemap::changemapservarArr().empty());
}

TEST_F(MapChange, AChangeFromTheGameWritesTheHeadingAndMovesTheRunnerUntilTheNewMapStands) {
    logIn();
    ASSERT_TRUE(frames([&] { return inGame(); }));
    // A gathering window open at the change is hidden first, so the sweep of open dialogs
    // leaves it to its gathering instead of closing it.
    testsupport::installKitLayoutWithoutAtlas(dir, "miningexp");
    const auto mining = ui::mining::miningExpDialog::getme();
    mining->setVisible(true);
    worldService->sendStage(smallStage(2));
    ASSERT_TRUE(frames([&] { return gamemap::boIsChangeMap; }));
    EXPECT_EQ(ui::mining::miningExpDialog::instance(), mining);
    EXPECT_FALSE(mining->closed());
    EXPECT_FALSE(mining->visible());
    const auto screen = loadmap::getme();
    EXPECT_EQ(Kelb_Main::g_gameProc, Kelb_Main::PROG_LOADMAP);
    EXPECT_TRUE(screen->loading());
    // While the package loads: the heading with the growing percentage and the runner moving
    // along the bar.
    bool headed = true;
    int lastPercent = 0;
    double firstX = screen->m_cAnimationPanel->x(), lastX = firstX;
    ASSERT_TRUE(frames([&] {
        if (inGame()) return true;
        const std::string shown = screen->m_cTextLabel->text();
        headed &= shown == "加载地图资源:" + std::to_string(screen->percent()) + "%";
        lastPercent = std::max(lastPercent, screen->percent());
        lastX = std::max(lastX, screen->m_cAnimationPanel->x());
        return false;
    }));
    EXPECT_TRUE(headed);
    EXPECT_GE(lastPercent, 98);
    EXPECT_GT(lastX, firstX);
    // In the game the screen is gone and its runner stopped.
    EXPECT_EQ(gm->m_nMapFileID, 2);
    EXPECT_FALSE(screen->loading());
    EXPECT_EQ(screen->weaponInterval, 1);
}

TEST_F(MapChange, AStageDuringAWalkEndsTheWalkOnTheNewMapsCell) {
    // As a gate's stage comes: the server answers the step onto the gate, then sends the other
    // map while the character still has points of the town's path ahead.
    logIn();
    ASSERT_TRUE(frames([&] { return inGame() && MsgDefines::AvaterStageReadyEncoder::boisready; }));
    const auto& mp = Game::_mainPlayer();
    ASSERT_TRUE(gm->findAPath(101, 101, 40, 48, false, false));
    ASSERT_TRUE(frames([&] { return mp->m_nMapY > 41; }));
    worldService->sendStage(smallStage(2));
    ASSERT_TRUE(frames([&] { return inGame() && gm->m_nMapFileID == 2; }));
    const int arrived = rt::getTimer();
    ASSERT_TRUE(frames([&] { return rt::getTimer() - arrived > 2000; }));
    EXPECT_EQ(mp->m_nMapX, 5);
    EXPECT_EQ(mp->m_nMapY, 5);
    EXPECT_FALSE(mp->m_pNextPt.has_value());
    EXPECT_TRUE(!gm->m_APathList() || gm->m_APathList()->empty());
}

TEST_F(MapChange, LeavingWhileTheDrawnMapWaitsForTheGameStateStaysOut) {
    // Back to the server list after the first draw, before the game state 200 ms later and the
    // per-map rules 400 ms later: neither comes.
    logIn();
    ASSERT_TRUE(frames([&] { return gm->boIsReadyToDraw; }));
    ASSERT_FALSE(inGame());
    Kelb_Main::SetGameProgress(Kelb_Main::PROG_LOGIN, false);
    const int left = rt::getTimer();
    ASSERT_TRUE(frames([&] { return rt::getTimer() - left > 1000; }));
    EXPECT_EQ(Kelb_Main::g_gameProc, Kelb_Main::PROG_LOGIN);
    EXPECT_FALSE(Kelb_Main::ClientMapchangeComplete);
    EXPECT_FALSE(ui::control::getme()->visible()) << "the HUD shown after leaving";
    EXPECT_FALSE(worldService->waitForStep("ready", std::chrono::milliseconds(0)));
    for (const auto& c : ui::lua::LuaScript::sentCalls()) EXPECT_NE(c.text, "chengjiu_huoqusuoyou(control`10)");
}

TEST_F(MapChange, AReconnectOntoTheShownMapTakesTheShortcut) {
    logIn();
    ASSERT_TRUE(frames([&] { return inGame(); }));
    const auto tiles = gm->m_drawmapbmphashmap.size();
    ASSERT_GT(tiles, 0u);
    Kelb_Main::isReconnect = true;
    worldService->sendStage(townStage());
    ASSERT_TRUE(frames([&] { return !Kelb_Main::isReconnect; }, 500));
    EXPECT_TRUE(inGame());
    EXPECT_EQ(gm->mapPackage(), nullptr);
    EXPECT_FALSE(gamemap::boIsChangeMap);
    EXPECT_EQ(gm->m_drawmapbmphashmap.size(), tiles);
    EXPECT_EQ(CreatureManager::Get("1000"), Game::_mainPlayer());
}

// Both servers restart again and again, every 2300 ms of the client's time and down for 300 ms,
// the first time while the first map loads: every phase of the way back is hit (the map of the
// lost connection becoming ready, the game, the logins of the reconnect). The client is never out
// of the game without its reconnect running, and once the restarts stop it is back in the game
// on a live connection.
TEST_F(MapChange, AStormOfServerRestartsNeverLeavesTheClientWithoutAReconnect) {
    logIn();
    ASSERT_TRUE(frames([&] { return gamemap::boIsChangeMap; }));
    auto live = [&] { return inGame() && TcpSock::getMe()->connected(); };
    auto down = [&] {
        game.goDown();
        loginServer.goDown();
    };
    auto up = [&] {
        game.resumeListening();
        loginServer.resumeListening();
    };
    down();
    int64_t upAt = rt::getTimer() + 300;
    int64_t nextDown = rt::getTimer() + 2300;
    int restarts = 1, stalled = 0, backInGame = 0;
    bool wasLive = false;
    for (int i = 0; i < 3000 && restarts < 6; ++i) {
        frame();
        const int64_t now = rt::getTimer();
        if (upAt >= 0 && now >= upAt) {
            up();
            upAt = -1;
        }
        if (upAt < 0 && now >= nextDown) {
            down();
            ++restarts;
            upAt = now + 300;
            nextDown = now + 2300;
        }
        if (!Kelb_Main::isReconnect && !live()) ++stalled;
        if (live() && !wasLive) ++backInGame;
        wasLive = live();
    }
    if (upAt >= 0) up();
    EXPECT_EQ(restarts, 6);
    EXPECT_EQ(stalled, 0) << "frames out of the game with no reconnect running";
    EXPECT_TRUE(frames(live));
    EXPECT_FALSE(Kelb_Main::isReconnect);
    EXPECT_FALSE(ui::alertdialogmanager::current());
    EXPECT_GE(backInGame, 1);
}

TEST_F(MapChange, AShortDataFileEndsInTheAlertThenTheServerList) {
    // The town's package with a data file cut short.
    auto members = MapWriter::packageMembers(town);
    std::vector<uint8_t> raw = MapWriter::rawData(town.width, town.height, town.cells);
    raw.resize(raw.size() / 2);
    rt::ByteArray cut(raw);
    cut.compress(rt::Compression::ZLIB);
    const std::string stagingDir = dir.file("short");
    std::filesystem::create_directories(stagingDir + "/data");
    rt::writeFileAtomic(stagingDir + "/data/mapdata_1.dat", cut.bytes());
    rt::writeFileAtomic(stagingDir + "/map_1_nyx_00_00.atf", members.front().second);
    ASSERT_EQ(std::system(("cd " + stagingDir + " && zip -q -X short.zip data/mapdata_1.dat map_1_nyx_00_00.atf").c_str()), 0);
    app(map::MapPackage::packageName(1), rt::readFileBytes(stagingDir + "/short.zip", 1 << 24));

    logIn();
    ASSERT_TRUE(frames([&] { return ui::alertdialogmanager::current().has_value(); }));
    EXPECT_EQ(ui::alertdialogmanager::current()->title, "地图下载失败,请点击重试");
    EXPECT_FALSE(inGame());
    EXPECT_FALSE(map::MapPackage::unpackDir(1).exists());
    // The retry brings the same package: the server list.
    store(map::MapPackage::packageName(1), rt::readFileBytes(stagingDir + "/short.zip", 1 << 24));
    ui::alertdialogmanager::pressButton(1);
    ASSERT_TRUE(frames([&] { return Kelb_Main::g_gameProc == Kelb_Main::PROG_LOGIN; }));
    EXPECT_FALSE(gamemap::boIsChangeMap);
    EXPECT_EQ(Game::_mainPlayer(), nullptr);
}

}  // namespace
