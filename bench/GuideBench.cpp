// The new-player guide over a town frame: BM_TownFramesWithGuide runs 1,000 frames of a town
// scene (30 creatures around the main player, the main screen shown with its function icon 11)
// with the guide's plain step drawn at the icon and its arrow bobbing, against
// BM_TownFramesWithoutGuide, the same frames with no guide. A frame is the map view's update,
// the stage's enter-frame work, one drawing pass on the software renderer and one turn of the
// main loop (the guide's timer). The goal is a ratio within 1.05.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "HudScene.h"
#include "rt/DynamicObject.h"
#include "rt/MainLoop.h"
#include "ui/control.h"
#include "ui/guildManager.h"
#include "ui/guildPluge.h"

namespace {

constexpr int kTownCreatures = 30;
constexpr int kFrames = 1000;

// The guide's one step: quest 2's arrow above the main screen's icon 11.
ui::guildManager::Row iconStep() {
    auto r = rt::DynamicObject::make();
    const std::pair<const char*, const char*> cells[] = {
        {"taskid", "2"},    {"guideType", "1"}, {"dialog", "control"}, {"daley", "0"}, {"compType", "MainIcon"},
        {"compIndex", "11"}, {"arrow", "top"},  {"text", "点这里"},    {"isforce", "0"}, {"complete", "0"},
        {"isicon", "0"},     {"param1", ""},    {"param2", ""}};
    for (const auto& [k, v] : cells) r->set(k, rt::Value(std::string(v)));
    return r;
}

// The town with the main screen shown and its icon 11 laid out.
const std::shared_ptr<ui::control>& town() {
    static const std::shared_ptr<ui::control> hud = [] {
        auto& s = benchsupport::hudScene(kTownCreatures);
        auto h = ui::control::getme();
        h->setVisible(true);
        h->setIconConfig({"192", "90&-8&410&100&630&209&539", "3", "5", "11=1=main_icon11=opendialog*shenyidialog_t"});
        h->setOpenIcons({"19", "11"});
        // Warm: the screen's atlases load, every creature has drawn its pictures.
        for (int i = 0; i < 200 || (!h->nComplete && i < 2000); ++i) {
            benchsupport::hudFrame(s);
            rt::MainLoop::instance().turn();
        }
        return h;
    }();
    return hud;
}

void frames(benchmark::State& state, bool guided) {
    auto& s = benchsupport::hudScene(kTownCreatures);
    const auto& hud = town();
    const auto icon = hud->getIcon(11);
    if (!hud->nComplete || !hud->stage() || !icon) return state.SkipWithError("the main screen or its icon is not shown");
    const auto& g = ui::guildManager::Instance();
    if (guided) {
        g->guilddata = {iconStep()};
        if (g->count == 0) g->setCurTask(1);  // the first main quest has no guide
        g->setCurTask(2);
    } else {
        g->closeForceGuide();
    }
    auto frame = [&] {
        benchsupport::hudFrame(s);
        rt::MainLoop::instance().turn();
    };
    for (int i = 0; i < 10; ++i) frame();
    const auto arrow = ui::guildPluge::self();
    const bool drawn = arrow && arrow->parent() == icon.get();
    if (drawn != guided) return state.SkipWithError(guided ? "the step is not drawn" : "a guide is still drawn");
    for (auto _ : state)
        for (int i = 0; i < kFrames; ++i) frame();
    if (guided && !(ui::guildPluge::self() && ui::guildPluge::self()->parent() == icon.get()))
        state.SkipWithError("the arrow went during the frames");
    state.counters["creatures"] = double(s.creatures.size());
}

void BM_TownFramesWithoutGuide(benchmark::State& state) { frames(state, false); }
void BM_TownFramesWithGuide(benchmark::State& state) { frames(state, true); }

}  // namespace

BENCHMARK(BM_TownFramesWithoutGuide)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_TownFramesWithGuide)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_TownFramesWithoutGuide)->Unit(benchmark::kMillisecond)->Iterations(3);
