// The shell on the headless stage: the design size 1366 x 768 in a window of half that size,
// Game as Starling's root, the stage timer service installed, fresh folder roots, and helpers
// that put creatures with a body of a given size on the map.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "CreatureManager.h"
#include "Game.h"
#include "Kelb_Main.h"
#include "creatures/BaseCreature.h"
#include "gamemap.h"
#include "network/TcpSock.h"
#include "assetkit/AssetKit.h"
#include "rt/ByteArray.h"
#include "rt/FileUtil.h"
#include "starling/utils/BdfManager.h"
#include "starling/textures/Texture.h"
#include "starling/utils/AssetManager.h"
#include "starling/utils/StageTimer.h"
#include "support/KitAssets.h"
#include "support/LoginScreen.h"
#include "support/TempDir.h"
#include "support/starling/HeadlessStage.h"

namespace shelltest {

// Makes resources of the sample world with the resource kit and loads them (KitAssets.h).
inline void loadKit(testsupport::HeadlessStage& stage, const testsupport::TempDir& dir,
                    const std::vector<std::string>& atlases, const std::vector<std::string>& fonts = {}) {
    testsupport::loadKitAssets(stage, dir, atlases, fonts);
}

// Queues server messages as the game socket does; the next frame's pump handles them.
inline void queueServerMessages(const std::vector<std::vector<uint8_t>>& messages) {
    for (const auto& m : messages) {
        auto a = std::make_shared<rt::ByteArray>(m);
        a->setPosition(0);
        network::TcpSock::getMe()->m_MsgList.push_back(a);
    }
}

// Installs a game table made by the resource kit from UTF-8 CSV text (a header line of column
// names, then rows), read by the game tables' next Init_mydb_cfg.
inline void loadTable(const testsupport::TempDir& dir, const std::string& name, const std::string& csv) {
    const std::string source = dir.write("kit/" + name + ".csv", csv);
    const std::string out = dir.file("kit/" + name);
    std::ostringstream o, e;
    ASSERT_EQ(assetkit::AssetKit::run({"table", source, out}, o, e), 0) << e.str();
    auto bytes = std::make_shared<rt::ByteArray>(rt::readFileBytes(out, 1 << 20));
    starling::utils::AssetManager::getme()->addByteArray(name, starling::utils::BdfManager::decodeBDF(bytes));
}
// The item base table, as loadTable.
inline void loadItemTable(const testsupport::TempDir& dir, const std::string& csv) {
    loadTable(dir, "mydb_item_base_tbl", csv);
}

class Shell : public ::testing::Test {
protected:
    void SetUp() override {
        dir.installRoots();
        testsupport::writeLoginLayouts(dir);
    }
    // The root goes with its stage: the next case's stage makes and starts a fresh one. The icon
    // tick outlives the root: the listeners a case gave it (holding the case's locals) go.
    void TearDown() override {
        Kelb_Main::g_gameProc = Kelb_Main::PROG_LOADING;
        Game::IconAmiModel()->removeEventListeners(Game::kIconAniEvent);
        Game::reset();
    }

    // Game::start, then the progress state the test plays in.
    void startGame(int progress = Kelb_Main::PROG_GAME) {
        game->start(stage.starling());
        Kelb_Main::g_gameProc = progress;
    }

    // The game with an item table (UTF-8 CSV, see loadItemTable) whose main class runs its
    // frames and pumps the server's messages.
    void startGameWithItems(const std::string& itemsCsv) {
        loadItemTable(dir, itemsCsv);
        startGame();
        Kelb_Main::getme()->continueInit();
    }

    void loadKit(const std::vector<std::string>& atlases, const std::vector<std::string>& fonts = {}) {
        shelltest::loadKit(stage, dir, atlases, fonts);
    }

    // A creature of class T with a 40 x 60 body at map position (x, y), on cell (cellX, cellY),
    // registered under id.
    template <class T>
    std::shared_ptr<T> addCreature(const std::string& id, double x, double y, int cellX = 0,
                                   int cellY = 0) {
        auto c = std::make_shared<T>();
        c->setName(id);
        c->setPosition(x, y);
        c->m_nMapX = cellX;
        c->m_nMapY = cellY;
        c->m_DressImage->setTexture(starling::textures::Texture::fromColor(40, 60, 0xFFFF0000));
        gamemap::getme()->addChild(c);
        CreatureManager::m_CreatureHashById()->put(rt::Value(id), rt::Value(c));
        return c;
    }
    // The stage point over a map position (the map view is scaled).
    static starling::geom::Point onStage(double mapX, double mapY) {
        auto map = gamemap::getme();
        return {mapX * map->scaleX() + map->x(), mapY * map->scaleY() + map->y()};
    }

    testsupport::TempDir dir;
    testsupport::HeadlessStage stage{1366, 768, 683, 384, [] { return Game::create(); }};
    starling::core::Starling& s = stage.starling();
    std::shared_ptr<starling::utils::StageTimer> timer = starling::utils::StageTimer::install(s);
    std::shared_ptr<Game> game = Game::getme();
};

}  // namespace shelltest
