/*
 * Builds the sample maps with the asset kit and follows one route across two of them, on real map
 * files instead of open grids. The order matters: tables and map files come first, then the search
 * on map 101, then the change of map id, data and position that plays the passage through the
 * gate. refindPath comes last and works from the route which the search left on the shared map
 * object.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "Game.h"
#include "assetkit/AssetKit.h"
#include "gamecfg/SyntheticTables.h"
#include "gamemap.h"
#include "rt/ByteArray.h"
#include "rt/FileUtil.h"
#include "rt/Xml.h"
#include "starling/utils/AssetManager.h"
#include "starling/utils/BdfManager.h"
#include "support/TempDir.h"
#include "support/map/MapFixture.h"

namespace {

using starling::utils::AssetManager;
using starling::utils::BdfManager;

// The sample world's maps 101 and 102 with the repository's tables: a walk from the town to
// the mine's cave goes to gate 1, and on arrival through the mine to the target.
TEST(SampleWorld, RouteFromTheTownIntoTheMine) {
    testsupport::TempDir dir;
    gamecfgtest::loadSyntheticTables(dir);
    mydb_gamecfg::Init_mydb_cfg();
    std::ostringstream out, err;
    ASSERT_EQ(assetkit::AssetKit::run({"map", maptest::sourceDir() + "/assets/maps", dir.file("maps"),
                                       "--gates", maptest::sourceDir() + "/assets/tables/mydb_mapgate_tbl.csv"},
                                      out, err),
              0)
        << err.str();
    auto read = [&](const std::string& name) {
        return std::make_shared<rt::ByteArray>(rt::readFileBytes(dir.file("maps/" + name), 1 << 24));
    };
    AssetManager::getme()->addXml("mapinfo", rt::Xml::parseBytes(BdfManager::decodeBDF(read("mapinfo"))->vector()));

    auto gm = gamemap::getme();
    // Map info and names are looked up by the map file's id, 1 or 2, while gates and routes use
    // the map ids 101 and 102.
    EXPECT_EQ(gamemap::m_MapInfoHashMap_get(1).get("pwidth").toString(), "4480");
    EXPECT_EQ(gamemap::m_MapInfoHashMap_get(2).get("pheight").toString(), "1200");
    EXPECT_EQ(gamemap::m_MapIdAndNameHash->get(2).toString(), "矿区");

    gm->m_nMapID = 101;
    gm->m_nMapFileID = 1;
    gm->m_Mapdata = map::stMapData::fromFile("mapdata_1", *read("mapdata_1"));
    ASSERT_EQ(gm->m_Mapdata->width(), 80);
    ASSERT_EQ(gm->m_Mapdata->height(), 60);
    Game::mainPlayer()->m_nMapX = 40;
    Game::mainPlayer()->m_nMapY = 40;
    ASSERT_TRUE(gm->findAPath(101, 102, 30, 25));
    ASSERT_TRUE(gm->m_APathList());
    // The path ends at (30, 45), the cell of gate 1 in the town; the target (30, 25) lies on the
    // other map.
    EXPECT_EQ(gm->m_APathList()->back()->px, 30);
    EXPECT_EQ(gm->m_APathList()->back()->py, 45);
    ASSERT_EQ(gm->m_MapGameRoad->mapgatelist.size(), 1u);
    EXPECT_EQ(gm->m_MapGameRoad->mapgatelist[0]->id, 1);

    // Through gate 1 to (5, 6) of the mine.
    gm->m_nMapID = 102;
    gm->m_nMapFileID = 2;
    gm->m_Mapdata->Clear();
    gm->m_Mapdata = map::stMapData::fromFile("mapdata_2", *read("mapdata_2"));
    Game::mainPlayer()->m_nMapX = 5;
    Game::mainPlayer()->m_nMapY = 6;
    gm->refindPath();
    // The mine is the final map, so the route is dropped and only the path to the target is left.
    EXPECT_FALSE(gm->m_MapGameRoad);
    ASSERT_TRUE(gm->m_APathList());
    bool gap = false, opening = false;
    for (const auto& n : *gm->m_APathList()) {
        // The path has to pass through both (20, 15) and (30, 18); reaching the target by other
        // cells is not enough.
        gap |= n->px == 20 && n->py == 15;
        opening |= n->px == 30 && n->py == 18;
    }
    EXPECT_TRUE(gap && opening);
    EXPECT_EQ(gm->m_APathList()->back()->px, 30);
    EXPECT_EQ(gm->m_APathList()->back()->py, 25);
}

}  // namespace
