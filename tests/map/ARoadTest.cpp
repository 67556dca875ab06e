#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <string>
#include <vector>

#include "map/ARoad.h"
#include "rt/Clock.h"
#include "rt/Error.h"
#include "rt/FakeClock.h"
#include "support/map/LiteralARoad.h"
#include "support/map/MapFixture.h"

namespace {

using map::ARoad;
using map::stARoadPoint;
using map::stMapData;

// "x,y x,y ..." of a path, as the search returns it (end first).
std::string cells(const std::optional<ARoad::Path>& path) {
    if (!path) return "none";
    std::string s;
    for (const auto& n : *path) s += (s.empty() ? "" : " ") + std::to_string(n->px) + "," + std::to_string(n->py);
    return s;
}

std::string search(const stMapData& grid, int sx, int sy, int ex, int ey) {
    ARoad road;
    return cells(road.searchRoad(grid.node(sx, sy), grid.node(ex, ey), grid));
}

TEST(ARoad, DiagonalsNeverCutACorner) {
    // The diagonal (0,0)->(1,1) is not taken past a blocked (1,0) nor past a blocked (0,1).
    EXPECT_EQ(search(*maptest::gridOf(".#\n..\n"), 0, 0, 1, 1), "1,1 0,1 0,0");
    EXPECT_EQ(search(*maptest::gridOf("..\n#.\n"), 0, 0, 1, 1), "1,1 1,0 0,0");
    EXPECT_EQ(search(*maptest::gridOf("..\n..\n"), 0, 0, 1, 1), "1,1 0,0");
    // Upwards as well.
    EXPECT_EQ(search(*maptest::gridOf("..\n.#\n"), 0, 1, 1, 0), "1,0 0,0 0,1");
}

TEST(ARoad, EndsAndFailures) {
    auto grid = maptest::gridOf(
        "....#...\n"
        "....#.#.\n"
        "....#...\n");
    // The same cell: the node twice.
    EXPECT_EQ(search(*grid, 2, 1, 2, 1), "2,1 2,1");
    // An enclosed target: none once the reachable side is exhausted.
    EXPECT_EQ(search(*grid, 0, 0, 7, 2), "none");
    // A blocked start is searched from.
    EXPECT_EQ(search(*grid, 4, 0, 3, 0), "3,0 4,0");

    // A blocked target is refused before anything is expanded: no neighbour gets scored.
    grid->node(1, 0)->F = 777;
    EXPECT_EQ(search(*grid, 0, 0, 6, 1), "none");
    EXPECT_EQ(grid->node(1, 0)->F, 777);

    ARoad road;
    EXPECT_FALSE(road.searchRoad(nullptr, grid->node(0, 0), *grid));
    stARoadPoint stranger(0, 0);
    EXPECT_THROW(road.searchRoad(&stranger, grid->node(0, 0), *grid), rt::ArgumentError);
}

TEST(ARoad, GivesUpAfterFiveSeconds) {
    auto grid = maptest::gridOf("..........\n..........\n..........\n");
    auto clock = std::make_shared<rt::FakeClock>();
    rt::Clock::install(clock);
    clock->setAutoAdvance(1000);  // each pick is a second later
    EXPECT_EQ(search(*grid, 0, 0, 9, 2), "none");
    clock->setAutoAdvance(0);
    EXPECT_NE(search(*grid, 0, 0, 9, 2), "none");
    rt::Clock::install(nullptr);
}

// The heap search against the literal table scan, node for node, on seeded random grids that
// are full of equal-F ties (open fields) and of dead ends (dense walls).
TEST(ARoad, HeapSearchGivesTheLiteralScansPaths) {
    std::mt19937 rng(20240601);
    int found = 0, none = 0;
    for (int round = 0; round < 300; ++round) {
        const int w = 1 + static_cast<int>(rng() % 30), h = 1 + static_cast<int>(rng() % 30);
        const int blocked = static_cast<int>(rng() % 41);  // percent
        std::string rows;
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) rows += static_cast<int>(rng() % 100) < blocked ? '#' : '.';
            rows += '\n';
        }
        auto grid = maptest::gridOf(rows);
        const int sx = static_cast<int>(rng() % w), sy = static_cast<int>(rng() % h);
        const int ex = static_cast<int>(rng() % w), ey = static_cast<int>(rng() % h);
        maptest::LiteralARoad literal;
        const auto expected = literal.searchRoad(grid->node(sx, sy), grid->node(ex, ey), *grid);
        std::string want = "none";
        if (expected) {
            want.clear();
            for (const stARoadPoint* n : *expected)
                want += (want.empty() ? "" : " ") + std::to_string(n->px) + "," + std::to_string(n->py);
        }
        ASSERT_EQ(search(*grid, sx, sy, ex, ey), want)
            << "round " << round << ", " << sx << "," << sy << " to " << ex << "," << ey << "\n"
            << rows;
        ++(expected ? found : none);
    }
    // Both outcomes are well represented.
    EXPECT_GT(found, 150);
    EXPECT_GT(none, 20);
}

}  // namespace
