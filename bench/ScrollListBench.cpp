// Ten 61-row list boxes coasting side by side on a 1366 x 768 stage with the software renderer
// (SDL's offscreen driver): the toolkit's time per frame (the main loop's turn with the stage
// timer, the touches, the lists' coasting and row windowing) against that frame's render time
// (drawing the stage and presenting it).
// Each list is flung again by a touch every 48 frames, alternately up and down, so the lists
// always coast. Counters: toolkit_share (toolkit / render, the goal: under 0.1) and the heap
// allocations per steady frame of each phase (the goal: none in the toolkit's).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "component/K3Label.h"
#include "component/K3ListBox.h"
#include "component/K3Panel.h"
#include "rt/FrameDriver.h"
#include "rt/MainLoop.h"
#include "starling/core/Starling.h"
#include "starling/display/Quad.h"
#include "starling/display/Sprite.h"
#include "starling/native/Stage.h"
#include "starling/utils/StageTimer.h"
#include "CountedNew.h"

namespace {

constexpr int kLists = 10;
constexpr int kRows = 61;
constexpr int kRowHeight = 30;
constexpr int kListWidth = 130;
constexpr int kListHeight = 600;
constexpr int kCycle = 48;  // frames between two flings of one list
constexpr int kFrameMs = 16;

struct Scene {
    Scene() {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        native = std::make_shared<starling::native::Stage>(1366, 768, "bench");
        starling = std::make_shared<starling::core::Starling>(
            [] { return std::make_shared<starling::display::Sprite>(); }, native, std::nullopt, "software");
        timer = starling::utils::StageTimer::install(*starling);
        // Started for the context and the root, then driven by hand: advance and render apart.
        starling->start();
        for (int i = 0; i < 3 && !starling->root(); ++i) driver.turn(0);
        starling->stop(true);
        // The loop's turn presents the frame: that belongs to the render time, so it is timed.
        rt::MainLoop::instance().setPresentHook([this] {
            const auto t0 = std::chrono::steady_clock::now();
            starling->present();
            presentNs += std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - t0).count();
        });
        auto root = std::dynamic_pointer_cast<starling::display::Sprite>(starling->root());
        for (int l = 0; l < kLists; ++l) {
            auto list = std::make_shared<component::K3ListBox>();
            list->setSize(kListWidth, kListHeight);
            list->setPosition(10 + l * (kListWidth + 5), 84);
            root->addChild(list);
            for (int r = 0; r < kRows; ++r) {
                auto row = std::make_shared<component::K3Panel>();
                row->setSize(kListWidth, kRowHeight);
                row->addSuperChild(std::make_shared<starling::display::Quad>(kListWidth, kRowHeight - 2,
                                                                             r % 2 ? 0x406080 : 0x608040));
                auto label = std::make_shared<component::K3Label>();
                label->setSize(kListWidth - 10, kRowHeight - 4);
                label->setPosition(5, 2);
                label->setFontsize(14);
                label->setText("row " + std::to_string(r));
                row->addChild(label);
                list->Addcom2(row);
            }
            list->refresh();
            lists.push_back(list);
        }
        // Every list flung a few times, every row drawn once.
        for (int i = 0; i < 4 * kCycle; ++i) {
            toolkit();
            starling->render();
        }
    }

    // One frame's toolkit work: the loop's turn (stage timer), then touches, the stage's
    // "enterFrame" (the lists) and the juggler. A list is pressed at its frame of the cycle,
    // moved four times by 40 px (2.5 px/ms) and released.
    void toolkit() {
        driver.turn(kFrameMs);
        for (int l = 0; l < kLists; ++l) {
            const int t = (frame + l * (kCycle / kLists)) % kCycle;
            if (t > 5) continue;
            const bool up = (frame + l * (kCycle / kLists)) / kCycle % 2 == 0;
            const double x = 10 + l * (kListWidth + 5) + kListWidth / 2.0;
            const double y0 = up ? 84 + 500 : 84 + 100;
            const double y = y0 + (up ? -40 : 40) * (t == 5 ? 4 : t);
            const char* phase = t == 0 ? "began" : t == 5 ? "ended" : "moved";
            starling->touchProcessor().enqueue(l + 1, phase, x, y);
        }
        starling->advanceTime(kFrameMs / 1000.0);
        ++frame;
    }

    rt::FrameDriver driver;
    std::shared_ptr<starling::native::Stage> native;
    std::shared_ptr<starling::core::Starling> starling;
    std::shared_ptr<starling::utils::StageTimer> timer;
    std::vector<std::shared_ptr<component::K3ListBox>> lists;
    int frame = 0;
    double presentNs = 0;
};

Scene& scene() {
    static Scene s;
    return s;
}

using Clock = std::chrono::steady_clock;

void BM_TenCoastingLists(benchmark::State& state) {
    Scene& s = scene();
    double toolkitNs = 0, renderNs = 0;
    long toolkitAllocs = 0, renderAllocs = 0;
    for (auto _ : state) {
        const long a0 = benchsupport::g_allocs.load(std::memory_order_relaxed);
        const double present0 = s.presentNs;
        const auto t0 = Clock::now();
        s.toolkit();
        const auto t1 = Clock::now();
        const long a1 = benchsupport::g_allocs.load(std::memory_order_relaxed);
        s.starling->render();
        const auto t2 = Clock::now();
        const long a2 = benchsupport::g_allocs.load(std::memory_order_relaxed);
        const double present = s.presentNs - present0;
        toolkitNs += std::chrono::duration<double, std::nano>(t1 - t0).count() - present;
        renderNs += std::chrono::duration<double, std::nano>(t2 - t1).count() + present;
        toolkitAllocs += a1 - a0;
        renderAllocs += a2 - a1;
    }
    const double frames = static_cast<double>(state.iterations());
    state.counters["toolkit_us"] = toolkitNs / frames / 1000;
    state.counters["render_us"] = renderNs / frames / 1000;
    state.counters["toolkit_share"] = renderNs > 0 ? toolkitNs / renderNs : 0;
    state.counters["toolkit_allocs/frame"] = static_cast<double>(toolkitAllocs) / frames;
    state.counters["render_allocs/frame"] = static_cast<double>(renderAllocs) / frames;
}
BENCHMARK(BM_TenCoastingLists)->Iterations(2 * 48 * 10);

}  // namespace
