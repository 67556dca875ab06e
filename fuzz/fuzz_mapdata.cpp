// Reads arbitrary bytes as a map data file, both as the inflated bytes and as the zlib file, and
// searches a path between two cells named by the input's first four bytes. A refused file must
// throw rt::Error; a grid must be consistent, and a path must run from its end back to its start
// in single walkable steps that cut no corner.
//
// Seeds (fuzz/seeds/fuzz_mapdata/) are made by fuzz/seeds/make_mapdata_seeds.py.
#include <cstdint>
#include <cstdlib>
#include <memory>

#include "map/ARoad.h"
#include "map/stMapData.h"
#include "rt/ByteArray.h"
#include "rt/Error.h"
#include "rt/Settings.h"

namespace {

void check(const map::stMapData& grid, const uint8_t* cellBytes) {
    const int w = grid.width(), h = grid.height();
    if (w < 0 || h < 0 || w > map::stMapData::maxCells() || h > map::stMapData::maxCells())
        std::abort();
    if (w == 0 || h == 0) return;
    for (int x = 0; x < w; ++x)
        for (int y = 0; y < h; ++y) {
            const map::stARoadPoint& n = grid.mapdata[x][y];
            if (n.px != x || n.py != y || n.go != ((n.chflag & 1) == 0 ? 1 : 0)) std::abort();
        }
    map::stARoadPoint* start = grid.node(cellBytes[0] % w, cellBytes[1] % h);
    map::stARoadPoint* end = grid.node(cellBytes[2] % w, cellBytes[3] % h);
    map::ARoad road;
    const auto path = road.searchRoad(start, end, grid);
    if (!path) return;
    if (path->size() < 2 || path->front().get() != end || path->back().get() != start) std::abort();
    for (size_t i = 1; i < path->size(); ++i) {
        const map::stARoadPoint &a = *(*path)[i - 1], &b = *(*path)[i];
        const int dx = b.px - a.px, dy = b.py - a.py;
        if (start == end) break;
        if (std::abs(dx) > 1 || std::abs(dy) > 1 || (dx == 0 && dy == 0) || a.go != 0) std::abort();
        if (dx && dy && (grid.node(a.px, b.py)->go != 0 || grid.node(b.px, a.py)->go != 0)) std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Small grids keep every search quick.
    static const bool small = (rt::Settings::setCurrent(rt::Settings::loadFromText(
                                   R"({"map": {"maxCells": 96}})")),
                               true);
    (void)small;
    if (size < 4) return 0;
    const uint8_t* cells = data;
    try {
        auto raw = std::make_shared<rt::ByteArray>(data + 4, size - 4);
        map::stMapData grid(raw);
        check(grid, cells);
    } catch (const rt::Error&) {
    }
    try {
        const auto grid = map::stMapData::fromFile("fuzz", rt::ByteArray(data + 4, size - 4));
        check(*grid, cells);
    } catch (const rt::Error&) {
    }
    return 0;
}
