// The path search written the slow, literal way, as the reference the heap search is checked
// and measured against: open and closed sets are HashMaps keyed by the node's "x_y" key (which
// keep insertion order), and the next node is found by scanning every open node for the least F,
// the first one met winning ties.
#pragma once

#include <cstdlib>
#include <optional>
#include <vector>

#include "map/stARoadPoint.h"
#include "map/stMapData.h"
#include "rt/Clock.h"
#include "starling/utils/HashMap.h"

namespace maptest {

// The search state lives partly in the grid's nodes (G, H, F, father) and partly in the two sets,
// which hold node indices. A grid can therefore serve one search at a time.
class LiteralARoad {
public:
    // The path from end back to start (the start twice when start is end), or none.
    std::optional<std::vector<map::stARoadPoint*>> searchRoad(map::stARoadPoint* start,
                                                              map::stARoadPoint* end,
                                                              const map::stMapData& grid) {
        if (!start || !end) return std::nullopt;
        grid_ = &grid;
        // The walk back from the end stops at a null father, so a link left on the start by an
        // earlier search must go.
        start->father = nullptr;
        start->G = 0;
        endPoint_ = end;
        // The last valid column and row, not sizes: a width of 10 gives 9, so x < w_ leaves room
        // for x + 1.
        w_ = grid.width() - 1;
        h_ = grid.height() - 1;
        openList_.put(start->getKey(), index(start));
        if (end->go == 1) return std::nullopt;
        const int32_t t0 = rt::getTimer();
        for (;;) {
            if (rt::getTimer() - t0 > 5000 || openList_.size() <= 0) return fail();
            map::stARoadPoint* current = getMinF();
            if (!current) return fail();
            openList_.remove(current->getKey());
            // The end counts as reached when it is taken from the open set, not when first seen,
            // so its father can still change until then.
            if (current == endPoint_) {
                std::vector<map::stARoadPoint*> road{endPoint_};
                for (map::stARoadPoint* p = endPoint_->father; p; p = p->father) road.push_back(p);
                // When start is end the walk collects one node, and the start is added to make
                // two.
                if (road.size() < 2) road.push_back(start);
                openList_.clear();
                closeList_.clear();
                return road;
            }
            closeList_.put(current->getKey(), index(current));
            addAroundPoint(current);
        }
    }

private:
    int index(const map::stARoadPoint* p) const { return static_cast<int>(grid_->indexOf(p)); }
    map::stARoadPoint* at(int x, int y) const { return grid_->node(x, y); }
    bool inArr(const map::stARoadPoint* p, const starling::utils::HashMap& set) const {
        return set.containsKey(p->getKey());
    }
    bool passable(int x, int y) const { return at(x, y)->go == 0; }

    std::nullopt_t fail() {
        openList_.clear();
        closeList_.clear();
        return std::nullopt;
    }

    map::stARoadPoint* getMinF() {
        int best = 100000000;
        map::stARoadPoint* choice = nullptr;
        for (const auto& e : openList_) {
            // The stored values are indices, so this relies on the nodes lying in one block in
            // index order from node (0, 0).
            map::stARoadPoint* p = grid_->node(0, 0) + e.value.toInt();
            if (p->F < best) {
                best = p->F;
                choice = p;
            }
        }
        return choice;
    }

    void setGHF(map::stARoadPoint* point, map::stARoadPoint* thisPoint, int g) {
        point->G = thisPoint->G + g;
        // City-block distance times 10: 3 columns and 2 rows off give H 50, and a diagonal step
        // from G 10 then gives G 24 and F 74.
        point->H = (std::abs(point->px - endPoint_->px) + std::abs(point->py - endPoint_->py)) * 10;
        point->F = point->G + point->H;
        point->father = thisPoint;
    }

    void checkG(map::stARoadPoint* chkPoint, map::stARoadPoint* thisPoint) {
        const int g = thisPoint->G + 10;
        // Equal cost also moves the father: for a node with G 24, a neighbour of G 14 offers 24
        // and takes over. H stays, as it depends only on the cell and the end.
        if (g <= chkPoint->G) {
            chkPoint->G = g;
            chkPoint->F = g + chkPoint->H;
            chkPoint->father = thisPoint;
        }
    }

    void straight(map::stARoadPoint* n, map::stARoadPoint* p) {
        if (inArr(n, closeList_)) return;
        if (inArr(n, openList_)) {
            checkG(n, p);
        } else {
            setGHF(n, p, 10);
            openList_.put(n->getKey(), index(n));
        }
    }

    void diagonal(map::stARoadPoint* n, map::stARoadPoint* p) {
        // An open node is left as it is, even if the diagonal would be cheaper; only straight
        // steps check G again.
        if (inArr(n, closeList_) || inArr(n, openList_)) return;
        setGHF(n, p, 14);
        openList_.put(n->getKey(), index(n));
    }

    void addAroundPoint(map::stARoadPoint* p) {
        const int x = p->px, y = p->py;
        if (x > 0 && passable(x - 1, y)) {
            straight(at(x - 1, y), p);
            // A diagonal needs both cells beside it passable, so a road never cuts a blocked
            // corner. The order of the calls here sets the insertion order and so decides ties in
            // getMinF.
            if (y > 0 && passable(x - 1, y - 1) && passable(x, y - 1)) diagonal(at(x - 1, y - 1), p);
            if (y < h_ && passable(x - 1, y + 1) && passable(x, y + 1)) diagonal(at(x - 1, y + 1), p);
        }
        if (x < w_ && passable(x + 1, y)) {
            straight(at(x + 1, y), p);
            if (y > 0 && passable(x + 1, y - 1) && passable(x, y - 1)) diagonal(at(x + 1, y - 1), p);
            if (y < h_ && passable(x + 1, y + 1) && passable(x, y + 1)) diagonal(at(x + 1, y + 1), p);
        }
        if (y > 0 && passable(x, y - 1)) straight(at(x, y - 1), p);
        if (y < h_ && passable(x, y + 1)) straight(at(x, y + 1), p);
    }

    const map::stMapData* grid_ = nullptr;
    map::stARoadPoint* endPoint_ = nullptr;
    int w_ = 0;
    int h_ = 0;
    starling::utils::HashMap openList_;
    starling::utils::HashMap closeList_;
};

}  // namespace maptest
