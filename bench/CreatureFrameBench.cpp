// One frame of the map view with 300 creatures moving around the main player: 200 players in
// dress, weapon and wing, 80 monsters that walk and fight and 20 NPCs, all in the kit's packages
// of the sample world, textures warm, the frame budget raised (1 fps) so one frame updates and draws them all.
// BM_MapViewFrame measures the CPU time of the map view's update (every creature's update and
// one full drawing pass); BM_MapViewFrameWithoutCreatures is the same frame with the main player
// alone, the reference to subtract (goal: the difference under 4 ms, a quarter of a 60 fps
// frame). The counter "allocs" is the heap allocations per frame in steady state (goal 0);
// BM_SoftwareRender renders the stage with the creatures on the software renderer, beside it,
// and flushes the renderer's batch so the pixels are paid for inside the frame.
// The players carry a name, a guild line, a title and a head-top icon; BM_NamedPlayersFrame is
// a frame and its render, with the counter "compositions": the plates' text compositions per
// frame in steady state (goal 0), against BM_SoftwareRender.
//
// Measured in a Release build on the shared machine, medians of 3 repetitions: per creature
// 640 ns at 100, 511 ns at 1,000 and 607 ns at 10,000 creatures (0.95x the figure at 100).
// Later, at a load of 24 on 15 cores, medians of 3: 449 ns at 100, 1.21 us at 1,000 and
// 1.96 us at 10,000 (4.4x). In the sanitizer build, where each creature's own work dominates,
// the same frames cost 5.6, 9.1 and 4.0 us a creature (no growth), so what grows is the memory
// a frame walks through (every creature and its pictures touched each frame, far past the
// caches at 10,000 and more so while other processes share them), not a search or a sort.
// A Release build, one session of 15 interleaved pairs (scripts/bench-pairs) on the shared machine
// (load 17 to 24, four other benchmark programs running beside it): at 10,000 creatures
// 2.10x the per-creature figure at 100 (8.41 ms against 57.7 us a frame), at 1,000 1.86x (goal
// 1.5x, not met on this load). Again right after, one other program of this project beside it
// (load 16): 2.66x (9.29 ms against 36.6 us): the figure at 100 moved by a third between the runs,
// the one at 10,000 by a tenth, so the ratio follows how much of the caches the others leave.
// The bars and the god title are now placed only when they move and the update pass asks for
// the whole of each creature ahead of it (a player is 1.9 KiB, the pass asked for the first 1):
// Release, the program before and after alternated four times in one session (load 2 to 9),
// medians: per creature 254, 314 and 643 ns before, 257, 305 and 406 ns after (10,000 at 1.58x
// the figure at 100, was 2.54x; 1,000 at 1.19x); in separate runs, 10 interleaved pairs
// (scripts/bench-pairs) of the program before gave 2.36x, of the one after right after 1.62x
// (4.24 ms against 26.9 us). What is left is the creature itself, its
// shadow and its plates: separate objects an update must read (a profile at 10,000 shows the
// wait on them in prefetchParts, BaseCreature::update and nameLocation).
// A profile at 10,000 (the samples under gamemap::update) then showed the pass waiting on the
// processor's queue of prefetches: prefetchParts asked for the first 1 KiB of the shadow and of
// every plate (16 lines each, of which an update reads four: class, place, visibility, parent),
// while two lines it reads were never asked for: the frame times' buffer (two thirds of
// BaseCreature::update's own samples) and the body picture's texture that isBusyUpdate reads.
// Now each part is asked for its first 256 bytes, with the shadow's and the body's texture line
// and the frame times: Release, bench-pairs -n 6, old and new library alternated twice (load 3
// to 19): 10,000 at 1.58x / 1.56x the figure at 100 before (4.26 / 4.07 ms against 26.6 / 26.3
// us), 1.25x / 1.23x after (3.12 / 3.05 ms against 24.7 / 24.3 us); 1,000 at 1.68x / 1.81x
// before, 1.65x / 1.77x after.
// The parts were asked for one update ahead and the creature two, while one update (about 300
// ns) is shorter than a trip to memory on a loaded machine: now six and three ahead. In later
// runs (bench-pairs -n 5, load 15 to 21) the two leads measured alike within the noise: 1.41x,
// 1.35x, 1.34x, 1.33x with one and two ahead, 1.36x, 1.32x, 1.28x with three and six (1,000:
// 1.75x to 1.82x against 1.40x to 1.86x). The goal 1.5x is met at 10,000 in every run since.
// What is left per creature at 10,000 (profile after the first change, the samples under the
// update): reading the parts' addresses from the creature (prefetchParts 19 %), the plates'
// visibility and parent (nameLocation 22 %), the update's own work (10 %) and the drawing
// pass (19 %, which for the nine in ten thinned creatures reads their parent and returns).
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <memory>

