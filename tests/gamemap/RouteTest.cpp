/*
 * Exercises the search for a route over map gates and the walk along it from map to map. The tests
 * load a small gate table, place the player on an open map with arriveOn and call findAPath; a
 * later arrival is played by moving the player again and calling refindPath. The map object and
 * the main player are shared through global accessors, so route, path and destination outlive an
 * arrival and also a loop round. Results are read back as short strings that tell a missing route
 * from an empty one.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Game.h"
#include "gamemap.h"
#include "support/map/MapFixture.h"

namespace {

// The rows below fill the first seven columns only: 1,1,5,5,2,1,1 is gate 1 at (5, 5) of map 1,
// leading to (1, 1) of map 2.
const char* kHeader = "id,srcmapid,sx,sy,dstmapid,dx,dy,srcmapname,dstmapname,clientshow\n";

// An open 10 x 10 map of the given id, the player at (x, y).
std::shared_ptr<gamemap> arriveOn(int mapId, int x, int y) {
    // Only the map id, the cells and the player's position are replaced. The route and path found
    // earlier stay on the shared object, and refindPath goes on from them.
    auto gm = gamemap::getme();
    gm->m_nMapID = mapId;
    std::string rows;
    for (int i = 0; i < 10; ++i) rows += "..........\n";
    gm->m_Mapdata = maptest::gridOf(rows);
    Game::mainPlayer()->m_nMapX = x;
    Game::mainPlayer()->m_nMapY = y;
    return gm;
}

std::string gateIds(const gamemap& gm) {
    // A route whose gates are used up gives an empty string instead, so the tests can tell it from
    // a route that was dropped.
    if (!gm.m_MapGameRoad) return "no route";
    std::string s;
    for (const auto& g : gm.m_MapGameRoad->mapgatelist) s += (s.empty() ? "" : " ") + std::to_string(g->id);
    return s;
}

std::string pathEnd(const gamemap& gm) {
    if (!gm.m_APathList()) return "none";
    const auto& p = *gm.m_APathList()->back();
    return std::to_string(p.px) + "," + std::to_string(p.py);
}

TEST(Routes, FewestGatesFirstFoundAndEachMapPairOnce) {
    // Maps 1, 2, 3 (and 4): gate rows in table order.
    struct Case {
        const char* what;
        const char* gates;
        int dst;
        bool result;
        const char* route;
        // Where the path on the current map ends: at the first gate's cell, not at the target.
        const char* firstLeg;
    } cases[] = {
        {"direct beats two gates", "1,1,5,5,2,1,1\n2,2,6,6,3,2,2\n3,1,7,7,3,3,3\n", 3, true, "3", "7,7"},
        {"through a third map", "1,1,5,5,2,1,1\n2,2,6,6,3,2,2\n", 3, true, "1 2", "5,5"},
        {"a loop never returns", "1,1,5,5,2,1,1\n4,2,1,1,1,5,5\n2,2,6,6,3,2,2\n", 3, true, "1 2", "5,5"},
        {"a loop without the target", "1,1,5,5,2,1,1\n4,2,1,1,1,5,5\n", 3, false, "no route", "none"},
        {"two gates to one map: the first", "9,1,8,8,2,1,1\n1,1,5,5,2,1,1\n", 2, true, "9", "8,8"},
        {"equal counts: the first found", "1,1,5,5,2,1,1\n5,1,3,3,4,1,1\n2,2,6,6,3,2,2\n6,4,2,2,3,2,2\n",
         3, true, "1 2", "5,5"},
        {"no gate at all", "", 3, false, "no route", "none"},
    };
    for (const Case& c : cases) {
        maptest::loadTables({{"mydb_mapgate_tbl", std::string(kHeader) + c.gates}});
        auto gm = arriveOn(1, 0, 0);
        // The path of the case before would otherwise still be there when a search fails, and
        // "none" could not be expected.
        gm->setAPathList(std::nullopt);
        EXPECT_EQ(gm->findAPath(1, c.dst, 4, 4), c.result) << c.what;
        EXPECT_EQ(gateIds(*gm), c.route) << c.what;
        EXPECT_EQ(pathEnd(*gm), c.firstLeg) << c.what;
        if (c.result) {
            // The destination names the final map and cell; the route remembers it too.
            EXPECT_EQ(gm->m_nPathDestMap, c.dst) << c.what;
            EXPECT_EQ(gm->m_nPathDestX, 4);
            EXPECT_EQ(gm->m_nPathDestY, 4);
            EXPECT_EQ(gm->m_MapGameRoad->nDestMap, c.dst);
        } else {
            EXPECT_EQ(gm->m_nPathDestMap, -1) << c.what;
        }
    }
}

TEST(Routes, ArrivalsWalkToTheNextGateThenToTheTarget) {
    maptest::loadTables({{"mydb_mapgate_tbl", std::string(kHeader) + "1,1,5,5,2,1,1\n2,2,6,6,3,2,2\n"}});
    auto gm = arriveOn(1, 0, 0);
    ASSERT_TRUE(gm->findAPath(1, 3, 4, 4));
    EXPECT_EQ(gateIds(*gm), "1 2");  // the first gate stays listed while it is walked to

    gm = arriveOn(2, 1, 1);
    gm->refindPath();
    EXPECT_EQ(pathEnd(*gm), "6,6");
    EXPECT_EQ(gm->m_nPathDestMap, 2);
    EXPECT_EQ(gm->m_nPathDestX, 6);
    // Gate 2 leaves the list as the walk to it begins, but the route object stays, since the last
    // leg to (4, 4) on map 3 is still to come.
    EXPECT_EQ(gateIds(*gm), "");

    gm = arriveOn(3, 2, 2);
    gm->refindPath();
    EXPECT_EQ(pathEnd(*gm), "4,4");
    EXPECT_EQ(gm->m_nPathDestMap, 3);
    EXPECT_EQ(gm->m_nPathDestX, 4);
    // On the final map the path alone is enough, so the route goes as the last leg begins.
    EXPECT_EQ(gateIds(*gm), "no route");

    // Nothing more to do.
    gm->refindPath();
    EXPECT_EQ(pathEnd(*gm), "4,4");
}

TEST(Routes, ARouteEmptiedOrLeftIsDroppedWithoutAWalk) {
    maptest::loadTables({{"mydb_mapgate_tbl", std::string(kHeader) + "1,1,5,5,2,1,1\n2,2,6,6,3,2,2\n"}});
    struct Case {
        const char* what;
        bool empty;  // the list emptied, as clearing the drawn route does
        int arriveOn;
    } cases[] = {
        {"emptied, then another map", true, 2},
        {"emptied on the same map", true, 1},
        {"teleported off the route", false, 4},
    };
    for (const Case& c : cases) {
        auto gm = arriveOn(1, 0, 0);
        ASSERT_TRUE(gm->findAPath(1, 3, 4, 4));
        if (c.empty) gm->m_MapGameRoad->mapgatelist.clear();
        gm = arriveOn(c.arriveOn, 0, 0);
        // findAPath left a path to (5, 5). It is removed so that a path seen afterwards can only
        // come from refindPath.
        gm->setAPathList(std::nullopt);
        gm->refindPath();
        EXPECT_EQ(pathEnd(*gm), "none") << c.what;
        EXPECT_EQ(gateIds(*gm), "no route") << c.what;
    }
    // Emptied, the route still ends on its own final map.
    auto gm = arriveOn(1, 0, 0);
    ASSERT_TRUE(gm->findAPath(1, 3, 4, 4));
    gm->m_MapGameRoad->mapgatelist.clear();
    gm = arriveOn(3, 0, 0);
    gm->refindPath();
    EXPECT_EQ(pathEnd(*gm), "4,4");
    EXPECT_EQ(gateIds(*gm), "no route");
}

TEST(Routes, ClearingTheRouteEndsTheWalkAlongIt) {
    // Walking to a far destination (as a quest link sets it), the next point taken: a stop by the
    // stick or the quest tracker clears the route, and the next auto-play step walks no further.
    maptest::loadTables({{"mydb_mapgate_tbl", kHeader}});
    auto gm = arriveOn(1, 0, 0);
    const auto& mp = Game::mainPlayer();
    mp->m_nDestMap = 1;
    mp->m_nDestX = 8;
    mp->m_nDestY = 8;
    ASSERT_TRUE(gm->findAPath(1, 1, 8, 8));
    mp->m_pNextPt = starling::geom::Point(1, 1);

    gm->ClearMapRoadPoint();
    EXPECT_EQ(pathEnd(*gm), "none");
    EXPECT_EQ(gm->m_nPathDestMap, -1);
    EXPECT_EQ(mp->m_nDestMap, 0);
    EXPECT_EQ(mp->m_nDestX, 0);
    EXPECT_EQ(mp->m_nDestY, 0);
    EXPECT_FALSE(mp->m_pNextPt);

    // With m_nDestMap back at 0 the step must not set out for (8, 8) again.
    mp->AutoTargetting();
    EXPECT_EQ(pathEnd(*gm), "none") << "the destination was searched again";
    EXPECT_EQ(gm->m_nPathDestMap, -1);
    EXPECT_FALSE(mp->m_pNextPt);
    EXPECT_FALSE(mp->walkTarget());
}

TEST(Routes, GateSearchEndsOnDenseGateData) {
    // Every map of twelve joined to every other: the search ends, with the direct gate.
    std::string gates;
    int id = 1;
    // This gives 12 x 11 = 132 gates. From map 1 to map 12 there are 9,864,101 routes that enter
    // no map twice, so following each of them would take far too long here.
    for (int a = 1; a <= 12; ++a)
        for (int b = 1; b <= 12; ++b)
            if (a != b) gates += std::to_string(id++) + "," + std::to_string(a) + ",1,1," + std::to_string(b) + ",1,1\n";
    maptest::loadTables({{"mydb_mapgate_tbl", std::string(kHeader) + gates}});
    std::vector<map::stMapGateRoad::GateList> road;
    gamemap::findmapgateA(road, 1, 12);
    size_t complete = 0;
    for (const auto& r : road) {
        // Entries may come back empty. The filled ones are routes, and each must start on map 1
        // and end on map 12.
        if (r.empty()) continue;
        ++complete;
        EXPECT_EQ(r.front()->srcmapid, 1);
        EXPECT_EQ(r.back()->dstmapid, 12);
    }
    EXPECT_GT(complete, 0u);
    auto gm = arriveOn(1, 0, 0);
    ASSERT_TRUE(gm->findAPath(1, 12, 4, 4));
    EXPECT_EQ(gm->m_MapGameRoad->mapgatelist.size(), 1u);
}

}  // namespace
