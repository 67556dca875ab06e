// One pass of the stage timer service over 1,000 registered functions against a plain vector of
// the same functions, each called after one getTimer() read (the goal: within 3x): the cost of
// the service's bookkeeping over calling the functions.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <vector>

#include "rt/Clock.h"
#include "rt/Event.h"
#include "rt/FakeClock.h"
#include "rt/Function.h"
#include "starling/core/Starling.h"
#include "starling/display/Sprite.h"
#include "starling/native/Stage.h"
#include "starling/utils/StageTimer.h"

namespace {

constexpr int kFunctions = 1000;

struct Stage {
    Stage() {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        // Time stands still, so a pass never runs out of its frame budget.
        rt::Clock::install(std::make_shared<rt::FakeClock>(1000));
        native = std::make_shared<starling::native::Stage>(64, 64, "bench");
        starling = std::make_shared<starling::core::Starling>(
            [] { return std::make_shared<starling::display::Sprite>(); }, native, std::nullopt, "software");
        timer = starling::utils::StageTimer::install(*starling);
    }
    std::shared_ptr<starling::native::Stage> native;
    std::shared_ptr<starling::core::Starling> starling;
    std::shared_ptr<starling::utils::StageTimer> timer;
};

Stage& stage() {
    static Stage s;
    return s;
}

int g_sink = 0;

void BM_ReferenceVectorOfFunctions(benchmark::State& state) {
    stage();
    std::vector<rt::Function> functions;
    for (int i = 0; i < kFunctions; ++i) functions.push_back(rt::fn([] { ++g_sink; }));
    for (auto _ : state) {
        for (const auto& f : functions) {
            benchmark::DoNotOptimize(rt::getTimer());
            f();
        }
    }
    state.SetItemsProcessed(state.iterations() * kFunctions);
}
BENCHMARK(BM_ReferenceVectorOfFunctions);

void BM_StageTimerPass(benchmark::State& state) {
    Stage& s = stage();
    std::vector<rt::Function> functions;
    for (int i = 0; i < kFunctions; ++i) {
        functions.push_back(rt::fn([] { ++g_sink; }));
        s.starling->addStageEnterFrameListener(functions.back());
    }
    rt::Event frame(rt::Event::ENTER_FRAME);
    for (auto _ : state) {
        s.starling->boFreeDraw = false;
        s.starling->nThisFrameTimeBeginAt = rt::getTimer();
        s.timer->onStageEnterFrame(frame);
    }
    for (const auto& f : functions) s.starling->removeStageEnterFrameListener(f);
    state.SetItemsProcessed(state.iterations() * kFunctions);
}
BENCHMARK(BM_StageTimerPass);

}  // namespace
