// The shell on the headless stage: the design size 1366 x 768 in a window of half that size,
// Game as Starling's root, the stage timer service installed, fresh folder roots, and helpers
// that put creatures with a body of a given size on the map.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "CreatureManager.h"
#include "Game.h"
#include "Kelb_Main.h"
#include "creatures/BaseCreature.h"
#include "gamemap.h"
#include "starling/textures/Texture.h"
#include "starling/utils/StageTimer.h"
#include "support/TempDir.h"
#include "support/starling/HeadlessStage.h"

namespace shelltest {

class Shell : public ::testing::Test {
protected:
    void SetUp() override { dir.installRoots(); }
    void TearDown() override { Kelb_Main::g_gameProc = Kelb_Main::PROG_LOADING; }

    // Game::start, then the progress state the test plays in.
    void startGame(int progress = Kelb_Main::PROG_GAME) {
        game->start(stage.starling());
        Kelb_Main::g_gameProc = progress;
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
