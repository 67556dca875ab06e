/*
 * Checks the map view's lookup tables and the cell rules built on them: map rows, reincarnation
 * maps, block polygons, the step off an NPC after a flight, and cells blocked by NPC marks. Each
 * test feeds small made-up tables or grids through the asset and table loaders and then asks
 * gamemap for the result. The map view reads its tables when it is made, so the data must be
 * loaded before the first getme(). The map tables, the pending flight in LuaScript::flynpc and the
 * stage-ready flag are static, so a test sets what it depends on.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "Game.h"
#include "MsgDefines/AvaterStageReadyEncoder.h"
#include "assetkit/GlobalTextWriter.h"
#include "assetkit/MapWriter.h"
#include "gamemap.h"
#include "rt/Array.h"
#include "rt/DynamicObject.h"
#include "rt/Xml.h"
#include "starling/utils/AssetManager.h"
#include "starling/utils/BdfManager.h"
#include "support/map/MapFixture.h"
#include "ui/lua/LuaScript.h"

namespace {

using starling::geom::Point;
using starling::utils::AssetManager;
using starling::utils::BdfManager;

// Encodes the JSON as the game's text asset, stores it under "texts" and then has BdfManager read
// it by that name, so the asset must be added first.
void setTexts(const char* json) {
    AssetManager::getme()->addByteArray(
        "texts", std::make_shared<rt::ByteArray>(
                     assetkit::GlobalTextWriter::encode(assetkit::GlobalTextWriter::fromSource(json))));
    BdfManager::setGlobalString("texts");
}

TEST(MapTable, RowsOfTheKitsMapTableByFileId) {
    auto big = maptest::sourceOf(std::string(80, '.') + "\n", 101, 1);
    big.name = "青石城";
    big.ani = "safe1,10,20/";
    auto small = maptest::sourceOf("...\n...\n", 102, 2);
    const std::string doc = assetkit::MapWriter::mapinfo({big, small});
    AssetManager::getme()->addXml("mapinfo", rt::Xml::parse(doc));
    gamemap::getme();  // the map view reads the table when it is made

    const rt::Value row = gamemap::m_MapInfoHashMap_get(1);
    ASSERT_TRUE(row.isObject());
    EXPECT_EQ(row.get("pwidth").toString(), "4480");
    // Sizes are in pixels, with cells of 56 by 40: 80 columns in one row give 80 * 56 = 4480 by
    // 40, and the three columns of the small map give 168.
    EXPECT_EQ(row.get("pheight").toString(), "40");
    EXPECT_EQ(row.get("ani").toString(), "safe1,10,20/");
    EXPECT_EQ(gamemap::m_MapInfoHashMap_get(2).get("pwidth").toString(), "168");
    EXPECT_EQ(gamemap::m_MapIdAndNameHash->get(1).toString(), "青石城");
    EXPECT_TRUE(gamemap::m_MapInfoHashMap_get(3).isNull());

    // One row alone, a row without an id, and no document at all.
    gamemap::InitMapInfo(rt::Xml::parse(R"(<mapinfo><map id="7" pwidth="56"/></mapinfo>)"));
    gamemap::InitMapInfo(rt::Xml::parse(R"(<mapinfo><map name="x"/><map id="8"/></mapinfo>)"));
    gamemap::InitMapInfo(rt::Xml());
    EXPECT_EQ(gamemap::m_MapInfoHashMap_get(7).get("pwidth").toString(), "56");
    // A row without a name still gets an entry, with an empty text.
    EXPECT_EQ(gamemap::m_MapIdAndNameHash->get(8).toString(), "");
    // The rows 1, 2, 7 and 8. Each call adds to the table instead of replacing it, and neither the
    // row without an id nor the empty document adds anything.
    EXPECT_EQ(gamemap::m_MapInfoHashMap->size(), 4);
}

TEST(MapTable, ReincarnationMaps) {
    // Pairs of map and monster, each closed by a plus sign. The last plus leaves an empty piece
    // behind, which must not make map 0 with monster 0 a match.
    setTexts(R"({"reincarnation": {"0": "1005-3001+1006-3002+"}})");
    auto gm = gamemap::getme();
    struct Case {
        int map, monster;
        bool is;
    } cases[] = {{1005, 3001, true}, {1005, 3002, false}, {1006, 3002, true}, {1007, 0, false}, {0, 0, false}};
    // The pair has to match as a whole: 1005 with 3002 fails although both numbers are in the
    // text.
    for (const Case& c : cases) EXPECT_EQ(gm->isZSMap(c.map, c.monster), c.is) << c.map << " " << c.monster;
}

rt::Value polygon(std::initializer_list<std::pair<double, double>> points) {
    auto list = rt::Array::make();
    for (const auto& [x, y] : points) {
        auto p = rt::DynamicObject::make();
        p->set("x", x);
        p->set("y", y);
        list->push(rt::Value(p));
    }
    return rt::Value(list);
}

TEST(MapTable, PointInBlockRegion) {
    const rt::Value square = polygon({{0, 0}, {10, 0}, {10, 10}, {0, 10}});
    // The slope runs along x + y = 20, so at y = 10 it lies at x = 10: 9 is inside and 11 is
    // outside.
    const rt::Value triangle = polygon({{0, 0}, {20, 0}, {0, 20}});
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        const char* what;
        rt::Value list;
        double x, y;
        bool inside;
    } cases[] = {
        {"inside", square, 5, 5, true},
        {"right of it", square, 15, 5, false},
        {"lower edge", square, 5, 0, false},
        {"upper edge", square, 5, 10, true},
        {"left edge (both sides cross)", square, 0, 5, false},
        {"inside the slope", triangle, 9, 10, true},
        {"past the slope", triangle, 11, 10, false},
        {"no point", square, nan, 5, false},
        {"negative", square, -1, 5, false},
        {"no list", rt::Value::null(), 5, 5, false},
        {"empty list", polygon({}), 5, 5, false},
    };
    // The point can be given as two numbers, with nullopt in the Point's place, or as a Point, as
    // in the two checks after this. Of the horizontal edges only the upper one counts as inside,
    // so regions stacked on each other do not both claim the shared edge.
    for (const Case& c : cases) EXPECT_EQ(gamemap::isBlockpoint(c.list, std::nullopt, c.x, c.y), c.inside) << c.what;
    EXPECT_TRUE(gamemap::isBlockpoint(square, Point(5, 5)));
    EXPECT_FALSE(gamemap::isBlockpoint(square, Point(15, 5)));
}

class NpcLanding : public ::testing::Test {
public:
    void SetUp() override {
        // Placement 500 stands on map 101 at cell (50, 60), the cell the player is put on below.
        maptest::loadTables({{"mydb_npcgen_tbl", "npcid,mapid,mapx,mapy,npcfaceid,bodel\n500,101,50,60,1,0\n"}});
        gm = gamemap::getme();
        gm->m_nMapID = 101;
        std::string rows;
        // 60 columns by 70 rows, so that both landing cells, (51, 61) and (50, 61), lie inside the
        // grid.
        for (int y = 0; y < 70; ++y) rows += std::string(60, '.') + "\n";
        gm->m_Mapdata = maptest::gridOf(rows);
        player->m_nMapX = 50;
        player->m_nMapY = 60;
        player->m_boLock = true;
        MsgDefines::AvaterStageReadyEncoder::boisready = true;
        ui::lua::LuaScript::flynpc = "findnpc`500`1";
    }
    std::shared_ptr<gamemap> gm;
    const std::shared_ptr<creatures::MainPlayer>& player = Game::mainPlayer();
};

TEST_F(NpcLanding, StepsBelowAndRightElseBelow) {
    gm->testNpcPoint();
    EXPECT_EQ(player->walkTarget(), Point(51, 61));
    // The lock is released, so the step starts (and locks again).
    EXPECT_EQ(player->nState(), creatures::enumCreature::STATE_WALK);
    EXPECT_EQ(player->m_nNewMapX(), 51);
    EXPECT_EQ(ui::lua::LuaScript::flynpc, "");

    ui::lua::LuaScript::flynpc = "findnpc`500";
    // Blocks the first choice, below and to the right, so the step has to fall back to the cell
    // straight below.
    gm->m_Mapdata->node(51, 61)->go = 1;
    gm->testNpcPoint();
    EXPECT_EQ(player->walkTarget(), Point(50, 61));
    EXPECT_EQ(ui::lua::LuaScript::flynpc, "");
}

TEST_F(NpcLanding, NothingHappensWithoutAFreeCellOrAMatch) {
    struct Case {
        const char* what;
        void (*setup)(NpcLanding&);
    } cases[] = {
        {"both cells blocked", [](NpcLanding& t) {
             t.gm->m_Mapdata->node(51, 61)->go = 1;
             t.gm->m_Mapdata->node(50, 61)->go = 1;
         }},
        {"cells outside the grid", [](NpcLanding& t) { t.gm->m_Mapdata = maptest::gridOf(std::string(51, '.') + "\n"); }},
        {"stage not ready", [](NpcLanding&) { MsgDefines::AvaterStageReadyEncoder::boisready = false; }},
        {"one field only", [](NpcLanding&) { ui::lua::LuaScript::flynpc = "500"; }},
        {"unknown placement", [](NpcLanding&) { ui::lua::LuaScript::flynpc = "findnpc`501"; }},
        {"another map", [](NpcLanding& t) { t.gm->m_nMapID = 102; }},
        {"not on the NPC", [](NpcLanding& t) { t.player->m_nMapX = 49; }},
    };
    for (const Case& c : cases) {
        // Runs again by hand, since GoogleTest calls it once per test and not per case. Without it
        // the blocked cells or the changed map of one case would carry over and hide what the next
        // one checks.
        SetUp();
        c.setup(*this);
        // Read after the setup, because some cases replace the pending flight themselves.
        const std::string fly = ui::lua::LuaScript::flynpc;
        gm->testNpcPoint();
        EXPECT_FALSE(player->walkTarget()) << c.what;
        // A refused landing changes nothing: the player stays locked and the flight stays pending.
        EXPECT_TRUE(player->m_boLock) << c.what;
        EXPECT_EQ(ui::lua::LuaScript::flynpc, fly) << c.what;
    }
}

TEST(MapTable, NpcMarksBlockTheirCells) {
    maptest::loadTables({{"mydb_minimapgen_tbl",
                          "monid,mapid,mapx,mapy,showname\n1,101,1,1,a\n2,101,9,9,off the map\n3,102,0,0,b\n"}});
    auto gm = gamemap::getme();
    gm->loadNPCblockpoint();  // no grid: nothing
    gm->m_nMapID = 101;
    gm->m_Mapdata = maptest::gridOf("...\n...\n");
    gm->loadNPCblockpoint();
    // Only the first of the three marks takes effect: (9, 9) lies outside the grid of 3 by 2 and
    // is skipped, and the third belongs to another map.
    EXPECT_EQ(gm->m_Mapdata->node(1, 1)->go, 1);
    EXPECT_EQ(gm->m_Mapdata->node(0, 0)->go, 0);  // map 102's mark
    EXPECT_EQ(gm->m_Mapdata->node(1, 0)->go, 0);
}

}  // namespace
