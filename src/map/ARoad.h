// A* search between two cells of a map grid: eight neighbours, steps of 10 straight and 14
// diagonal, a Manhattan estimate × 10, no corner cutting, and at most 5000 ms of work.
//
// The rules that decide which of several equal paths comes out:
// - neighbours in the order left (then left-up, left-down), right (then right-up, right-down),
//   up, down; the diagonals of a side only when that side's straight neighbour is passable, and
//   each also needs the vertical neighbour on its side;
// - an open node reached by a straight step is re-parented when the new cost is at most its
//   cost (ties re-parent); an open node is never improved by a diagonal step;
// - the next node is the open one of least F, and among equal F the one opened first.
// The open set is a binary heap keyed by (F, opening order) with stale entries skipped, which
// gives exactly that choice.
//
// A search writes G, H, F and father into the grid's nodes and leaves them there; it resets the
// start's father and G. One ARoad serves one search.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "map/stARoadPoint.h"
#include "map/stMapData.h"

namespace map {

class ARoad {
public:
    // Nodes of a path, each keeping its grid's nodes alive.
    using Path = std::vector<std::shared_ptr<stARoadPoint>>;
    static constexpr int kTimeLimitMs = 5000;

    ARoad() = default;

    // The path from end back to start, both included (the one node twice when start is end), or
    // none: a null start or end, a blocked end (refused before any expansion), an end that
    // cannot be reached, or more than kTimeLimitMs spent. start and end must be nodes of map
    // (ArgumentError otherwise). A blocked start is searched from like any other node.
    std::optional<Path> searchRoad(stARoadPoint* start, stARoadPoint* end, const stMapData& map);

private:
    struct Entry {
        int F;
        uint32_t order;
        uint32_t node;
    };
    enum : uint8_t { kNone = 0, kOpen = 1, kClosed = 2 };

    void addAroundPoint(stARoadPoint* p);
    void open(stARoadPoint* n, stARoadPoint* from, int cost);
    void checkG(stARoadPoint* n, stARoadPoint* from);
    void push(const stARoadPoint* n, uint32_t order);
    bool passable(int x, int y) const;
    uint32_t index(const stARoadPoint* n) const;

    const stMapData* map_ = nullptr;
    stARoadPoint* nodes_ = nullptr;
    stARoadPoint* endPoint_ = nullptr;
    int w_ = 0;  // columns
    int h_ = 0;  // rows
    std::vector<Entry> heap_;
    std::vector<uint8_t> state_;
    std::vector<uint32_t> order_;  // opening order of each open node
    uint32_t opened_ = 0;
};

}  // namespace map
