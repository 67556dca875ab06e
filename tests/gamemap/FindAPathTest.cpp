#include <gtest/gtest.h>

#include <string>

#include "Game.h"
#include "gamemap.h"
#include "support/map/LiteralARoad.h"
#include "support/map/MapFixture.h"
#include "ui/control.h"

namespace {

// "x,y x,y ..." of the current path, in walking order.
std::string pathOf(const gamemap& gm) {
    if (!gm.m_APathList()) return "none";
    std::string s;
    for (const auto& n : *gm.m_APathList())
        s += (s.empty() ? "" : " ") + std::to_string(n->px) + "," + std::to_string(n->py);
    return s;
}

void placePlayer(int x, int y) {
    Game::mainPlayer()->m_nMapX = x;
    Game::mainPlayer()->m_nMapY = y;
}

std::shared_ptr<gamemap> mapWith(std::string_view rows, int mapId = 101) {
    auto gm = gamemap::getme();
    gm->m_nMapID = mapId;
    gm->m_Mapdata = maptest::gridOf(rows);
    return gm;
}

TEST(FindAPath, WalksThroughTheGapOfAWall) {
    // 40 x 30 cells, a wall down column 20 with one gap at row 12.
    std::string rows;
    for (int y = 0; y < 30; ++y) rows += std::string(20, '.') + (y == 12 ? '.' : '#') + std::string(19, '.') + "\n";
    auto gm = mapWith(rows);
    placePlayer(5, 25);
    Game::mainPlayer()->m_DestMovePoint = starling::geom::Point(1, 1);
    ASSERT_TRUE(gm->findAPath(101, 101, 35, 27));
    EXPECT_FALSE(Game::mainPlayer()->m_DestMovePoint);
    EXPECT_EQ(gm->m_nPathDestMap, 101);
    EXPECT_EQ(gm->m_nPathDestX, 35);
    EXPECT_EQ(gm->m_nPathDestY, 27);
    ASSERT_TRUE(gm->m_APathList());
    const auto& path = *gm->m_APathList();
    EXPECT_EQ(path.front()->px, 5);
    EXPECT_EQ(path.front()->py, 25);
    EXPECT_EQ(path.back()->px, 35);
    EXPECT_EQ(path.back()->py, 27);
    bool throughGap = false;
    int cost = 0;
    for (size_t i = 1; i < path.size(); ++i) {
        const auto &a = *path[i - 1], &b = *path[i];
        const int dx = b.px - a.px, dy = b.py - a.py;
        ASSERT_TRUE(std::abs(dx) <= 1 && std::abs(dy) <= 1 && (dx || dy)) << pathOf(*gm);
        EXPECT_EQ(b.go, 0);
        if (dx && dy) {  // both cells beside a diagonal step are open
            EXPECT_EQ(gm->m_Mapdata->node(a.px + dx, a.py)->go, 0);
            EXPECT_EQ(gm->m_Mapdata->node(a.px, a.py + dy)->go, 0);
        }
        cost += dx && dy ? 14 : 10;
        throughGap |= b.px == 20 && b.py == 12;
    }
    EXPECT_TRUE(throughGap);
    EXPECT_EQ(cost, path.back()->G);

    // The same path as the literal search, reversed.
    maptest::LiteralARoad literal;
    const auto expected = literal.searchRoad(gm->m_Mapdata->node(5, 25), gm->m_Mapdata->node(35, 27),
                                             *gm->m_Mapdata);
    ASSERT_TRUE(expected);
    std::string want;
    for (auto it = expected->rbegin(); it != expected->rend(); ++it)
        want += (want.empty() ? "" : " ") + std::to_string((*it)->px) + "," + std::to_string((*it)->py);
    EXPECT_EQ(pathOf(*gm), want);
}

TEST(FindAPath, TargetsOnTheSameMap) {
    const char* rows =
        "..........\n"
        ".####.....\n"
        ".#..#.....\n"
        ".#..#.....\n"
        ".####.....\n"
        "..........\n"
        ".........#\n"
        "........#.\n";
    struct Case {
        int x, y;
        bool result;
        const char* path;  // "kept": the path before the call
        int destX;
    } cases[] = {
        {1, 1, true, "none", 1},     // blocked target
        {2, 2, true, "none", 2},     // enclosed by walls
        {9, 7, true, "none", 9},     // enclosed in a corner, diagonals may not cut it
        {0, 0, true, "0,0 0,0", 0},  // the player's own cell
        {9, 0, true, "", 9},         // the last column, first row
        {0, 7, true, "", 0},         // the first column, last row
        {7, 7, true, "", 7},         // the last row
        {10, 0, false, "kept", -1},  // one past the width
        {0, 8, false, "kept", -1},   // one past the height
        {-1, 3, false, "kept", -1},
        {3, -1, false, "kept", -1},
    };
    for (const Case& c : cases) {
        auto gm = mapWith(rows);
        placePlayer(0, 0);
        ASSERT_TRUE(gm->findAPath(101, 101, 5, 5));
        const std::string before = pathOf(*gm);
        EXPECT_EQ(gm->findAPath(101, 101, c.x, c.y), c.result) << c.x << "," << c.y;
        const std::string after = pathOf(*gm);
        if (std::string(c.path) == "kept") {
            EXPECT_EQ(after, before);
        } else if (*c.path) {
            EXPECT_EQ(after, c.path) << c.x << "," << c.y;
        } else {
            EXPECT_TRUE(after.starts_with("0,0 ") &&
                        after.ends_with(" " + std::to_string(c.x) + "," + std::to_string(c.y)))
                << after;
        }
        EXPECT_EQ(gm->m_nPathDestX, c.destX);
        EXPECT_EQ(gm->m_nPathDestY, c.result ? c.y : -1);
        EXPECT_EQ(gm->m_nPathDestMap, c.result ? 101 : -1);
    }
}

TEST(FindAPath, RefusedWithoutAGridOrWithThePlayerOutside) {
    auto gm = gamemap::getme();
    gm->m_nMapID = 101;
    placePlayer(0, 0);
    EXPECT_FALSE(gm->findAPath(101, 101, 0, 0));  // no grid
    gm->m_Mapdata = maptest::gridOf("...\n...\n");
    placePlayer(3, 0);
    EXPECT_FALSE(gm->findAPath(101, 101, 0, 0));
    placePlayer(0, -1);
    EXPECT_FALSE(gm->findAPath(101, 101, 0, 0));
    // A grid of no cells has no cell to start from.
    gm->m_Mapdata = std::make_shared<map::stMapData>();
    gm->m_Mapdata->Init(0, 5);
    placePlayer(0, 0);
    EXPECT_FALSE(gm->findAPath(101, 101, 0, 0));
}

}  // namespace
