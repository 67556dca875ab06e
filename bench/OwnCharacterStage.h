// The own character on a square walkable map (id 1000) of a software-rendered stage, in the
// game state with the stage ready and every request dropped unsent, for the benchmarks of its
// frame step and auto-play.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "CreatureManager.h"
#include "Game.h"
#include "KitWorld.h"
#include "Kelb_Main.h"
#include "MsgDefines/AvaterStageReadyEncoder.h"
#include "assetkit/MapWriter.h"
#include "creatures/MainPlayer.h"
#include "creatures/enumCreature.h"
#include "gamemap.h"
#include "map/stMapData.h"
#include "network/Struct.h"
#include "rt/ByteArray.h"
#include "rt/Clock.h"
#include "rt/FakeClock.h"
#include "rt/MainLoop.h"
#include "starling/core/Starling.h"
#include "starling/display/Sprite.h"
#include "starling/native/Stage.h"

namespace benchsupport {

struct OwnCharacterStage {
    std::shared_ptr<rt::FakeClock> clock = std::make_shared<rt::FakeClock>(100000);
    KitWorld world{clock};
    std::shared_ptr<starling::native::Stage> native;
    std::shared_ptr<starling::core::Starling> starling;
    std::shared_ptr<gamemap> map;
    std::shared_ptr<creatures::MainPlayer> mp;

    // side × side cells; the warrior "hero" (temporary id 1000) stands on (x, y).
    OwnCharacterStage(int side, int x, int y) {
        native = std::make_shared<starling::native::Stage>(Kelb_Main::StageWidth, Kelb_Main::StageHeight);
        starling = std::make_shared<starling::core::Starling>(
            [] { return std::make_shared<starling::display::Sprite>(); }, native, std::nullopt, "software");
        rt::MainLoop::instance().turn();
        starling->start();
        Game::create();
        Kelb_Main::g_gameProc = Kelb_Main::PROG_GAME;
        MsgDefines::AvaterStageReadyEncoder::boisready = true;
        // No server: every request is dropped unsent.
        network::Struct::m_cSendFun = [](network::Struct&) { return false; };
        map = gamemap::getme();
        std::dynamic_pointer_cast<starling::display::Sprite>(starling->root())->addChild(map);
        std::string src = "map 1000\nfile 9\nname m\ngrid\n";
        for (int row = 0; row < side; ++row) src += std::string(side, '.') + "\n";
        rt::ByteArray data(assetkit::MapWriter::dataFile(assetkit::MapWriter::fromSource(src)));
        map->m_nMapID = 1000;
        map->m_nMapFileID = 9;
        map->m_Mapdata = map::stMapData::fromFile("mapdata", data);
        mp = Game::mainPlayer();
        mp->set_szTmpID("1000");
        mp->set_m_szName("hero");
        mp->m_nJob = creatures::enumCreature::JOB_WARRIOR;
        place(*mp, x, y);
        CreatureManager::Add(mp);
        map->AddDrawCreature(mp);
    }
    // One frame of 17 ms: the character's own update.
    void frame() {
        clock->advance(17);
        starling->nThisFrameTimeBeginAt = rt::getTimer();
        mp->update(static_cast<uint32_t>(rt::getTimer()));
    }
    static void place(creatures::BaseCreature& c, int x, int y) {
        c.m_nMapX = x;
        c.m_nMapY = y;
        c.set_m_nNewMapX(x);
        c.set_m_nNewMapY(y);
    }
};

}  // namespace benchsupport
