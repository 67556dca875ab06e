// The path search on 300 x 300 grids against Boost.Graph's astar_search on the same grid, built
// once outside the timing as an adjacency_list with the same neighbours (eight, no corner cut),
// weights (10 straight, 14 diagonal) and estimate (Manhattan x 10), stopped at the goal by its
// visitor. The literal search (open and closed sets as HashMaps, a full scan for the next node)
// is reported beside them. Cases:
// - field: an open field, corner to corner;
// - maze: a maze of one-cell corridors with a single route between its far corners;
// - ring: a target enclosed by a ring of walls, so the whole field is searched in vain.
// Before timing, each case checks that ours and Boost's give the same path length and cost, or
// both none.
#include <benchmark/benchmark.h>

#include <boost/graph/adjacency_list.hpp>
#include <boost/graph/astar_search.hpp>

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <random>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "map/ARoad.h"
#include "map/stMapData.h"
#include "support/map/LiteralARoad.h"

namespace {

constexpr int kSize = 300;

struct Case {
    std::shared_ptr<map::stMapData> grid;
    int sx, sy, ex, ey;
};

std::shared_ptr<map::stMapData> openGrid() {
    auto g = std::make_shared<map::stMapData>();
    g->Init(kSize, kSize);
    return g;
}

Case field() { return {openGrid(), 0, 0, kSize - 1, kSize - 1}; }

Case maze() {
    auto g = openGrid();
    for (int x = 0; x < kSize; ++x)
        for (int y = 0; y < kSize; ++y) g->node(x, y)->go = 1;
    // Cells at odd coordinates, carved by a depth-first walk: a perfect maze, one route between
    // any two cells; corridors one cell wide leave no room for a diagonal step.
    std::mt19937 rng(7);
    std::vector<std::pair<int, int>> stack{{1, 1}};
    g->node(1, 1)->go = 0;
    const int dirs[4][2] = {{2, 0}, {-2, 0}, {0, 2}, {0, -2}};
    while (!stack.empty()) {
        const auto [x, y] = stack.back();
        std::vector<int> open;
        for (int d = 0; d < 4; ++d) {
            const int nx = x + dirs[d][0], ny = y + dirs[d][1];
            if (nx > 0 && ny > 0 && nx < kSize - 1 && ny < kSize - 1 && g->node(nx, ny)->go) open.push_back(d);
        }
        if (open.empty()) {
            stack.pop_back();
            continue;
        }
        const int d = open[rng() % open.size()];
        g->node(x + dirs[d][0] / 2, y + dirs[d][1] / 2)->go = 0;
        g->node(x + dirs[d][0], y + dirs[d][1])->go = 0;
        stack.push_back({x + dirs[d][0], y + dirs[d][1]});
    }
    return {g, 1, 1, kSize - 3, kSize - 3};
}

Case ring() {
    auto g = openGrid();
    const int c = kSize / 2, r = 5;
    for (int i = -r; i <= r; ++i) {
        g->node(c + i, c - r)->go = 1;
        g->node(c + i, c + r)->go = 1;
        g->node(c - r, c + i)->go = 1;
        g->node(c + r, c + i)->go = 1;
    }
    return {g, 0, 0, c, c};
}

// ---- the same grid as a Boost graph ----
using Graph = boost::adjacency_list<boost::vecS, boost::vecS, boost::directedS, boost::no_property,
                                    boost::property<boost::edge_weight_t, int>>;
using Vertex = boost::graph_traits<Graph>::vertex_descriptor;

int vertexOf(int x, int y) { return x * kSize + y; }

Graph graphOf(const map::stMapData& g) {
    Graph graph(kSize * kSize);
    auto open = [&](int x, int y) { return x >= 0 && y >= 0 && x < kSize && y < kSize && g.node(x, y)->go == 0; };
    for (int x = 0; x < kSize; ++x)
        for (int y = 0; y < kSize; ++y) {
            const int from = vertexOf(x, y);
            for (const int nx : {x - 1, x + 1}) {
                if (!open(nx, y)) continue;
                boost::add_edge(from, vertexOf(nx, y), 10, graph);
                if (open(x, y - 1) && open(nx, y - 1)) boost::add_edge(from, vertexOf(nx, y - 1), 14, graph);
                if (open(x, y + 1) && open(nx, y + 1)) boost::add_edge(from, vertexOf(nx, y + 1), 14, graph);
            }
            if (open(x, y - 1)) boost::add_edge(from, vertexOf(x, y - 1), 10, graph);
            if (open(x, y + 1)) boost::add_edge(from, vertexOf(x, y + 1), 10, graph);
        }
    return graph;
}

struct Manhattan : boost::astar_heuristic<Graph, int> {
    explicit Manhattan(int goal) : gx(goal / kSize), gy(goal % kSize) {}
    int operator()(Vertex v) const {
        return (std::abs(static_cast<int>(v) / kSize - gx) + std::abs(static_cast<int>(v) % kSize - gy)) * 10;
    }
    int gx, gy;
};

struct FoundGoal {};
struct StopAtGoal : boost::default_astar_visitor {
    explicit StopAtGoal(Vertex goal) : goal(goal) {}
    void examine_vertex(Vertex u, const Graph&) {
        if (u == goal) throw FoundGoal{};
    }
    Vertex goal;
};

struct BoostSearch {
    Graph graph;
    std::vector<Vertex> parent;
    std::vector<int> dist;
    // (nodes on the path, its cost), or none.
    std::optional<std::pair<size_t, int>> run(int start, int goal) {
        parent.assign(boost::num_vertices(graph), 0);
        dist.assign(boost::num_vertices(graph), 0);
        try {
            boost::astar_search(graph, start, Manhattan(goal),
                                boost::visitor(StopAtGoal(goal))
                                    .predecessor_map(boost::make_iterator_property_map(
                                        parent.begin(), boost::get(boost::vertex_index, graph)))
                                    .distance_map(boost::make_iterator_property_map(
                                        dist.begin(), boost::get(boost::vertex_index, graph))));
        } catch (const FoundGoal&) {
            size_t n = 1;
            for (Vertex v = goal; v != static_cast<Vertex>(start); v = parent[v]) ++n;
            return std::pair{n, dist[goal]};
        }
        return std::nullopt;
    }
};

std::optional<std::pair<size_t, int>> ours(const Case& c) {
    map::ARoad road;
    const auto path = road.searchRoad(c.grid->node(c.sx, c.sy), c.grid->node(c.ex, c.ey), *c.grid);
    if (!path) return std::nullopt;
    return std::pair{path->size(), path->front()->G};
}

const Case& caseOf(int i) {
    static const Case cases[] = {field(), maze(), ring()};
    return cases[i];
}

BoostSearch& boostOf(int i) {
    static BoostSearch searches[3];
    static bool built[3] = {};
    if (!built[i]) {
        searches[i].graph = graphOf(*caseOf(i).grid);
        built[i] = true;
        const Case& c = caseOf(i);
        const auto a = ours(c);
        const auto b = searches[i].run(vertexOf(c.sx, c.sy), vertexOf(c.ex, c.ey));
        if (a != b) {
            std::fprintf(stderr, "case %d: ours %zu nodes cost %d, Boost's %zu nodes cost %d\n", i,
                         a ? a->first : 0, a ? a->second : -1, b ? b->first : 0, b ? b->second : -1);
            std::abort();
        }
    }
    return searches[i];
}

const char* kNames[] = {"field", "maze", "ring"};

void BM_Ours(benchmark::State& state) {
    const int i = static_cast<int>(state.range(0));
    boostOf(i);  // built and checked outside the timing
    const Case& c = caseOf(i);
    for (auto _ : state) benchmark::DoNotOptimize(ours(c));
    state.SetLabel(kNames[i]);
}

void BM_Boost(benchmark::State& state) {
    const int i = static_cast<int>(state.range(0));
    BoostSearch& b = boostOf(i);
    const Case& c = caseOf(i);
    for (auto _ : state) benchmark::DoNotOptimize(b.run(vertexOf(c.sx, c.sy), vertexOf(c.ex, c.ey)));
    state.SetLabel(kNames[i]);
}

void BM_Literal(benchmark::State& state) {
    const int i = static_cast<int>(state.range(0));
    const Case& c = caseOf(i);
    for (auto _ : state) {
        maptest::LiteralARoad literal;
        benchmark::DoNotOptimize(literal.searchRoad(c.grid->node(c.sx, c.sy), c.grid->node(c.ex, c.ey), *c.grid));
    }
    state.SetLabel(kNames[i]);
}

}  // namespace

BENCHMARK(BM_Ours)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Boost)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Literal)->DenseRange(0, 2)->Unit(benchmark::kMillisecond)->Iterations(1);
