/*
 * Runs the grid search: searchRoad opens the start, then repeatedly takes the best live heap
 * entry, closes its node and lets addAroundPoint open or re-parent the neighbours. Costs and
 * father links live in the grid's nodes, while state_, order_ and heap_ hold the bookkeeping of
 * one run, addressed by a node's position in the grid array. The helpers read nodes_, h_ and
 * endPoint_ unchecked, so searchRoad sets them first.
 */
#include "map/ARoad.h"

#include <algorithm>
#include <cstdlib>

#include "rt/Clock.h"
#include "rt/Error.h"

namespace map {

namespace {

constexpr int kStraight = 10;
constexpr int kDiagonal = 14;

// The heap keeps the least (F, order) on top.
struct Later {
    template <class E>
    bool operator()(const E& a, const E& b) const {
        return a.F != b.F ? a.F > b.F : a.order > b.order;
    }
};

}  // namespace

// Plain pointer distance, so n must lie in the grid's own node array; searchRoad's indexOf test
// ensures that for both ends.
uint32_t ARoad::index(const stARoadPoint* n) const { return static_cast<uint32_t>(n - nodes_); }

// Bounds come first, so no node outside the grid is read. Nodes lie column by column: with 20
// rows, cell (2, 3) is node 2 * 20 + 3 = 43.
bool ARoad::passable(int x, int y) const {
    return x >= 0 && y >= 0 && x < w_ && y < h_ &&
           nodes_[static_cast<size_t>(x) * h_ + y].go == 0;
}

void ARoad::push(const stARoadPoint* n, uint32_t order) {
    heap_.push_back({n->F, order, index(n)});
    std::push_heap(heap_.begin(), heap_.end(), Later{});
}

// With the end 3 right and 1 down of the start, the straight right neighbour gets F = 10 + 30 = 40
// and the right-down one F = 14 + 20 = 34, so the diagonal is taken first.
void ARoad::open(stARoadPoint* n, stARoadPoint* from, int cost) {
    n->G = from->G + cost;
    n->H = (std::abs(n->px - endPoint_->px) + std::abs(n->py - endPoint_->py)) * 10;
    n->F = n->G + n->H;
    n->father = from;
    const uint32_t i = index(n);
    state_[i] = kOpen;
    order_[i] = opened_++;
    push(n, order_[i]);
}

// The node keeps its opening order when its cost falls, so its rank among equal F does not change.
void ARoad::checkG(stARoadPoint* n, stARoadPoint* from) {
    const int g = from->G + kStraight;
    if (g > n->G) return;
    const int before = n->F;
    n->G = g;
    n->F = g + n->H;
    n->father = from;
    // F only falls (H stays): the old entry is stale from now on and is skipped when it surfaces.
    if (n->F != before) push(n, order_[index(n)]);
}

void ARoad::addAroundPoint(stARoadPoint* p) {
    const int x = p->px, y = p->py;
    auto straight = [&](int nx, int ny) {
        stARoadPoint* n = nodes_ + static_cast<size_t>(nx) * h_ + ny;
        const uint8_t s = state_[index(n)];
        if (s == kClosed) return;
        if (s == kOpen)
            checkG(n, p);
        else
            open(n, p, kStraight);
    };
    auto diagonal = [&](int nx, int ny) {
        stARoadPoint* n = nodes_ + static_cast<size_t>(nx) * h_ + ny;
        if (state_[index(n)] != kNone) return;
        open(n, p, kDiagonal);
    };
    const bool up = passable(x, y - 1), down = passable(x, y + 1);
    for (const int nx : {x - 1, x + 1}) {
        if (!passable(nx, y)) continue;
        straight(nx, y);
        if (up && passable(nx, y - 1)) diagonal(nx, y - 1);
        if (down && passable(nx, y + 1)) diagonal(nx, y + 1);
    }
    if (up) straight(x, y - 1);
    if (down) straight(x, y + 1);
}

std::optional<ARoad::Path> ARoad::searchRoad(stARoadPoint* start, stARoadPoint* end,
                                             const stMapData& map) {
    if (!start || !end) return std::nullopt;
    if (map.indexOf(start) < 0 || map.indexOf(end) < 0)
        throw rt::ArgumentError("the ends of a path search must be nodes of its grid");
    map_ = &map;
    nodes_ = map.node(0, 0);
    w_ = map.width();
    h_ = map.height();
    endPoint_ = end;
    start->father = nullptr;
    start->G = 0;
    start->H = (std::abs(start->px - end->px) + std::abs(start->py - end->py)) * 10;
    start->F = start->H;
    if (end->go == 1) return std::nullopt;

    const size_t cells = static_cast<size_t>(w_) * h_;
    // Nodes may still carry values of an earlier search; kNone makes open() overwrite them before
    // they are read.
    state_.assign(cells, kNone);
    order_.assign(cells, 0);
    heap_.clear();
    opened_ = 0;
    state_[index(start)] = kOpen;
    order_[index(start)] = opened_++;
    push(start, 0);

    const int32_t t0 = rt::getTimer();
    std::optional<Path> result;
    for (;;) {
        if (rt::msSince(t0) > kTimeLimitMs) break;
        // The least live entry; entries of closed nodes or of an F since lowered are stale.
        stARoadPoint* current = nullptr;
        while (!heap_.empty()) {
            std::pop_heap(heap_.begin(), heap_.end(), Later{});
            const Entry e = heap_.back();
            heap_.pop_back();
            stARoadPoint* n = nodes_ + e.node;
            // Comparing F is enough: checkG pushes a node again only with a lower F, so no two of
            // its entries share one.
            if (state_[e.node] == kOpen && n->F == e.F) {
                current = n;
                break;
            }
        }
        if (!current) break;
        // The end counts as reached when taken from the heap, not when opened, so until then a
        // cheaper straight step can still change its father.
        if (current == end) {
            Path path;
            for (stARoadPoint* n = end; n; n = n->father) path.push_back(map.nodeRef(n));
            if (path.size() < 2) path.push_back(map.nodeRef(start));
            result = std::move(path);
            break;
        }
        state_[index(current)] = kClosed;
        addAroundPoint(current);
    }
    heap_.clear();
    heap_.shrink_to_fit();
    state_.clear();
    order_.clear();
    return result;
}

}  // namespace map