#include "CountedNew.h"
#include "CreatureScene.h"
#include "creatures/Player.h"
#include "rt/MainLoop.h"
#include "starling/core/Starling.h"
#include "starling/rendering/Context.h"

namespace {

using benchsupport::Scene;
using benchsupport::scene;

void runFrames(benchmark::State& state, bool withCreatures) {
    Scene& s = scene();
    s.clear();
    if (withCreatures) s.populate();
    // Warm: the packages load, every creature has drawn its pictures.
    for (int i = 0; i < 200; ++i) {
        s.frame();
        rt::MainLoop::instance().turn();
    }
    const long before = benchsupport::g_allocs.load();
    for (auto _ : state) s.frame();
    state.counters["allocs"] =
        benchmark::Counter(double(benchsupport::g_allocs.load() - before) / double(state.iterations()));
    state.counters["creatures"] = double(s.creatures.size());
    int textured = 0;
    for (const auto& c : s.creatures) textured += c->m_DressImage->texture() != nullptr;
    state.counters["textured"] = textured;
}

void BM_MapViewFrame(benchmark::State& state) { runFrames(state, true); }
BENCHMARK(BM_MapViewFrame)->Unit(benchmark::kMillisecond);

void BM_MapViewFrameWithoutCreatures(benchmark::State& state) { runFrames(state, false); }
BENCHMARK(BM_MapViewFrameWithoutCreatures)->Unit(benchmark::kMillisecond);

// The same frame with 100, 1,000 and 10,000 creatures; "perCreature" is the frame's CPU time
// divided by the creatures (goal: at 10,000 within 1.5x of the figure at 100).
void BM_MapViewFramePerCreature(benchmark::State& state) {
    Scene& s = scene();
    s.clear();
    const int n = static_cast<int>(state.range(0));
    s.populate(n);
    for (int i = 0; i < (n > 1000 ? 40 : 200); ++i) {
        s.frame();
        rt::MainLoop::instance().turn();
    }
    for (auto _ : state) s.frame();
    state.counters["creatures"] = double(s.creatures.size());
    state.counters["perCreature"] =
        benchmark::Counter(double(n), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    s.clear();
}
BENCHMARK(BM_MapViewFramePerCreature)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_SoftwareRender(benchmark::State& state) {
    Scene& s = scene();
    if (s.creatures.empty()) {
        s.populate();
        for (int i = 0; i < 200; ++i) {
            s.frame();
            rt::MainLoop::instance().turn();
        }
    }
    SDL_Renderer* renderer = s.starling->context()->renderer();
    for (auto _ : state) {
        s.starling->render();
        SDL_RenderFlush(renderer);
    }
}
BENCHMARK(BM_SoftwareRender)->Unit(benchmark::kMillisecond);

// The plates' text compositions so far.
long plateCompositions(const Scene& s) {
    long n = 0;
    for (const auto& c : s.creatures) {
        auto p = std::dynamic_pointer_cast<creatures::Player>(c);
        if (!p) continue;
        n += p->m_NameTF()->compositions();
        if (p->hasGuildNameTF()) n += p->m_GuildNameTF()->compositions();
        if (p->hasExploitNameTF()) n += p->m_ExploitNameTF()->compositions();
    }
    return n;
}

void BM_NamedPlayersFrame(benchmark::State& state) {
    Scene& s = scene();
    s.clear();
    s.populate();
    for (int i = 0; i < 200; ++i) {
        s.frame();
        s.starling->render();
        rt::MainLoop::instance().turn();
    }
    const long before = plateCompositions(s);
    SDL_Renderer* renderer = s.starling->context()->renderer();
    for (auto _ : state) {
        s.frame();
        s.starling->render();
        SDL_RenderFlush(renderer);
    }
    state.counters["compositions"] =
        benchmark::Counter(double(plateCompositions(s) - before) / double(state.iterations()));
    int icons = 0;
    for (const auto& c : s.creatures)
        if (auto p = std::dynamic_pointer_cast<creatures::Player>(c)) icons += p->headtopIcon() != nullptr;
    state.counters["icons"] = icons;
}
BENCHMARK(BM_NamedPlayersFrame)->Unit(benchmark::kMillisecond);

}  // namespace
